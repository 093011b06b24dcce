#!/usr/bin/env python3
"""The catalogues of the game's texts as a C++ table compiled into the core.

    po_table.py TEMPLATE.pot OUT.cpp CODE=FILE.po ...

Every text of the template (po/tervania.pot) is written once for each
language, with its translation from that language's PO file, or an empty
translation where the file has none (missing, fuzzy or untranslated): the
game then shows the Russian text, and the catalogue's test names it. The
entries are ordered by context and wording, as bytes, for the lookup.
"""
import sys


def unquote(s):
    """The text of a PO string literal (without its quotes)."""
    out = bytearray()
    i = 0
    raw = s.encode('utf-8')
    escapes = {ord('n'): b'\n', ord('t'): b'\t', ord('r'): b'\r', ord('"'): b'"', ord('\\'): b'\\',
               ord('a'): b'\a', ord('b'): b'\b', ord('f'): b'\f', ord('v'): b'\v'}
    while i < len(raw):
        c = raw[i]
        if c == ord('\\') and i + 1 < len(raw):
            n = raw[i + 1]
            if n in escapes:
                out += escapes[n]
                i += 2
                continue
            if ord('0') <= n <= ord('7'):
                j = i + 1
                while j < len(raw) and j < i + 4 and ord('0') <= raw[j] <= ord('7'):
                    j += 1
                out.append(int(raw[i + 1:j], 8))
                i = j
                continue
            raise SystemExit(f'unknown escape \\{chr(n)} in "{s}"')
        out.append(c)
        i += 1
    return bytes(out)


def entries(path):
    """(context, msgid) -> (msgstr, fuzzy) for every live entry of a PO file."""
    found = {}
    entry = {}
    key = None
    fuzzy = False

    def flush():
        nonlocal entry, fuzzy
        if 'msgid' in entry and entry['msgid']:  # the header has the empty msgid
            found[(entry.get('msgctxt', b''), entry['msgid'])] = (entry.get('msgstr', b''), fuzzy)
        entry = {}
        fuzzy = False

    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line:
                flush()
                key = None
            elif line.startswith('#~'):
                continue  # an obsolete entry
            elif line.startswith('#,'):
                if 'msgid' in entry:
                    flush()
                fuzzy = 'fuzzy' in [f.strip() for f in line[2:].split(',')]
            elif line.startswith('#'):
                continue
            elif line.startswith('"'):
                if key is None:
                    raise SystemExit(f'{path}:{number}: a string outside an entry')
                entry[key] += unquote(line[1:-1])
            else:
                word, _, rest = line.partition(' ')
                if word in ('msgctxt', 'msgid') and 'msgid' in entry:
                    flush()
                if word == 'msgstr[0]':
                    word = 'msgstr'
                if word not in ('msgctxt', 'msgid', 'msgstr', 'msgid_plural') and not word.startswith('msgstr['):
                    raise SystemExit(f'{path}:{number}: unknown keyword {word}')
                key = word
                rest = rest.strip()
                if not (rest.startswith('"') and rest.endswith('"')):
                    raise SystemExit(f'{path}:{number}: expected a string')
                entry[key] = unquote(rest[1:-1])
    flush()
    return found


def literal(b):
    """A C++ string literal for the bytes b (UTF-8 kept as it is)."""
    out = bytearray(b'"')
    for c in b:
        if c in (0x22, 0x5c):
            out += b'\\' + bytes([c])
        elif c == 0x0a:
            out += b'\\n'
        elif c < 0x20 or c == 0x7f:
            out += b'\\%03o' % c
        else:
            out.append(c)
    out += b'"'
    return out.decode('utf-8')


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    template = entries(sys.argv[1])
    keys = sorted(template)
    languages = []
    for arg in sys.argv[3:]:
        code, _, path = arg.partition('=')
        languages.append((code, entries(path)))
    lines = ['// Made by scripts/po_table.py from po/*.po when the game is built: edit the PO files, not this.',
             '#include "lang/tr.h"', '', 'namespace tv {', '', 'namespace {']
    for code, translated in languages:
        lines.append(f'constexpr CatalogueEntry Catalogue_{code}[] = {{')
        for ctx, msgid in keys:
            text, fuzzy = translated.get((ctx, msgid), (b'', False))
            if fuzzy:
                text = b''
            lines.append(f'    {{{literal(ctx)}, {literal(msgid)}, {literal(text)}}},')
        lines.append('};')
    lines += ['}  // namespace', '']
    rows = ', '.join(f'{{"{code}", Catalogue_{code}}}' for code, _ in languages)
    lines += [f'constexpr CompiledCatalogue Compiled[] = {{{rows}}};',
              'const std::span<const CompiledCatalogue> CompiledCatalogues = Compiled;', '', '}  // namespace tv', '']
    text = '\n'.join(lines)
    out = sys.argv[2]
    try:
        with open(out, encoding='utf-8') as f:
            if f.read() == text:
                return  # unchanged: nothing to compile again
    except FileNotFoundError:
        pass
    with open(out, 'w', encoding='utf-8') as f:
        f.write(text)


if __name__ == '__main__':
    main()
