#!/usr/bin/env python3
"""Makes the page: the shell with the program's script and its WebAssembly
inlined, the WebAssembly base64-encoded in a template's inert text that the
script reads (ui/web/start.js). A data block (a script element of another
type) costs the browser's parser half what the same text costs in a string of
the script; a template's text less again (Chromium tokenized 135 KB of it in
0.8 ms less, no script element to pause the parser at).

    make_page.py SHELL SCRIPT WASM PAGE"""
import base64
import sys


def main():
    shell_file, script_file, wasm_file, page_file = sys.argv[1:]
    shell = open(shell_file, encoding="utf-8").read()
    script = open(script_file, encoding="utf-8").read()
    wasm = open(wasm_file, "rb").read()
    if shell.count("{{{ SCRIPT }}}") != 1:
        sys.exit(f"make_page.py: {shell_file} must hold {{{{{{ SCRIPT }}}}}} once")
    if "</script" in script.lower():
        sys.exit(f"make_page.py: {script_file} holds '</script', which would end it early")
    data = base64.b64encode(wasm).decode("ascii")
    inlined = (f'<template id="rc-wasm">{data}</template>\n'
               f"<script>\n{script}\n</script>")
    with open(page_file, "w", encoding="utf-8") as page:
        page.write(shell.replace("{{{ SCRIPT }}}", inlined))


if __name__ == "__main__":
    main()
