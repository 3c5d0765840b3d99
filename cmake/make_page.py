#!/usr/bin/env python3
"""Makes the page: the shell with the program's script and its WebAssembly
inlined, the WebAssembly gzip-compressed and base64-encoded in a template's
inert text that the script reads (ui/web/start.js). A data block (a script
element of another type) costs the browser's parser half what the same text
costs in a string of the script; a template's text less again (Chromium
tokenized 135 KB of it in 0.8 ms less, no script element to pause the parser
at). Compressed, the text is 60 KB where it was 136: what comes before the
script is what delays it.

The script's Module.wasm is then the promise of the module (the browser
inflates it in a stream), so the minimal runtime's instantiation is made to
wait for it: the one line of the runtime that takes Module.wasm.

    make_page.py SHELL SCRIPT WASM PAGE"""
import base64
import gzip
import sys

INSTANTIATE = 'WebAssembly.instantiate(Module["wasm"],imports)'
INSTANTIATE_PROMISED = 'Module["wasm"].then(module=>WebAssembly.instantiate(module,imports))'


def main():
    shell_file, script_file, wasm_file, page_file = sys.argv[1:]
    shell = open(shell_file, encoding="utf-8").read()
    script = open(script_file, encoding="utf-8").read()
    wasm = open(wasm_file, "rb").read()
    if shell.count("{{{ SCRIPT }}}") != 1:
        sys.exit(f"make_page.py: {shell_file} must hold {{{{{{ SCRIPT }}}}}} once")
    if "</script" in script.lower():
        sys.exit(f"make_page.py: {script_file} holds '</script', which would end it early")
    if script.count(INSTANTIATE) != 1:
        sys.exit(f"make_page.py: {script_file} must instantiate Module.wasm once, as {INSTANTIATE}"
                 f" (found {script.count(INSTANTIATE)}): has emscripten's minimal runtime changed?")
    script = script.replace(INSTANTIATE, INSTANTIATE_PROMISED)
    # mtime 0: the same WebAssembly makes the same page.
    data = base64.b64encode(gzip.compress(wasm, compresslevel=9, mtime=0)).decode("ascii")
    inlined = (f'<template id="rc-wasm">{data}</template>\n'
               f"<script>\n{script}\n</script>")
    with open(page_file, "w", encoding="utf-8") as page:
        page.write(shell.replace("{{{ SCRIPT }}}", inlined))


if __name__ == "__main__":
    main()
