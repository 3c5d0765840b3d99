#!/usr/bin/env python3
"""The build's compiler of catalogs (cmake/make_catalogs.py) on small catalogs:
a sound one compiles; one whose translation loses, adds or breaks a
placeholder, or whose plural rule is no expression of n, fails by the
catalog's name and the message's.

    catalog_build_test.py MAKE_CATALOGS"""
import os
import subprocess
import sys
import tempfile

HEADER = '''msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\\n"
"Plural-Forms: {plural}\\n"

'''
GOOD_PLURAL = "nplurals=2; plural=(n != 1);"
POINT = '#: ui/phrases.cpp\nmsgid "Point {{index}} of {{count}}"\nmsgstr "{translation}"\n'
SECONDS = ('#: ui/phrases.cpp\nmsgid "{{count}} second"\nmsgid_plural "{{count}} seconds"\n'
           'msgstr[0] "{one}"\nmsgstr[1] "{other}"\n')

# (what, catalog, the words the failure must name; none: it compiles)
CASES = [
    ("a sound catalog", POINT.format(translation="Punkt {index} von {count}") + "\n" +
     SECONDS.format(one="eine Sekunde", other="{count} Sekunden"), None),
    ("a placeholder left out", POINT.format(translation="Punkt {index}"),
     ["de.po", "'Point {index} of {count}'", "{count} is left out"]),
    ("a placeholder misspelt", POINT.format(translation="Punkt {index} von {cuont}"),
     ["de.po", "{cuont} is none of the message's placeholders"]),
    ("a placeholder's brace unclosed", POINT.format(translation="Punkt {index von {count}"),
     ["de.po", "braces do not pair"]),
    ("a plural form that adds a placeholder",
     SECONDS.format(one="{count} Sekunde", other="{count} Sekunden {index}"),
     ["de.po", "{index} is none of the message's placeholders"]),
]
RULES = [
    ("a plural rule that is not an expression of n", "nplurals=2; plural=(n != 1) + system(0);",
     ["de.po"]),
    ("no plural rule", None, ["de.po", "Plural-Forms"]),
]

failures = 0


def compile_catalog(make_catalogs, text, scratch):
    po = os.path.join(scratch, "de.po")
    with open(po, "w", encoding="utf-8") as f:
        f.write(text)
    return subprocess.run([sys.executable, make_catalogs, "--source", "ui/*",
                           "--output", os.path.join(scratch, "catalogs.cpp"), po],
                          capture_output=True, text=True)


def check(what, result, named):
    global failures
    if named is None:
        ok = result.returncode == 0
        detail = result.stderr.strip()
    else:
        ok = result.returncode != 0 and all(n in result.stderr for n in named)
        detail = f"exit {result.returncode}: {result.stderr.strip()!r}, must name {named}"
    print(f"{'ok  ' if ok else 'FAIL'} {what}" + ("" if ok else f": {detail}"))
    failures += not ok


def main():
    make_catalogs = sys.argv[1]
    with tempfile.TemporaryDirectory() as scratch:
        for what, body, named in CASES:
            check(what, compile_catalog(make_catalogs, HEADER.format(plural=GOOD_PLURAL) + body,
                                        scratch), named)
        body = POINT.format(translation="Punkt {index} von {count}")
        for what, rule, named in RULES:
            header = HEADER.format(plural=rule) if rule else HEADER.replace(
                '"Plural-Forms: {plural}\\n"\n', "")
            check(what, compile_catalog(make_catalogs, header + body, scratch), named)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
