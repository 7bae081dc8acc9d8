#!/usr/bin/env python3
"""The site's size table in docs/performance.md, written from the built site.

Usage: size_table.py <site> <doc> [--write]

Writes the table between the doc's two marker lines with --write (as
bench/measure_web.sh does); without it, checks that the table there is the
site's, and says how to write it again when it is not (the web tests run that
check, so the table cannot drift from the files).
"""
import re
import sys
from pathlib import Path

Begin = '<!-- size table: written by tools/web/size_table.py -->'
End = '<!-- end of the size table -->'

# When a browser fetches each file (by its name without the hash), first match wins.
Page, WithPage, FirstFrame, Tune, Worker, Icon = ('the page', 'with the page', 'before the first frame',
                                                  'once music is chosen', 'after the start, for offline play',
                                                  'the page\'s icon')
Fetched = [
    (r'index\.html', Page),
    (r'poron\.css|touch\.css|glue\.js|input\.js', WithPage),
    (r'poron\.js|poron\.wasm|data/poron-gothic\.woff2', FirstFrame),
    (r'data/d01\.opus', Tune),
    (r'data/\w+\.opus', FirstFrame),
    (r'data/d01\.ogg', Tune + ', only without Opus'),
    (r'data/\w+\.wav', FirstFrame + ', only without Opus'),
    (r'sw\.js|manifest\.json', Worker),
    (r'icons/icon\.svg', Icon),
    (r'icons/icon-\d+\.png', 'when the browser asks (to install it)'),
    (r'.*', 'never (there to be read)'),
]
FirstVisit = {Page, WithPage, FirstFrame, Worker, Icon}


def plain_name(path):
    return re.sub(r'\.[0-9a-f]{10}(\.\w+)$', r'\1', path)


def table(site):
    site = Path(site)
    rows = []
    for f in sorted(site.rglob('*')):
        if not f.is_file() or f.suffix in ('.gz', '.br'):
            continue
        name = plain_name(f.relative_to(site).as_posix())
        when = next(w for pattern, w in Fetched if re.fullmatch(pattern, name))
        copies = [f.with_name(f.name + ext) for ext in ('.gz', '.br')]
        rows.append((name, f.stat().st_size, *[c.stat().st_size if c.exists() else None for c in copies], when))
    order = [w for _, w in Fetched]
    rows.sort(key=lambda r: (order.index(r[4]), r[0]))
    number = lambda n: '—' if n is None else f'{n:,}'
    lines = ['| file | raw | .gz | .br | fetched |', '|---|---|---|---|---|']
    lines += [f'| {r[0]} | {number(r[1])} | {number(r[2])} | {number(r[3])} | {r[4]} |' for r in rows]
    # The shortest each file comes in, as a server sending the copies would send it.
    least = lambda r: min(n for n in r[1:4] if n is not None)
    first = [r for r in rows if r[4] in FirstVisit]
    tune = [r for r in rows if r[4] == Tune]
    kb = lambda rows, size: f'{sum(size(r) for r in rows) / 1000:,.0f} KB'
    lines += ['', f'A first visit in a browser that plays Opus fetches {kb(first, lambda r: r[1])} of these '
              f'({kb(first, least)} from a server sending the compressed copies); answering Y to the music '
              f'question adds the tune, {kb(tune, lambda r: r[1])}.']
    return '\n'.join(lines)


def main(site, doc, write=False):
    text = Path(doc).read_text(encoding='utf-8')
    start, end = text.index(Begin) + len(Begin), text.index(End)
    wanted = '\n' + table(site) + '\n'
    if write:
        Path(doc).write_text(text[:start] + wanted + text[end:], encoding='utf-8')
    elif text[start:end] != wanted:
        sys.stderr.write(f'{doc}: the size table is not the site\'s; write it again with\n'
                         f'  {sys.argv[0]} {site} {doc} --write\n\nthe site\'s:{wanted}')
        sys.exit(1)


if __name__ == '__main__':
    if len(sys.argv) not in (3, 4) or sys.argv[3:] not in ([], ['--write']):
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2], len(sys.argv) == 4)
