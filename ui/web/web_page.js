// The page's own script: the form and its picture area as elements, the fit
// and the device pixel ratio, the picture on its canvas, what the browser
// tells of a person's input, ARIA and the live region, the error reports, the
// glyphs of the label. Its state is this one object, made here, before the
// program starts; C++ reaches it through web_library.js, and it reaches C++
// through the program's exported rc_* functions, one for each thing the
// browser tells. A window of the program is known here by its id, the
// number C++ gives it (its address), and each element carries that id.
/* exported RC */
const RC = {
  // Window id -> its element; a picture area's also has its canvas.
  windows: new Map(),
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
  // Reports waiting for the open one to close.
  reports: [],
  // The live regions beside the form (see liveRegions), once a chart is exposed.
  outerLive: null,
  // The number of the slider's value at its last point (see value).
  valueNumber: 1000,
  // The form's first control that takes the focus, once a form is shown.
  firstControl: null,
  // How long after the load the first control takes the focus: long enough
  // for a screen reader to have taken in the loaded page (see focusOnceLoaded).
  focusDelayMs: 500,
  // The page's audio context, made at the first sound (a key press starts it),
  // and the sound playing: its window, its source and when it started.
  audio: null,
  sound: null,
  // Whether the program has begun: install is its first call to the page.
  installed: false,

  // Once, when the program starts: the watchers of the fit and the ratio, the
  // keyboard's use (the focus ring shows from then on), and the browser's
  // language read after the first frame (reading it costs the page tens of
  // milliseconds the first time; nothing formats a number before).
  install() {
    RC.installed = true;
    RC.watchRatio();
    (window.visualViewport || window).addEventListener('resize', () => RC.rescale());
    document.addEventListener('keydown', () => document.body.classList.add('rc-keyboard'),
                              { capture: true });
    RC.warmAudioAtTheNextGesture();
    requestAnimationFrame(() => setTimeout(() => _rc_read_locale()));
  },

  // Runs `body`; an error it throws is written to `error` (UTF-8, `size`
  // bytes) for C++ to raise, and the call returns 1. Otherwise 0.
  guard(body, error, size) {
    try {
      body();
      return 0;
    } catch (e) {
      stringToUTF8(String((e && e.message) || e || 'unknown error'), error, size);
      return 1;
    }
  },

  // Calls the program about a window, unless the window is gone (an event
  // queued before it went).
  tell(id, call) {
    if (RC.windows.has(id)) call(id);
  },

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

  // A form: a region of the page in the platform's window colour, hidden until
  // shown. Its caption is the page's title (set only when it differs: setting
  // it tells the browser, a few tenths of a millisecond at start).
  createForm(id, caption, width, height) {
    if (document.title !== caption) document.title = caption;
    const form = document.createElement('div');
    form.className = 'rc-form';
    form.hidden = true;
    form.rcWindow = id;
    // Its caption, as its title bar has it, for screen readers alone: where
    // they stand as the page loads, so that the control given the focus after
    // the load is news to them (see focusOnceLoaded).
    const heading = document.createElement('h1');
    heading.className = 'rc-unseen';
    heading.textContent = caption;
    form.appendChild(heading);
    RC.place(form, 0, 0, width, height, true);
    document.body.appendChild(form);
    RC.windows.set(id, { element: form });
  },

  // Shown, a form takes the fit of the viewport, whose width is read with the
  // form in the page (the one layout of the start rather than one more before
  // the form is built), and gives its first control that takes the keyboard
  // focus the focus, as a desktop window does when it is activated.
  show(id) {
    const shown = RC.windows.get(id).element;
    shown.hidden = false;
    RC.refit();
    const first = shown.querySelector('[tabindex]');
    if (!first) return;
    RC.firstControl = first;
    RC.focusOnceLoaded(first);
  },

  // Screen readers (Orca, in Chromium) say nothing of a focus given while the
  // page loads, nor of one given again within the page later: the control is
  // focused once the page has loaded and they have said so. Until then a key
  // is the control's all the same: it takes the focus and the key.
  focusOnceLoaded(control) {
    const early = (e) => {
      if (document.activeElement !== document.body && document.activeElement !== null) return;
      e.preventDefault();
      e.stopPropagation();
      control.focus({ preventScroll: true });
      control.dispatchEvent(new KeyboardEvent(e.type, {
        key: e.key, code: e.code, repeat: e.repeat, shiftKey: e.shiftKey, ctrlKey: e.ctrlKey,
        altKey: e.altKey, metaKey: e.metaKey, bubbles: true, cancelable: true,
      }));
    };
    document.addEventListener('keydown', early, true);
    const focus = () => {
      document.removeEventListener('keydown', early, true);
      if (document.activeElement === document.body || document.activeElement === null)
        control.focus({ preventScroll: true });
    };
    const later = () => setTimeout(focus, RC.focusDelayMs);
    if (document.readyState === 'complete') later();
    else window.addEventListener('load', later, { once: true });
  },

  remove(id) {
    if (RC.sound && RC.sound.id === id) RC.stopSound();
    const gone = RC.windows.get(id);
    if (gone) gone.element.remove();
    RC.windows.delete(id);
    RC.dirty.delete(id);
  },

  // The picture area: a canvas of the device size its picture has, sized in
  // CSS pixels to the control, its focus ring (once the keyboard has been used
  // in the page) `ring` CSS pixels wide, `gap` from it. A canvas whose context
  // the browser restores after losing it is painted again from the picture.
  createImage(id, parent, left, top, width, height, focusable, ring, gap) {
    const image = document.createElement('div');
    image.className = 'rc-image';
    image.rcWindow = id;
    image.style.setProperty('--rc-ring', ring + 'px');
    image.style.setProperty('--rc-ring-gap', gap + 'px');
    RC.place(image, left, top, width, height, false);
    const canvas = document.createElement('canvas');
    canvas.setAttribute('aria-hidden', 'true');
    canvas.width = 0;
    canvas.height = 0;
    image.appendChild(canvas);
    if (focusable) image.tabIndex = 0;
    RC.windows.get(parent).element.appendChild(image);
    RC.windows.set(id, { element: image, canvas });
    RC.listen(image, id);
    canvas.addEventListener('contextrestored', () => RC.tell(id, _rc_paint));
  },

  // What the browser tells of the picture area, each to its entry point: a
  // pointer's place in logical pixels from the area's top-left corner, buttons
  // as the DOM numbers them (0 the primary), keys by their DOM names. Mouse
  // presses come from mousedown, whose detail counts the clicks; touch and pen
  // from pointerdown, a tap soon after another and near it counting as the
  // second press of a double-click, as on the desktop. The capture keeps the
  // release coming when it is outside; a gesture the browser takes over (a pan,
  // a pinch) cancels the press. A mouse press leaves the keyboard focus where
  // it was, as on the desktop. A click with no pointer is a screen reader's (or
  // a script's) press. A key the program takes keeps the browser's own use of it.
  listen(image, id) {
    const at = (e) => {
      const r = image.getBoundingClientRect();
      return [(e.clientX - r.left) / RC.fit, (e.clientY - r.top) / RC.fit];
    };
    const down = (e, count) => RC.tell(id, (w) => _rc_pointer_down(w, e.button, ...at(e), count));
    const up = (e) => RC.tell(id, (w) => _rc_pointer_up(w, e.button, ...at(e)));
    let lastTap = null;
    const tapCount = (e) => {
      const second = lastTap && lastTap.count === 1 && e.timeStamp - lastTap.time < 500 &&
        Math.hypot(e.clientX - lastTap.x, e.clientY - lastTap.y) < 32;
      lastTap = { count: second ? 2 : 1, time: e.timeStamp, x: e.clientX, y: e.clientY };
      return lastTap.count;
    };
    image.addEventListener('pointerdown', (e) => {
      image.setPointerCapture(e.pointerId);
      if (e.pointerType === 'mouse') return;
      e.preventDefault();
      down(e, tapCount(e));
    });
    image.addEventListener('pointerup', (e) => {
      if (e.pointerType !== 'mouse') up(e);
    });
    image.addEventListener('pointercancel', () => RC.tell(id, _rc_pointer_cancel));
    image.addEventListener('mousedown', (e) => {
      e.preventDefault();
      down(e, e.detail % 2 === 0 ? 2 : 1);
    });
    image.addEventListener('mouseup', up);
    image.addEventListener('contextmenu', (e) => e.preventDefault());
    image.addEventListener('click', (e) => {
      if (e.detail === 0) RC.tell(id, _rc_press);
    });
    image.addEventListener('keydown', (e) => RC.tell(id, (w) => {
      if (RC.withText(e.key, (key) => _rc_key_down(w, key, RC.modifiers(e), e.repeat))) e.preventDefault();
    }));
    image.addEventListener('keyup', (e) => RC.tell(id, (w) => {
      RC.withText(e.key, (key) => _rc_key_up(w, key, RC.modifiers(e)));
    }));
    image.addEventListener('focus', () => RC.tell(id, _rc_focus));
    image.addEventListener('blur', () => RC.tell(id, _rc_focus_lost));
  },

  // A key's modifiers as the chart's bits (ui/chart_keys.h): Shift 1, Ctrl 2,
  // Alt 4, Meta 8; where AltGr is down, Ctrl and Alt only chose the character.
  modifiers(e) {
    const altGraph = Boolean(e.getModifierState && e.getModifierState('AltGraph'));
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey && !altGraph ? 2 : 0) | (e.altKey && !altGraph ? 4 : 0) |
      (e.metaKey ? 8 : 0);
  },

  // Calls `call` with `text` as a C string on the stack; returns what it returns.
  withText(text, call) {
    const stack = stackSave();
    try {
      return call(allocateUTF8OnStack(text));
    } finally {
      stackRestore(stack);
    }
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

  // The chart for screen readers: a slider whose role is described as
  // "chart", named, its description (an attribute of its own: a change to a
  // hidden element it named would reach Chromium's tree only with some other
  // change) always what the picture shows, its value the point cursor's point. A slider is a widget that Orca hands the keys to
  // (its focus mode), arrows and letters included; it says each new value at
  // once, cutting the last short. Two live regions say what else happens: one
  // inside the chart says each new chart, which Firefox keeps (a slider's
  // children) and Chromium drops, saying the description's change instead
  // (which Firefox sends only once something reads the description): either
  // way each new chart is said once. The other, beside the form, says what
  // stops the cursor.
  expose(id, name, description, role, noPoint) {
    const image = RC.windows.get(id).element;
    image.setAttribute('role', 'slider');
    image.setAttribute('aria-roledescription', role);
    image.setAttribute('aria-label', name);
    image.setAttribute('aria-description', description);
    image.rcLive = RC.liveRegions(image);
    image.rcNoPoint = noPoint;
    for (const name of ['aria-valuemin', 'aria-valuemax', 'aria-valuenow']) image.setAttribute(name, '0');
    RC.value(image, '');
    if (!RC.outerLive) RC.outerLive = RC.liveRegions(document.body);
  },

  // Two polite live regions in `parent`, used in turn: a text the same as the
  // last is then new to the region. Every other text ends in a no-break space,
  // which Orca strips, since Orca drops a text the same as the last it queued.
  liveRegions(parent) {
    const regions = [0, 1].map(() => {
      const region = document.createElement('div');
      region.className = 'rc-unseen rc-live';
      region.setAttribute('aria-live', 'polite');
      parent.appendChild(region);
      return region;
    });
    return { regions, next: 0 };
  },

  // Says `text` through `live`; every other region falls silent. Each region
  // keeps one text node whose text changes: a new node would also tell Orca of
  // a new child, which it says a second time.
  say(live, text) {
    const write = (region, words) => {
      if (!region.firstChild) region.appendChild(document.createTextNode(''));
      if (region.firstChild.data !== words) region.firstChild.data = words;
    };
    document.querySelectorAll('.rc-live').forEach((region) => write(region, ''));
    write(live.regions[live.next], live.next ? text + '\u00a0' : text);
    live.next = 1 - live.next;
  },

  // The slider's value: a point said as `text`, or none. Its number is one
  // more at each point (never the point's own: Orca says a value only when
  // its number changes, and the same point can be said twice), its minimum
  // and maximum the same (so that no percentage is made of it), and never 1
  // to 100 (which Orca would say as a percentage too). With none it never
  // changes, so that a new chart (which puts the cursor away) has screen
  // readers say no value: Firefox would have Orca read the description for
  // it, and say the new chart twice.
  value(image, text) {
    const values = { 'aria-valuetext': text || image.rcNoPoint };
    if (text) {
      RC.valueNumber += 1;
      for (const name of ['aria-valuemin', 'aria-valuemax', 'aria-valuenow']) values[name] = String(RC.valueNumber);
    }
    for (const name in values)
      if (image.getAttribute(name) !== values[name]) image.setAttribute(name, values[name]);
  },

  // The point cursor on a point, said as `said`, or put away (""): the
  // slider's value, said as it changes.
  point(id, said) {
    RC.value(RC.windows.get(id).element, said);
  },

  // A note (an end, a fault, a setting, the list of keys), said beside the form.
  note(id, said) {
    if (RC.windows.has(id)) RC.say(RC.outerLive, said);
  },

  // A new chart: the description always what it shows, and said once. With
  // the focus on the chart it is said inside the chart, which Firefox keeps
  // and Chromium drops, saying the description's change instead; with the
  // focus elsewhere (a click), beside the form, since neither says a change
  // of a chart that screen readers do not stand on. What is said is the chart
  // alone; the description keeps the hint while it is due (the focus
  // elsewhere). The cursor is put away with the last chart.
  describe(id, description, said) {
    const image = RC.windows.get(id).element;
    image.setAttribute('aria-description', description);
    RC.say(document.activeElement === image ? image.rcLive : RC.outerLive, said);
    RC.value(image, '');
  },

  // The description now, with nothing said: screen readers read it when the
  // focus comes back (the change is not theirs to hear while it is elsewhere).
  setDescription(id, description) {
    const image = RC.windows.get(id).element;
    if (image.getAttribute('aria-description') !== description) image.setAttribute('aria-description', description);
  },

  // The audio context made (or resumed) at a person's key or press, which
  // browsers require to start one: ahead of the first sound, which would
  // otherwise wait for the output to open (a fifth of a second in Chromium).
  warmAudioAtTheNextGesture() {
    const warm = () => {
      document.removeEventListener('keydown', warm, true);
      document.removeEventListener('pointerdown', warm, true);
      RC.soundRate();
      if (RC.audio && RC.audio.state === 'suspended') RC.audio.resume().catch(() => {});
    };
    document.addEventListener('keydown', warm, true);
    document.addEventListener('pointerdown', warm, true);
  },

  // The audio context's rate, making it if it is not there yet; 0 without one.
  soundRate() {
    try {
      if (!RC.audio) {
        RC.audio = new AudioContext();
        // Its output failed (Chromium's, when the sound server goes away).
        RC.audio.addEventListener('error', () => RC.soundFailed());
      }
      return RC.audio.sampleRate;
    } catch {
      return 0;
    }
  },

  // Plays `samples` at `rate` and tells the program, each frame, how far it
  // has come and when, and then that it ended. Whether it started. A context
  // that cannot start or resume (Firefox's with no sound server, Chromium's
  // after its error) keeps its time still, and the program takes its sound
  // for lost.
  play(id, samples, rate) {
    RC.stopSound();
    try {
      const audio = RC.audio;
      if (audio.state !== 'running') audio.resume().catch(() => {});
      const buffer = audio.createBuffer(1, samples.length, rate);
      buffer.copyToChannel(samples, 0);
      const source = audio.createBufferSource();
      source.buffer = buffer;
      source.connect(audio.destination);
      const sound = { id, source, start: audio.currentTime, rate };
      source.onended = () => {
        if (RC.sound !== sound) return;
        RC.sound = null;
        RC.tell(id, (w) => _rc_sound_ended(w, 0));
      };
      source.start();
      RC.sound = sound;
      const progress = () => {
        if (RC.sound !== sound) return;
        RC.tell(id, (w) => _rc_sound_played(w, Math.max(0, audio.currentTime - sound.start) * rate,
                                            performance.now()));
        requestAnimationFrame(progress);
      };
      requestAnimationFrame(progress);
      return true;
    } catch {
      return false;
    }
  },

  stopSound() {
    const sound = RC.sound;
    RC.sound = null;
    if (sound) sound.source.stop();
  },

  // The sound playing lost its output: stopped, so that it cannot come later,
  // and the program told.
  soundFailed() {
    const sound = RC.sound;
    if (!sound) return;
    RC.stopSound();
    RC.tell(sound.id, (w) => _rc_sound_ended(w, 1));
  },

  // Modal: the page behind it takes no presses while it is open. An alert
  // dialog, named by its title and described by its text, that takes the
  // focus itself: screen readers read it as it opens (Orca said only "OK push
  // button" when the button had the focus). A report that comes while one is
  // open waits for it to close.
  report(title, message, button) {
    const dialog = document.getElementById('rc-error') || RC.reportDialog();
    if (dialog.open) {
      RC.reports.push({ title, message, button });
      return;
    }
    dialog.querySelector('h1').textContent = title;
    dialog.setAttribute('aria-label', title);
    dialog.querySelector('p').textContent = message;
    dialog.querySelector('button').textContent = button;
    dialog.showModal();
    dialog.focus();
  },

  reportDialog() {
    const dialog = document.createElement('dialog');
    dialog.id = 'rc-error';
    dialog.setAttribute('role', 'alertdialog');
    dialog.tabIndex = -1;
    // Named by an attribute of its own rather than by its heading: Firefox
    // may tell the focus on a new dialog before the heading's text, and
    // Orca 48 then reads the report without its title.
    dialog.setAttribute('aria-describedby', 'rc-error-text');
    dialog.innerHTML = '<h1 id="rc-error-title"></h1><p id="rc-error-text"></p>' +
      '<form method="dialog"><button></button></form>';
    document.body.appendChild(dialog);
    // It has the focus itself, so that screen readers read it as it opens;
    // Return and Space close it there, as on its OK button, once released:
    // Orca 48 takes a key pressed while a dialog has its focus as a sign to
    // look for the focus anew, and finding it already back on the chart, says
    // nothing of it.
    // A release whose press came before the dialog (the key that opened it)
    // closes nothing.
    const closing = (e) => e.target === dialog && (e.key === 'Enter' || e.key === ' ');
    let pressed = '';
    dialog.addEventListener('keydown', (e) => {
      if (!closing(e)) return;
      e.preventDefault();
      pressed = e.key;
    });
    dialog.addEventListener('keyup', (e) => {
      if (!closing(e) || e.key !== pressed) return;
      e.preventDefault();
      pressed = '';
      dialog.close();
    });
    // The last one closed, the focus comes back to the form's control, as on
    // the desktop, also when the report opened before that control had it.
    dialog.addEventListener('close', () => {
      const next = RC.reports.shift();
      if (next) return RC.report(next.title, next.message, next.button);
      const at = document.activeElement;
      if (RC.firstControl && (!at || at === document.body || dialog.contains(at)))
        RC.firstControl.focus({ preventScroll: true });
    });
    return dialog;
  },

  reportOpen() {
    const dialog = document.getElementById('rc-error');
    return Boolean(dialog && dialog.open);
  },

  // The languages the person prefers, best first, comma-separated.
  languages() {
    const list = navigator.languages && navigator.languages.length ? navigator.languages
      : [navigator.language || ''];
    return list.join(',');
  },

  // The first character of the decimal separator of the browser's language;
  // "" for none, as for a language that Intl does not know ("C", "POSIX",
  // none) or a browser without Intl.
  decimalSeparator() {
    try {
      const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
      const decimal = parts.find((p) => p.type === 'decimal');
      return decimal ? Array.from(decimal.value)[0] || '' : '';
    } catch {
      return '';
    }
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
};
