#!/usr/bin/python3
"""Cuts the game's face down to the characters the page draws, for the browser.

    subset_font.py FONT OUT.woff2 OUT_CHARS.txt CHARS.txt [PAGE_FILE ...]

FONT is the full face (IPAPGothic, Debian's fonts-ipafont-gothic); CHARS.txt
the characters the game draws (gathered from its sources by tools/text); each
PAGE_FILE adds the characters beyond ASCII that the page itself shows (the
overlay, the buttons). The cut face is a derived program under the IPA Font
License: it gets a name of its own, with nothing of the original's in it, and
the characters it was cut to are written to OUT_CHARS.txt beside it, so that
this script and that list remake it from the original.

Needs fontTools with WOFF2 (Debian: python3-fonttools, python3-brotli), which
the system's own Python has."""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = {'en': 'Poron Gothic', 'ja': 'ポロンゴシック'}
POSTSCRIPT = 'PoronGothic'
JAPANESE = 0x411


def page_characters(path):
    with open(path, encoding='utf-8') as f:
        return {c for c in f.read() if ord(c) > 0x7F}


def rename(font):
    """Every name that says what the face is called, in every language it has."""
    names = font['name']
    version = names.getDebugName(5) or ''
    for record in names.names:
        family = FAMILY['ja'] if record.platformID == 3 and record.langID == JAPANESE else FAMILY['en']
        new = {1: family, 3: f'{POSTSCRIPT} {version} (subset)', 4: family, 6: POSTSCRIPT,
               16: family, 18: family}.get(record.nameID)
        if new is not None:
            record.string = new


def check(path, chars, original_names):
    """Reopens the cut face: every character is there, no name is the original's."""
    font = TTFont(path)
    missing = [c for c in chars if ord(c) not in font.getBestCmap()]
    if missing:
        sys.exit('subset_font: the cut face lacks ' + ''.join(missing))
    for record in font['name'].names:
        if record.nameID in (1, 3, 4, 6, 16, 18):
            text = record.toUnicode()
            if any(name in text for name in original_names):
                sys.exit(f'subset_font: name {record.nameID} still says {text}')


def main(font_path, out, out_chars, chars_path, *page_files):
    with open(chars_path, encoding='utf-8') as f:
        chars = set(f.read().strip('\n'))
    for page in page_files:
        chars |= page_characters(page)
    chars = ''.join(sorted(chars))

    # The original's date stays in the cut face: the same sources give the same bytes.
    font = TTFont(font_path, recalcTimestamp=False)
    original_names = {font['name'].getDebugName(i) for i in (1, 4, 6)} - {None}
    options = subset.Options()
    options.flavor = 'woff2'
    options.name_IDs = ['*']
    options.name_languages = ['*']
    options.notdef_outline = True
    cutter = subset.Subsetter(options)
    cutter.populate(text=chars)
    cutter.subset(font)
    rename(font)
    font.flavor = 'woff2'
    font.save(out)
    check(out, chars, original_names)
    with open(out_chars, 'w', encoding='utf-8') as f:
        f.write(chars + '\n')


if __name__ == '__main__':
    main(*sys.argv[1:])
