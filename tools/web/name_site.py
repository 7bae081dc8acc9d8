#!/usr/bin/env python3
"""Names the site's files by their bytes, as tools/make-web.sh lays it out.

Usage: name_site.py <laid-out site> <site>

Every file the page loads by name (the style sheets, the scripts, the program,
the font, the sounds) gets the start of its SHA-256 in its name, so a name
always means the same bytes: a browser, a cache or the offline copy can never
hand one build's page the glue or the program of another, and a file that did
not change keeps its name, so an update fetches only what changed. index.html
is filled in with those names, and the service worker with the build's version
and the files it keeps. The page itself, the worker, the manifest and its
icons, and the texts in data/ keep their names: those are what a browser or a
reader asks for by name.
"""
import hashlib
import json
import re
import shutil
import sys
from pathlib import Path

NamedSuffixes = {'.css', '.js', '.wasm', '.woff2', '.opus', '.wav', '.ogg'}
KeptNames = {'sw.js'}
# Fetched by the page only as it chooses: the cues in the encoding the browser
# plays, the tune once music is asked for. The worker keeps them as they come.
Optional = ('data/', ('.opus', '.wav', '.ogg'))
HashLength = 10


def digest(data, length):
    return hashlib.sha256(data).hexdigest()[:length]


def main(laid_out, site):
    laid_out, site = Path(laid_out), Path(site)
    if site.exists():
        shutil.rmtree(site)
    names = {}
    for source in sorted(p for p in laid_out.rglob('*') if p.is_file()):
        path = source.relative_to(laid_out).as_posix()
        if source.suffix in NamedSuffixes and source.name not in KeptNames:
            name = source.with_name(f'{source.stem}.{digest(source.read_bytes(), HashLength)}{source.suffix}')
            names[path] = name.relative_to(laid_out).as_posix()
        else:
            names[path] = path
    for path, name in names.items():
        (site / name).parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(laid_out / path, site / name)

    # The page names its style sheets and scripts itself (@name@), and hands
    # the rest of the map to the glue, which fetches by it.
    page = (laid_out / 'index.html').read_text(encoding='utf-8')
    for path, name in names.items():
        page = page.replace(f'@{path}@', name)
    fetched = {path: name for path, name in names.items()
               if path != name and (path.startswith('data/') or path in ('poron.js', 'poron.wasm'))}
    page = page.replace('@FILES@', json.dumps(fetched, separators=(',', ':')))
    left = re.findall(r'@[\w./-]+@', page)
    if left:
        raise SystemExit(f'name_site: {", ".join(left)} left unfilled in index.html')
    (site / 'index.html').write_text(page, encoding='utf-8')

    # The worker keeps the page and what it starts with at install, the
    # sounds as the page fetches them; its cache is named after every byte
    # of the site, so any change is a new version. The page is kept under the
    # folder's address, which players open (the manifest's start_url too), so
    # that the worker's copy revalidates what the browser has just fetched.
    optional = sorted(n for p, n in names.items() if p.startswith(Optional[0]) and p.endswith(Optional[1]))
    installed = sorted('./' if p == 'index.html' else n for p, n in names.items()
                       if n not in optional and p != 'sw.js' and not p.startswith('icons/icon-')
                       and (p.startswith('data/poron-gothic.') or not p.startswith('data/')))
    listed = lambda files: ',\n'.join(f"  '{f}'" for f in files)
    whole = hashlib.sha256()
    for path in sorted(names.values()):
        if path != 'sw.js':
            whole.update(path.encode() + b'\0' + (site / path).read_bytes())
    worker = (site / 'sw.js').read_text(encoding='utf-8')
    worker = (worker.replace('@VERSION@', whole.hexdigest()[:16])
              .replace('@FILES@', listed(installed)).replace('@OPTIONAL@', listed(optional)))
    (site / 'sw.js').write_text(worker, encoding='utf-8')


if __name__ == '__main__':
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
