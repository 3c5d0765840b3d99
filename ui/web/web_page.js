// The page's own script: the one object, RC, that holds its state, made
// here before the program starts, with the windows of the program as
// elements (the form, the picture area) and its error reports; the other
// web_*.js files add to it by concern (layout, input, accessibility, sound,
// clipboard). C++ reaches it through web_library.js, and it reaches C++
// through the program's exported rc_* functions, one for each thing the
// browser tells. A window of the program is known here by its id, the
// number C++ gives it (its address), and each element carries that id.
/* exported RC */
const RC = {
  // Window id -> its element; a picture area's also has its canvas.
  windows: new Map(),
  // Reports waiting for the open one to close.
  reports: [],
  // The form's first control that takes the focus, once a form is shown.
  firstControl: null,
  // How long after the load the first control takes the focus: long enough
  // for a screen reader to have taken in the loaded page (see focusOnceLoaded).
  focusDelayMs: 500,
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
    RC.keepFocus(form);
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
  // none) or a browser without Intl. Read from the table made with the page
  // (decimal_separators.js) for a plain language or language-region: asking
  // Intl costs a fresh page 10 to 15 ms, and the first click may wait for it.
  decimalSeparator() {
    const known = RC.knownDecimalSeparator(navigator.language);
    if (known !== undefined) return known;
    try {
      const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
      const decimal = parts.find((p) => p.type === 'decimal');
      return decimal ? Array.from(decimal.value)[0] || '' : '';
    } catch {
      return '';
    }
  },

  // The separator the table has for `tag`: its language-region's, else its
  // language's; undefined for a tag of another form (a script, a variant, an
  // extension) or a language the table does not have, which Intl then reads.
  knownDecimalSeparator(tag) {
    const parts = /^([a-z]{2,3})(?:-([a-z]{2}|[0-9]{3}))?$/i.exec(tag || '');
    if (!parts) return undefined;
    const language = parts[1].toLowerCase();
    const find = (key) => RC.decimalSeparatorTable.find((row) => row[1].includes(' ' + key + ' '));
    const row = (parts[2] && find(language + '-' + parts[2].toUpperCase())) || find(language);
    return row ? row[0] : undefined;
  },
};
