#!/usr/bin/env python3
"""Compiles the program's messages of each po/<language>.po into one C++ source.

Each catalog is checked first with msgfmt --check (its syntax, header and plural
rule) and then here: every translation has the same {placeholders} as its English
message. A fault fails the build, naming the catalog and the message. Only the
messages of the program's own sources are compiled in (not those of the desktop
entry or the AppStream data, which msgfmt merges into those files).
"""
import argparse
import os
import re
import struct
import subprocess
import sys
import tempfile

PLACEHOLDER = re.compile(r"\{([^{}]*)\}")
# A plural rule is a C expression of n; nothing else may reach the compiler.
PLURAL_RULE = re.compile(r"^[n0-9\s()?:<>=!&|%+\-*/]+$")


class CatalogError(Exception):
    pass


def read_mo(path):
    data = open(path, "rb").read()
    magic, = struct.unpack_from("<I", data, 0)
    order = "<" if magic == 0x950412DE else ">"
    _, count, originals, translations = struct.unpack_from(order + "4I", data, 4)
    messages = {}
    for i in range(count):
        length, offset = struct.unpack_from(order + "2I", data, originals + 8 * i)
        original = data[offset:offset + length]
        length, offset = struct.unpack_from(order + "2I", data, translations + 8 * i)
        messages[original] = data[offset:offset + length]
    return messages


def placeholders(text, where):
    if text.count("{") != text.count("}") or re.search(r"\{[^{}]*\{|\}[^{}]*\}", text):
        raise CatalogError(f"{where}: its braces do not pair")
    return set(PLACEHOLDER.findall(text))


def check_placeholders(po, original, translation):
    ids = original.decode().split("\0")
    english = set().union(*(placeholders(i, f"{po}: {ids[0]!r}") for i in ids))
    for form in translation.decode().split("\0"):
        where = f"{po}: {ids[0]!r} translated as {form!r}"
        have = placeholders(form, where)
        if have - english:
            names = ", ".join("{" + n + "}" for n in sorted(have - english))
            raise CatalogError(f"{where}: {names} is none of the message's placeholders")
        # A plural form may leave the count to its words ("une seconde"); every
        # other placeholder must be filled somewhere.
        missing = english - have - ({"count"} if len(ids) > 1 else set())
        if missing:
            names = ", ".join("{" + n + "}" for n in sorted(missing))
            raise CatalogError(f"{where}: {names} is left out")


def plural_rule(po, header):
    match = re.search(r"Plural-Forms:\s*nplurals\s*=\s*(\d+)\s*;\s*plural\s*=\s*([^;\n]+);?", header)
    if not match:
        raise CatalogError(f"{po}: its header has no Plural-Forms")
    forms, rule = int(match.group(1)), match.group(2).strip()
    if forms < 1 or not PLURAL_RULE.match(rule):
        raise CatalogError(f"{po}: its plural rule {rule!r} is not an expression of n")
    return forms, rule


def literal(data):
    out = []
    for c in data.decode():
        if c in '"\\':
            out.append("\\" + c)
        elif ord(c) < 0x20 or ord(c) == 0x7F:
            out.append("\\%03o" % ord(c))
        else:
            out.append(c)
    return '"' + "".join(out) + '"'


def compile_catalog(po, msgfmt, msggrep, sources, scratch):
    run = lambda args, **kw: subprocess.run(args, capture_output=True, text=True, **kw)
    checked = run([msgfmt, "--check", "-o", os.devnull, po])
    if checked.returncode != 0:
        raise CatalogError(f"{po}: msgfmt --check failed:\n{checked.stderr.strip()}")
    selected = run([msggrep, *[a for s in sources for a in ("-N", s)], po])
    if selected.returncode != 0:
        raise CatalogError(f"{po}: msggrep failed:\n{selected.stderr.strip()}")
    mo = os.path.join(scratch, os.path.basename(po) + ".mo")
    compiled = run([msgfmt, "-o", mo, "-"], input=selected.stdout)
    if compiled.returncode != 0:
        raise CatalogError(f"{po}: msgfmt failed:\n{compiled.stderr.strip()}")
    messages = read_mo(mo)
    header = messages.pop(b"", b"").decode()
    forms, rule = plural_rule(po, header)
    entries = []
    for original, translation in sorted(messages.items()):
        check_placeholders(po, original, translation)
        singular = original.split(b"\0")[0]
        entries.append((singular, translation + b"\0"))
    return forms, rule, entries


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--msgfmt", default="msgfmt")
    parser.add_argument("--msggrep", default="msggrep")
    parser.add_argument("--source", action="append", default=[],
                        help="a pattern of the program's sources whose messages are compiled in")
    parser.add_argument("--output", required=True)
    parser.add_argument("catalogs", nargs="*")
    args = parser.parse_args()
    lines = ["// Made by the build from po/*.po: do not edit.",
             '#include "ui/translation.h"', "",
             "namespace ui {", "namespace {", "",
             "// A catalog's plural rule is its header's C expression of n.",
             "#if defined(__clang__)",
             '#pragma clang diagnostic ignored "-Wlogical-op-parentheses"',
             "#elif defined(__GNUC__)",
             '#pragma GCC diagnostic ignored "-Wparentheses"',
             "#endif", ""]
    table = []
    try:
        with tempfile.TemporaryDirectory() as scratch:
            for po in args.catalogs:
                language = os.path.splitext(os.path.basename(po))[0]
                if not re.fullmatch(r"[a-z]{2,3}", language):
                    raise CatalogError(f"{po}: a catalog is named for its language, as de.po")
                forms, rule, entries = compile_catalog(po, args.msgfmt, args.msggrep,
                                                       args.source, scratch)
                name = language.capitalize()
                lines.append(f"unsigned long Plural{name}(unsigned long n) {{")
                lines.append(f"  return static_cast<unsigned long>({rule});")
                lines.append("}")
                lines.append(f"constexpr CatalogMessage k{name}[] = {{")
                for singular, translation in entries:
                    lines.append(f"    {{std::string_view({literal(singular)}, {len(singular)}),")
                    lines.append(f"     std::string_view({literal(translation)}, {len(translation)})}},")
                lines.append("};")
                table.append(f'    Catalog{{"{language}", Plural{name}, {forms}, k{name}}},')
    except CatalogError as error:
        print(f"error: {error}", file=sys.stderr)
        return 1
    lines += ["", "const Catalog kCatalogs[] = {", *table, "};", "", "}  // namespace", "",
              "std::span<const Catalog> Catalogs() {", "  return kCatalogs;", "}", "",
              "}  // namespace ui", ""]
    text = "\n".join(lines)
    if not os.path.exists(args.output) or open(args.output).read() != text:
        with open(args.output, "w") as out:
            out.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
