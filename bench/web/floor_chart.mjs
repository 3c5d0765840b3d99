// The floor's chart: the program's first chart drawn by plain JavaScript into an
// ImageData and put on `canvas` at the device size of the picture area. Returns
// the click: each call draws the next chart. Self-contained, so that a page can
// be given its source.
export function floorChart(canvas, ratio) {
  const W = Math.ceil(372 * ratio), H = Math.ceil(350 * ratio);

  // MT19937 seeded with 0, as the program's generator.
  const mt = new Uint32Array(624);
  let index = 624;
  mt[0] = 0;
  for (let i = 1; i < 624; ++i) mt[i] = (Math.imul(1812433253, mt[i - 1] ^ (mt[i - 1] >>> 30)) + i) >>> 0;
  const next = () => {
    if (index >= 624) {
      for (let i = 0; i < 624; ++i) {
        const y = (mt[i] & 0x80000000) | (mt[(i + 1) % 624] & 0x7fffffff);
        mt[i] = mt[(i + 397) % 624] ^ (y >>> 1) ^ (y & 1 ? 0x9908b0df : 0);
      }
      index = 0;
    }
    let y = mt[index++];
    y ^= y >>> 11; y ^= (y << 7) & 0x9d2c5680; y ^= (y << 15) & 0xefc60000; y ^= y >>> 18;
    return y >>> 0;
  };
  const random301 = () => Math.floor((next() * 301) / 4294967296);

  canvas.width = W; canvas.height = H;
  const ctx = canvas.getContext('2d');
  const data = new ImageData(W, H);
  const words = new Uint32Array(data.data.buffer);  // little-endian: 0xAABBGGRR
  const fill = (x0, y0, x1, y1, r, g, b) => {
    x0 = Math.max(0, x0); y0 = Math.max(0, y0); x1 = Math.min(W, x1); y1 = Math.min(H, y1);
    if (x0 >= x1) return;
    const word = (0xff000000 | (b << 16) | (g << 8) | r) >>> 0;
    if (x1 - x0 > 64) {
      for (let y = y0; y < y1; ++y) words.fill(word, y * W + x0, y * W + x1);
      return;
    }
    for (let y = y0; y < y1; ++y) for (let i = y * W + x0, e = y * W + x1; i < e; ++i) words[i] = word;
  };
  const end = (v, pen) => Math.round((v + 0.5) * ratio - pen / 2) + (pen >> 1);
  const line = (ax, ay, bx, by, pen, r, g, b) => {
    let x = end(ax, pen), y = end(ay, pen);
    const tx = end(bx, pen), ty = end(by, pen);
    const dx = Math.abs(tx - x), sx = x < tx ? 1 : -1, dy = -Math.abs(ty - y), sy = y < ty ? 1 : -1;
    const half = pen >> 1;
    let err = dx + dy;
    for (;;) {
      fill(x - half, y - half, x - half + pen, y - half + pen, r, g, b);
      if (x === tx && y === ty) break;
      const e2 = 2 * err;
      if (e2 >= dy) { err += dy; x += sx; }
      if (e2 <= dx) { err += dx; y += sy; }
    }
  };
  // Scratch canvases made once, as the program keeps its own.
  const m = new OffscreenCanvas(1, 1).getContext('2d');
  const g = new OffscreenCanvas(1, 1).getContext('2d', { willReadFrequently: true });
  const text = (s, x, y) => {
    const font = 12 * ratio + 'px sans-serif';
    m.font = font;
    const metrics = m.measureText(s);
    const ascent = Math.ceil(metrics.fontBoundingBoxAscent);
    const w = Math.ceil(metrics.width), h = ascent + Math.ceil(metrics.fontBoundingBoxDescent);
    if (g.canvas.width < w || g.canvas.height < h) {
      g.canvas.width = Math.max(g.canvas.width, w);
      g.canvas.height = Math.max(g.canvas.height, h);
    } else {
      g.clearRect(0, 0, w, h);
    }
    g.font = font;
    g.fillText(s, 0, ascent);
    const a = g.getImageData(0, 0, w, h).data;
    for (let row = 0; row < h; ++row) for (let col = 0; col < w; ++col)
      if (a[(row * w + col) * 4 + 3] >= 128) fill(x + col, y + row, x + col + 1, y + row + 1, 255, 0, 0);
      else fill(x + col, y + row, x + col + 1, y + row + 1, 255, 255, 255);
  };
  // What the page must do besides drawing: say the mean to screen readers, and
  // put the picture on the device pixel grid, which needs the canvas's place.
  const live = document.createElement('div');
  live.setAttribute('aria-live', 'polite');
  Object.assign(live.style, { position: 'absolute', width: '1px', height: '1px', overflow: 'hidden', clipPath: 'inset(50%)' });
  document.body.appendChild(live);
  return () => {
    fill(0, 0, W, H, 255, 255, 255);
    const pen1 = Math.max(1, Math.round(ratio));
    let S = 0, prev = random301();
    S += prev;
    for (let i = 2; i <= 365; ++i) {
      const v = random301();
      S += v;
      line(i - 1, 350 - prev, i, 350 - v, pen1, 0, 0, 255);
      prev = v;
    }
    const M = Math.floor(S / 365);
    line(0, 350 - M, 365, 350 - M, Math.max(1, Math.round(3 * ratio)), 255, 0, 0);
    const mean = String(Number((S / 365).toPrecision(15)));
    text(mean, Math.round(280 * ratio), Math.round((350 - M - 20) * ratio));
    live.textContent = 'Mean ' + mean;
    const box = canvas.getBoundingClientRect();
    canvas.style.transform = `translate(${Math.round(box.left * ratio) / ratio - box.left}px, ${Math.round(box.top * ratio) / ratio - box.top}px)`;
    ctx.putImageData(data, 0, 0);
  };
}
