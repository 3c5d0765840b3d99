// Runs before the rest of the page's script. The WebAssembly comes in the page
// gzip-compressed and base64-encoded, the text of a template (cmake/make_page.py):
// the page is then half as long, and the browser reaches its script the sooner.
// It is decoded by the browser where it can (Uint8Array.fromBase64), else by
// atob, inflated by the browser's DecompressionStream and compiled at once (the
// engines compile a module this small lazily). The stream is fed from memory
// and read to its end in this task's microtasks, so the program starts before
// the parser goes on, as when the module was compiled in the script itself.
// Module.wasm is the promise of the compiled module, which emscripten's
// minimal runtime instantiates once it is kept (make_page.py has it wait) and
// then runs main. A browser that cannot run it says so on the page, not only
// in its console: the error of any step before main, the decoding, the
// inflating, the compile or the instantiation, rejects the promise.
function reportCannotStart(e) {
  const report = document.createElement('p');
  report.setAttribute('role', 'alert');
  report.textContent = 'Random Chart cannot start in this browser: ' + ((e && e.message) || e);
  document.body.appendChild(report);
}

// The bytes that gzip-compressed `packed` holds. Read chunk by chunk: a
// Response or a Blob made of the stream reads it in tasks of their own.
async function inflate(packed) {
  const reader = new ReadableStream({
    start(controller) {
      controller.enqueue(packed);
      controller.close();
    },
  }).pipeThrough(new DecompressionStream('gzip')).getReader();
  const chunks = [];
  for (let read = await reader.read(); !read.done; read = await reader.read()) chunks.push(read.value);
  const bytes = new Uint8Array(chunks.reduce((size, chunk) => size + chunk.length, 0));
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
}

Module = {
  wasm: (async () => {
    const base64 = document.getElementById('rc-wasm').content.textContent;
    const packed = Uint8Array.fromBase64 ? Uint8Array.fromBase64(base64)
      : Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    return new WebAssembly.Module(await inflate(packed));
  })(),
};

addEventListener('unhandledrejection', (e) => {
  if (!RC.installed) reportCannotStart(e.reason);
}, { once: true });
