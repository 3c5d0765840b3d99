// The page's layout and what it shows: the form and its picture area at the
// fit and the device pixel ratio, the picture on its canvas, what lies over
// it, and the glyphs of the label, rendered in the page's font for C++ to
// make solid. Part of the page's one object, RC (web_page.js).
Object.assign(RC, {
  // Forms and picture areas laid out at their logical geometry times the fit.
  placed: [],
  // The widest form, whose width must fit the viewport, and the fit it gives.
  widest: 0,
  fit: 1,
  // The device pixel ratio the elements were laid out at; 0 before any.
  ratio: 0,
  // Picture areas to paint at the next frame.
  dirty: new Set(),
  // Scratch canvases for the label's glyphs, kept for the page's life: making
  // a canvas and its context is most of a label's cost.
  measure: null,
  glyphs: null,
  // How much each pixel of the last text rendered is covered, until C++ takes it.
  coverage: null,

  // The fit follows the layout viewport's width (without its scroll bar) and
  // never enlarges. An element's edges are put at the nearest device pixels, by
  // the rule of DeviceEdge (ui/device_pixels.h), as the pictures' are: at a fit,
  // an edge halfway between two would have the browser blend the picture's
  // first row with the form. Elements placed before a form is shown are laid
  // out again at its fit. At a whole ratio above 1, an edge that falls within
  // a CSS pixel is reached by a translation from the whole pixel before it:
  // WebKitGTK 2.54 blends a layer placed a third of a CSS pixel in (a whole
  // device pixel at ratio 3) with its neighbours, and not one translated
  // there. (At a ratio that is not whole, Chromium blends one translated.)
  layOut(element) {
    const r = element.rcLogical;
    const edge = (logical) => Math.round(logical * RC.fit * RC.ratio) / RC.ratio;
    const left = edge(r.left);
    const top = edge(r.top);
    const translated = Number.isInteger(RC.ratio) && RC.ratio > 1;
    const x = translated ? left - Math.floor(left) : 0;
    const y = translated ? top - Math.floor(top) : 0;
    Object.assign(element.style, {
      left: left - x + 'px',
      top: top - y + 'px',
      width: edge(r.left + r.width) - left + 'px',
      height: edge(r.top + r.height) - top + 'px',
      transform: x || y ? `translate(${x}px, ${y}px)` : '',
    });
  },

  // Whether it laid the elements out anew. Reading the viewport's width has
  // the browser lay the page out first: done as a form is shown, not for each element.
  refit() {
    const viewport = document.documentElement.clientWidth;
    const fit = RC.widest > 0 && viewport > 0 ? Math.min(1, viewport / RC.widest) : 1;
    if (fit === RC.fit && RC.ratio === (window.devicePixelRatio || 1)) return false;
    RC.fit = fit;
    RC.ratio = window.devicePixelRatio || 1;
    for (const element of RC.placed) RC.layOut(element);
    return true;
  },

  // Lays an element out at its logical geometry times the fit; a form that
  // `fits` sets the width the viewport must hold (the fit follows when it is shown).
  place(element, left, top, width, height, fits) {
    element.rcLogical = { left, top, width, height };
    RC.placed.push(element);
    if (fits) RC.widest = Math.max(RC.widest, width);
    if (!RC.ratio) RC.ratio = window.devicePixelRatio || 1;
    RC.layOut(element);
  },

  // A rotation, a resized window and a pinch resize the visual viewport (where
  // the browser has none, the window); a zoom or another screen changes the
  // media query on the ratio. Each picture is painted again at the new scale.
  rescale() {
    RC.refit();
    RC.windows.forEach((entry, id) => {
      if (entry.canvas) RC.schedulePaint(id);
    });
  },

  watchRatio() {
    matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)')
      .addEventListener('change', () => {
        RC.watchRatio();
        RC.rescale();
      }, { once: true });
  },

  // Device pixels a logical pixel covers now: the ratio times the pinch zoom
  // times the fit.
  deviceScale() {
    const pinch = window.visualViewport ? window.visualViewport.scale : 1;
    return (window.devicePixelRatio || 1) * pinch * RC.fit;
  },

  // One paint a frame, however many changes came before it.
  schedulePaint(id) {
    if (RC.dirty.has(id)) return;
    RC.dirty.add(id);
    if (RC.dirty.size > 1) return;
    requestAnimationFrame(() => {
      const dirty = RC.dirty;
      RC.dirty = new Set();
      for (const w of dirty) RC.tell(w, _rc_paint);
    });
  },

  // Shows `pixels` (RGBA rows, `width` x `height`) on the picture area's
  // canvas, one for each device pixel at `scale` device pixels a logical pixel
  // (without the fit's share, a CSS pixel). The canvas covers the area's
  // device box, its edges at the nearest device pixels, and no more: pixels
  // that reach past it (their size rounds up) are cut there, and the canvas is
  // moved by a fraction of a CSS pixel onto the device pixel grid, so that the
  // browser shows each pixel as it is.
  present(id, pixels, width, height, logicalScale) {
    const { element: area, canvas } = RC.windows.get(id);
    const box = area.getBoundingClientRect();
    const scale = logicalScale / RC.fit;
    const left = Math.round(box.left * scale);
    const top = Math.round(box.top * scale);
    const shownWidth = Math.min(width, Math.round(box.right * scale) - left);
    const shownHeight = Math.min(height, Math.round(box.bottom * scale) - top);
    if (canvas.width !== shownWidth || canvas.height !== shownHeight) {
      canvas.width = shownWidth;
      canvas.height = shownHeight;
    }
    // A box already on the grid but for the layout's rounding is not moved: a
    // transform of a millionth of a pixel still has Firefox round it anew.
    const shift = (x, y) => (Math.abs(x * scale) < 0.01 && Math.abs(y * scale) < 0.01
      ? 'none' : 'translate(' + x + 'px, ' + y + 'px)');
    // Set only when it changes: a new style would have the next paint lay the page out again.
    const style = {
      width: shownWidth / scale + 'px',
      height: shownHeight / scale + 'px',
      transform: shift(left / scale - box.left, top / scale - box.top),
    };
    for (const key in style) if (canvas.style[key] !== style[key]) canvas.style[key] = style[key];
    canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
  },

  // The canvas that lies on the picture's to show what goes over it (the
  // marker, the list of keys), made when first needed, of the picture's size
  // and place; its context.
  overlay(id) {
    const entry = RC.windows.get(id);
    if (!entry.marker) {
      entry.marker = document.createElement('canvas');
      entry.marker.className = 'rc-marker';
      entry.marker.setAttribute('aria-hidden', 'true');
      entry.element.appendChild(entry.marker);
    }
    const canvas = entry.canvas;
    const marker = entry.marker;
    if (marker.width !== canvas.width || marker.height !== canvas.height) {
      marker.width = canvas.width;
      marker.height = canvas.height;
    }
    for (const key of ['width', 'height', 'transform'])
      if (marker.style[key] !== canvas.style[key]) marker.style[key] = canvas.style[key];
    return marker.getContext('2d');
  },

  // What lies over the picture (the marker, the list of keys), drawn by the
  // program: its pixels (RGBA rows of the picture's size) within `regions`
  // ([left, top, right, bottom] device pixels), in place of what was there.
  showOverlay(id, pixels, width, height, regions) {
    const entry = RC.windows.get(id);
    if (!regions.length) {
      if (entry.marker) entry.marker.getContext('2d').clearRect(0, 0, entry.marker.width, entry.marker.height);
      return;
    }
    const g = RC.overlay(id);
    g.clearRect(0, 0, g.canvas.width, g.canvas.height);
    const image = new ImageData(pixels, width, height);
    // (No destructuring in a for-of head: emscripten's script optimizer loses it.)
    regions.forEach(([left, top, right, bottom]) => g.putImageData(image, 0, 0, left, top, right - left, bottom - top));
  },

  // Renders `text` in the page's sans-serif font of `size` device pixels onto
  // a scratch canvas of its character cells and keeps how much each pixel is
  // covered; returns the cells' width and height. Where the browser lacks a
  // feature, what it has instead: a page canvas for an offscreen one, the
  // glyphs' own extent for the font's.
  renderCoverage(text, size) {
    const font = size + 'px sans-serif';
    const context = () => (typeof OffscreenCanvas === 'function'
      ? new OffscreenCanvas(1, 1) : document.createElement('canvas'))
      .getContext('2d', { willReadFrequently: true });
    RC.measure = RC.measure || context();
    RC.glyphs = RC.glyphs || context();
    RC.measure.font = font;
    const metrics = RC.measure.measureText(text);
    const extent = (fontwide, share, own) => (typeof fontwide === 'number' ? fontwide
      : typeof own() === 'number' ? own() : size * share);
    let probed = null;  // measured only where the font's extent is missing
    const probe = () => (probed = probed || RC.measure.measureText('Mgjp|'));
    const ascent = Math.ceil(extent(metrics.fontBoundingBoxAscent, 0.95,
                                    () => probe().actualBoundingBoxAscent));
    const width = Math.max(0, Math.ceil(metrics.width));
    const height = Math.max(0, ascent + Math.ceil(extent(metrics.fontBoundingBoxDescent, 0.25,
                                                         () => probe().actualBoundingBoxDescent)));
    RC.coverage = new Uint8Array(width * height);
    if (width > 0 && height > 0) {
      const glyphs = RC.glyphs;
      const canvas = glyphs.canvas;
      if (canvas.width < width || canvas.height < height) {
        canvas.width = Math.max(canvas.width, width);
        canvas.height = Math.max(canvas.height, height);
      } else {
        glyphs.clearRect(0, 0, width, height);
      }
      glyphs.font = font;
      glyphs.fillStyle = '#000';
      glyphs.fillText(text, 0, ascent);
      const rgba = glyphs.getImageData(0, 0, width, height).data;
      for (let i = 0; i < width * height; ++i) RC.coverage[i] = rgba[i * 4 + 3];
    }
    return [width, height];
  },
});
