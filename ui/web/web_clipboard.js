// The chart's values and picture into the clipboard. Part of the page's one
// object, RC (web_page.js).
Object.assign(RC, {
  // The chart's values as text and its picture (RGBA rows) as a PNG, one
  // entry of the clipboard, from the key's gesture; the program hears whether
  // the browser took it (a refusal is said, not reported as an error).
  copy(id, text, pixels, width, height) {
    const done = (taken) => RC.tell(id, (w) => _rc_copied(w, taken ? 1 : 0));
    try {
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
      const png = new Promise((resolve, reject) => canvas.toBlob(
        (blob) => (blob ? resolve(blob) : reject(new Error('no picture'))), 'image/png'));
      const item = new ClipboardItem({ 'text/plain': new Blob([text], { type: 'text/plain' }), 'image/png': png });
      navigator.clipboard.write([item]).then(() => done(true), () => done(false));
    } catch {
      done(false);
    }
  },
});
