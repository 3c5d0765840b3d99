// Runs before the rest of the page's script. The WebAssembly comes in the page
// base64-encoded, the text of a template (cmake/make_page.py): it is decoded by
// the browser where it can (Uint8Array.fromBase64), else by atob, and compiled
// at once, in this task (the engines compile a module this small lazily). The
// compiled module is the page's Module.wasm, which emscripten's minimal
// runtime instantiates (a promise resolved in this task's microtasks, with a
// compiled module) and then runs main. A browser that cannot run it says so on
// the page, not only in its console: the compile's error here, the
// instantiation's when its promise is rejected before main has run.
function reportCannotStart(e) {
  const report = document.createElement('p');
  report.setAttribute('role', 'alert');
  report.textContent = 'Random Chart cannot start in this browser: ' + ((e && e.message) || e);
  document.body.appendChild(report);
}

Module = {
  wasm: (() => {
    try {
      const base64 = document.getElementById('rc-wasm').content.textContent;
      const bytes = Uint8Array.fromBase64 ? Uint8Array.fromBase64(base64)
        : Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      return new WebAssembly.Module(bytes);
    } catch (e) {
      reportCannotStart(e);
      throw e;
    }
  })(),
};

addEventListener('unhandledrejection', (e) => {
  if (!RC.installed) reportCannotStart(e.reason);
}, { once: true });
