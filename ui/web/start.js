// Runs before the rest of the page's script. The WebAssembly, inlined as base64,
// is decoded by the browser where it can (Uint8Array.fromBase64), else by atob
// (a fetch of its data: URL costs the page's thread far more), and compiled at once.
Module['instantiateWasm'] = (imports, receive) => {
  const base64 = wasmBinaryFile.slice(dataURIPrefix.length);
  const bytes = Uint8Array.fromBase64 ? Uint8Array.fromBase64(base64) : intArrayFromBase64(base64);
  WebAssembly.instantiate(bytes, imports)
      .then((result) => receive(result['instance'], result['module']), abort);
  return {};
};
