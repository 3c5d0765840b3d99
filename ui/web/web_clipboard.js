// The chart's values and picture into the clipboard. Part of the page's one
// object, RC (web_page.js).
Object.assign(RC, {
  // The chart's values as text and its picture as a PNG, one entry of the
  // clipboard, from the key's gesture; the program hears whether the browser
  // took it (a refusal is said, not reported as an error).
  copy(id, text) {
    const done = (taken) => RC.tell(id, (w) => _rc_copied(w, taken ? 1 : 0));
    try {
      const canvas = RC.windows.get(id).canvas;
      const png = new Promise((resolve, reject) => canvas.toBlob(
        (blob) => (blob ? resolve(blob) : reject(new Error('no picture'))), 'image/png'));
      const item = new ClipboardItem({ 'text/plain': new Blob([text], { type: 'text/plain' }), 'image/png': png });
      navigator.clipboard.write([item]).then(() => done(true), () => done(false));
    } catch {
      done(false);
    }
  },
});
