#!/usr/bin/env python3
"""Extracts the messages people read or hear into po/randomchart.pot.

  scripts/update_pot.py           writes the template and merges it into each
                                  po/<language>.po (new messages untranslated)
  scripts/update_pot.py --check   fails when the template is out of date with
                                  the sources, or a catalog misses a message

Messages are located by file only, so that an edit elsewhere in a file leaves
the template as it is. The program's messages come from xgettext over the C++ sources (the keywords
N_ and NN_), the stored layouts' accessible texts, the desktop entry and the
AppStream data.
"""
import argparse
import difflib
import glob
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PO = os.path.join(ROOT, "po")
TEMPLATE = os.path.join(PO, "randomchart.pot")
# The layout's properties whose text is read or heard; a caption stays as stored.
LAYOUT_TEXT = re.compile(r"^\s*(AccessibleName|AccessibleDescription)\s*=\s*'((?:[^']|'')*)'\s*$")


def run(args, **kw):
    result = subprocess.run(args, cwd=ROOT, capture_output=True, text=True, **kw)
    if result.returncode != 0:
        sys.exit(f"error: {' '.join(args[:2])} failed:\n{result.stderr.strip()}")
    return result


def layout_messages(scratch):
    entries = []
    for path in sorted(glob.glob("src/**/*.layout", root_dir=ROOT, recursive=True)):
        for line in open(os.path.join(ROOT, path), encoding="utf-8"):
            match = LAYOUT_TEXT.match(line)
            if match and match.group(2):
                text = match.group(2).replace("''", "'").replace("\\", "\\\\").replace('"', '\\"')
                entries.append(f'#. TRANSLATORS: the {match.group(1)} of a stored layout\n'
                               f'#: {path}\nmsgid "{text}"\nmsgstr ""\n')
    out = os.path.join(scratch, "layout.pot")
    with open(out, "w", encoding="utf-8") as f:
        f.write('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n')
        f.write("\n".join(entries))
    return out


def make_template(out):
    common = ["--from-code=UTF-8", "--add-comments=TRANSLATORS:", "--package-name=randomchart",
              "--msgid-bugs-address=https://github.com/randomchart/randomchart/issues",
              "--sort-by-file", "--add-location=file"]
    sources = sorted(glob.glob("ui/**/*.cpp", root_dir=ROOT, recursive=True) +
                     glob.glob("src/**/*.cpp", root_dir=ROOT, recursive=True))
    with tempfile.TemporaryDirectory() as scratch:
        parts = [os.path.join(scratch, n) for n in ("code.pot", "desktop.pot", "metainfo.pot")]
        run(["xgettext", *common, "-L", "C++", "--keyword=N_", "--keyword=NN_:1,2",
             "-o", parts[0], *sources])
        run(["xgettext", *common, "-L", "Desktop", "-o", parts[1], "resources/randomchart.desktop"])
        run(["xgettext", *common, "-L", "AppData", "-o", parts[2],
             "resources/io.github.randomchart.randomchart.metainfo.xml.in"])
        run(["msgcat", "--use-first", "--sort-by-file", "--add-location=file", "-o", out, parts[0],
             layout_messages(scratch), parts[1], parts[2]])
    # xgettext leaves the charset to be filled; the messages are UTF-8.
    text = open(out, encoding="utf-8").read().replace("charset=CHARSET", "charset=UTF-8")
    text = text.replace("# SOME DESCRIPTIVE TITLE.", "# The messages of randomchart.", 1)
    open(out, "w", encoding="utf-8").write(text)


def without_date(text):
    return [l for l in text.splitlines() if not l.startswith('"POT-Creation-Date:')]


def catalogs():
    return [os.path.join(PO, f"{l}.po") for l in open(os.path.join(PO, "LINGUAS")).read().split()]


def check():
    faults = []
    with tempfile.TemporaryDirectory() as scratch:
        fresh = os.path.join(scratch, "randomchart.pot")
        make_template(fresh)
        kept = open(TEMPLATE, encoding="utf-8").read() if os.path.exists(TEMPLATE) else ""
        diff = list(difflib.unified_diff(without_date(kept), without_date(open(fresh).read()),
                                         "po/randomchart.pot", "from the sources", lineterm=""))
        if diff:
            faults.append("po/randomchart.pot is out of date with the sources "
                          "(scripts/update_pot.py makes it anew):\n" + "\n".join(diff[:40]))
    for po in catalogs():
        name = os.path.relpath(po, ROOT)
        compared = subprocess.run(["msgcmp", po, TEMPLATE], cwd=ROOT, capture_output=True, text=True)
        if compared.returncode != 0:
            faults.append(f"{name} misses messages of the template:\n{compared.stderr.strip()}")
        stats = subprocess.run(["msgfmt", "--check", "--statistics", "-o", os.devnull, po],
                               cwd=ROOT, capture_output=True, text=True)
        if stats.returncode != 0 or re.search(r"untranslated|fuzzy", stats.stderr):
            faults.append(f"{name} is not complete or not sound: {stats.stderr.strip()}")
    for fault in faults:
        print(f"error: {fault}", file=sys.stderr)
    return 1 if faults else 0


def update():
    make_template(TEMPLATE)
    for po in catalogs():
        if os.path.exists(po):
            run(["msgmerge", "--quiet", "--update", "--backup=none", "--no-fuzzy-matching",
                 "--sort-by-file", "--add-location=file", po, TEMPLATE])
        else:
            print(f"{os.path.relpath(po, ROOT)}: none yet; make it with msginit from the template")
    return 0


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true")
    sys.exit(check() if parser.parse_args().check else update())
