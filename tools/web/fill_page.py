#!/usr/bin/env python3
"""Fills in the page's template, as tools/make-web.sh lays out the site.

Usage: fill_page.py <index.html template> <out> <cue names file> <picture.svg>...

Everything the first paint needs is in the page itself, so nothing holds it
back: the style sheets (@style:NAME@, from beside the template), and the
loading picture's words (@picture:N@), drawn from their own sources as inline
SVG, each one's names made its own, since both use the same ones. The cues are
named in the program's order (@CUE_FILES@), so that the page fetches them
beside the program. The names of the files it loads are left for
tools/web/name_site.py.
"""
import re
import sys
from pathlib import Path


def inline_picture(svg, n):
    own = f'p{n}-'
    svg = re.sub(r'<!--.*?-->\s*', '', svg, flags=re.S)
    svg = re.sub(r'\s+xmlns(:\w+)?="[^"]*"', '', svg)
    svg = svg.replace('id="', f'id="{own}').replace('href="#', f'href="#{own}').replace('url(#', f'url(#{own}')
    return svg.strip()


def main(template, out, cue_names, pictures):
    here = Path(template).parent
    page = Path(template).read_text(encoding='utf-8')
    page = re.sub(r'@style:([\w.]+)@', lambda m: (here / m[1]).read_text(encoding='utf-8').strip(), page)
    picture = lambda n: inline_picture(Path(pictures[n - 1]).read_text(encoding='utf-8'), n)
    page = re.sub(r'@picture:(\d+)@', lambda m: picture(int(m[1])), page)
    cues = [f"'data/{name}.wav'" for name in Path(cue_names).read_text(encoding='utf-8').split()]
    page = page.replace('@CUE_FILES@', '[' + ', '.join(cues) + ']')
    Path(out).write_text(page, encoding='utf-8')


if __name__ == '__main__':
    if len(sys.argv) < 5:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:])
