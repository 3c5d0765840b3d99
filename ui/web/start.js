// Runs before the rest of the page's script. The WebAssembly comes in the page
// base64-encoded, in a data block (cmake/make_page.py): it is decoded by the
// browser where it can (Uint8Array.fromBase64), else by atob, then compiled and
// started at once, in this task: the engines compile a module this small
// lazily, and waiting for another task would cost the page a turn of its event
// loop. A browser that cannot run it says so on the page, not only in its
// console.
Module['instantiateWasm'] = (imports, receive) => {
  try {
    const base64 = document.getElementById('rc-wasm').textContent;
    const bytes = Uint8Array.fromBase64 ? Uint8Array.fromBase64(base64)
      : Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const module = new WebAssembly.Module(bytes);
    receive(new WebAssembly.Instance(module, imports), module);
  } catch (e) {
    const report = document.createElement('p');
    report.setAttribute('role', 'alert');
    report.textContent = 'Random Chart cannot start in this browser: ' + ((e && e.message) || e);
    document.body.appendChild(report);
    throw e;
  }
  return {};
};

// main returns once the form is shown and the page's events run on (the
// runtime stays: EXIT_RUNTIME=0). Emscripten's runtime ends main's call by
// throwing its exit status, which cost the page about 2 ms at start in
// Chromium: that one is let go, any other error still thrown.
Module['quit'] = (status, thrown) => {
  if (!(thrown instanceof ExitStatus)) throw thrown;
};
