// The page's font, read back from its WOFF2 file: it has every character the
// game and the page draw, and none of its names is the original face's, as
// the face's licence asks of a derived one. Usage:
//   node font_test.mjs <site folder> <drawn_chars.txt> <page file>...
import {readdirSync, readFileSync} from 'node:fs';
import {brotliDecompressSync} from 'node:zlib';
import assert from 'node:assert/strict';

const [site, drawnChars, ...pageFiles] = process.argv.slice(2);
const KnownTags = ['cmap', 'head', 'hhea', 'hmtx', 'maxp', 'name', 'OS/2', 'post', 'cvt ', 'fpgm', 'glyf', 'loca',
                   'prep', 'CFF ', 'VORG', 'EBDT', 'EBLC', 'gasp', 'hdmx', 'kern', 'LTSH', 'PCLT', 'VDMX', 'vhea',
                   'vmtx', 'BASE', 'GDEF', 'GPOS', 'GSUB', 'EBSC', 'JSTF', 'MATH', 'CBDT', 'CBLC', 'COLR', 'CPAL',
                   'SVG ', 'sbix', 'acnt', 'avar', 'bdat', 'bloc', 'bsln', 'cvar', 'fdsc', 'feat', 'fmtx', 'fvar',
                   'gvar', 'hsty', 'just', 'lcar', 'mort', 'morx', 'opbd', 'prop', 'trak', 'Zapf', 'Silf', 'Glat',
                   'Gloc', 'Feat', 'Sill'];

// The tables of a WOFF2 file by tag; those left as they were (all but a
// transformed glyf, loca or hmtx) can be read as in any font.
function tables(file) {
  const b = readFileSync(file);
  assert.equal(b.toString('latin1', 0, 4), 'wOF2', file + ' is not WOFF2');
  const count = b.readUInt16BE(12);
  let at = 48;
  const base128 = () => {
    let v = 0;
    for (;;) {
      const byte = b[at++];
      v = v * 128 + (byte & 127);
      if (!(byte & 128)) return v;
    }
  };
  const entries = [];
  for (let i = 0; i < count; i++) {
    const flags = b[at++];
    let tag = KnownTags[flags & 63];
    if ((flags & 63) === 63) tag = b.toString('latin1', at, at += 4);
    const length = base128(), version = flags >> 6;
    const transformed = (tag === 'glyf' || tag === 'loca') ? version === 0 : version !== 0;
    entries.push({tag, length: transformed ? base128() : length});
  }
  const data = brotliDecompressSync(b.subarray(at, at + b.readUInt32BE(20)));
  const byTag = {};
  let offset = 0;
  for (const e of entries) {
    byTag[e.tag] = data.subarray(offset, offset + e.length);
    offset += e.length;
  }
  return byTag;
}

// Every character the font maps, from its Unicode cmap (format 4 or 12).
function mapped(cmap) {
  const chars = new Set();
  for (let i = 0, n = cmap.readUInt16BE(2); i < n; i++) {
    const sub = cmap.subarray(cmap.readUInt32BE(8 + i * 8));
    const format = sub.readUInt16BE(0);
    if (format === 12) {
      for (let g = 0, groups = sub.readUInt32BE(12); g < groups; g++) {
        for (let c = sub.readUInt32BE(16 + g * 12); c <= sub.readUInt32BE(20 + g * 12); c++) chars.add(c);
      }
    } else if (format === 4) {
      const segments = sub.readUInt16BE(6) / 2;
      for (let s = 0; s < segments; s++) {
        const end = sub.readUInt16BE(14 + s * 2), start = sub.readUInt16BE(16 + segments * 2 + s * 2);
        const delta = sub.readInt16BE(16 + segments * 4 + s * 2);
        const rangeAt = 16 + segments * 6 + s * 2, range = sub.readUInt16BE(rangeAt);
        for (let c = start; c <= end && c !== 0xFFFF; c++) {
          const glyph = range ? sub.readUInt16BE(rangeAt + range + (c - start) * 2) : (c + delta) & 0xFFFF;
          if (glyph) chars.add(c);
        }
      }
    }
  }
  return chars;
}

// The names that say what the face is called.
function names(name) {
  const found = [];
  const strings = name.readUInt16BE(4);
  for (let i = 0, n = name.readUInt16BE(2); i < n; i++) {
    const r = name.subarray(6 + i * 12);
    const [platform, id, length, offset] = [r.readUInt16BE(0), r.readUInt16BE(6), r.readUInt16BE(8), r.readUInt16BE(10)];
    if (![1, 3, 4, 6, 16, 18].includes(id)) continue;
    const bytes = name.subarray(strings + offset, strings + offset + length);
    found.push(platform === 1 ? bytes.toString('latin1') : Buffer.from(bytes).swap16().toString('utf16le'));
  }
  return found;
}

// The site names it by its bytes (tools/web/name_site.py).
const font = tables(`${site}/data/` + readdirSync(`${site}/data`).find((f) => /^poron-gothic\.[0-9a-f]+\.woff2$/.test(f)));
const inFont = mapped(font.cmap);
const wanted = new Set(Array.from(readFileSync(drawnChars, 'utf8').replace(/\n$/, '')));
for (const file of pageFiles) for (const c of readFileSync(file, 'utf8')) if (c.codePointAt(0) > 127) wanted.add(c);
const missing = [...wanted].filter((c) => !inFont.has(c.codePointAt(0)));
assert.deepEqual(missing, [], 'characters drawn that the cut face lacks');
const faceNames = names(font.name);
assert.ok(faceNames.length > 0 && faceNames.every((n) => !/IPA/i.test(n)), 'names of its own: ' + faceNames.join(', '));
console.log(`font: ${wanted.size} characters drawn, all in the cut face of ${inFont.size}; named ${faceNames[0]}`);
