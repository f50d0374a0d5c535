#!/usr/bin/env python3
"""What the page's core is made of: its code function by function, largest first, and its parts
(the core's own functions, the standard library's, the runtime's, the texts and tables in its
data), each with its raw bytes and its share of the module's gzipped bytes.

Usage: web/bench/core_breakdown.py NAMED_WASM [SHOWN]
  NAMED_WASM: the core with its functions' names, as `cmake --build --preset web-site
  --target tavrin_core_named` makes it (build-web-release/web/tavrin_core_named.wasm)
  SHOWN: how many functions to list (30 unless given)
"""
import gzip
import sys

CODE_SECTION = 10
DATA_SECTION = 11
CUSTOM_SECTION = 0
IMPORT_SECTION = 2
FUNCTION_NAMES = 1
IMPORT_FUNCTION = 0
IMPORT_TABLE = 1
IMPORT_MEMORY = 2
GZIP_LEVEL = 9


def leb128(data, at):
    """An unsigned LEB128 number at `at`, and where the bytes after it start."""
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def skip_name(data, at):
    length, at = leb128(data, at)
    return at + length


def imported_functions(data, at):
    count, at = leb128(data, at)
    functions = 0
    for _ in range(count):
        at = skip_name(data, skip_name(data, at))
        kind = data[at]
        at += 1
        if kind == IMPORT_FUNCTION:
            _, at = leb128(data, at)
            functions += 1
        elif kind == IMPORT_TABLE:
            at += 1
            flags, at = leb128(data, at)
            _, at = leb128(data, at)
            if flags & 1:
                _, at = leb128(data, at)
        elif kind == IMPORT_MEMORY:
            flags, at = leb128(data, at)
            _, at = leb128(data, at)
            if flags & 1:
                _, at = leb128(data, at)
        else:  # a global: its type and mutability
            at += 2
    return functions


def function_names(data, at, end):
    names = {}
    while at < end:
        kind = data[at]
        length, at = leb128(data, at + 1)
        if kind == FUNCTION_NAMES:
            count, entry = leb128(data, at)
            for _ in range(count):
                index, entry = leb128(data, entry)
                size, entry = leb128(data, entry)
                names[index] = data[entry:entry + size].decode()
                entry += size
        at += length
    return names


def main():
    module = open(sys.argv[1], 'rb').read()
    shown = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    at = 8  # past the magic number and the version
    imports = 0
    bodies = []
    names = {}
    data_bytes = 0
    shipped = bytearray(module[:8])
    while at < len(module):
        section = module[at]
        size, start = leb128(module, at + 1)
        end = start + size
        if section == IMPORT_SECTION:
            imports = imported_functions(module, start)
        elif section == CODE_SECTION:
            count, body = leb128(module, start)
            for _ in range(count):
                length, body = leb128(module, body)
                bodies.append(module[body:body + length])
                body += length
        elif section == DATA_SECTION:
            data_bytes = size
        if section == CUSTOM_SECTION:
            name_end = skip_name(module, start)
            if module[start + 1:name_end] == b'name':
                names = function_names(module, name_end, end)
        else:
            shipped += module[at:end]
        at = end

    # Gzip finds repeats across the whole module, so a part's gzipped bytes are its share of the
    # raw bytes applied to the module's gzipped size.
    total = len(shipped)
    gzipped = len(gzip.compress(bytes(shipped), GZIP_LEVEL))

    def share(raw):
        return round(raw * gzipped / total)

    functions = [(len(body), names.get(index + imports, f'function {index}'))
                 for index, body in enumerate(bodies)]
    parts = {'the core (calc::) and its entry points': 0, 'the standard library (std::)': 0,
             'the runtime: allocation, copying, start': 0}
    for size, name in functions:
        if name.startswith(('calc::', 'Tavrin')):
            parts['the core (calc::) and its entry points'] += size
        elif 'std::' in name.split('(')[0]:
            parts['the standard library (std::)'] += size
        else:
            parts['the runtime: allocation, copying, start'] += size
    parts['texts and tables (data)'] = data_bytes
    parts['the rest (types, imports, exports)'] = total - sum(parts.values())

    print(f'{"the module":48} {total:8} raw {gzipped:7} gzip')
    for part, size in parts.items():
        print(f'  {part:46} {size:8} raw {share(size):7} gzip (share)')
    print(f'\nthe {shown} largest functions:')
    for size, name in sorted(functions, reverse=True)[:shown]:
        print(f'{size:8} raw {share(size):7} gzip  {name[:110]}')


if __name__ == '__main__':
    main()
