// What the browser tells of a person's input on the picture area, handed
// to the program's entry points as it comes. Part of the page's one object,
// RC (web_page.js).
Object.assign(RC, {
  // What the browser tells of the picture area, each to its entry point: a
  // pointer's place in logical pixels from the area's top-left corner, buttons
  // as the DOM numbers them (0 the primary), keys by their DOM names. Mouse
  // presses come from mousedown, whose detail counts the clicks; touch and pen
  // from pointerdown, as taps whose time tells a double-tap (ClickRule). The capture keeps the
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
    image.addEventListener('pointerdown', (e) => {
      image.setPointerCapture(e.pointerId);
      if (e.pointerType === 'mouse') return;
      e.preventDefault();
      RC.tell(id, (w) => _rc_tap_down(w, ...at(e), e.timeStamp, 1 / RC.fit));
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
    RC.listenKeys(image, id);
    image.addEventListener('focus', (e) => {
      if (!RC.ownFocus(image, e.relatedTarget)) RC.tell(id, _rc_focus);
    });
    image.addEventListener('blur', (e) => {
      if (!RC.ownFocus(image, e.relatedTarget)) RC.tell(id, _rc_focus_lost);
    });
  },

  // The chart's keys on `element`: the picture area, or its braille line.
  listenKeys(element, id) {
    element.addEventListener('keydown', (e) => RC.tell(id, (w) => {
      if (RC.withText(e.key, (key) => _rc_key_down(w, key, RC.modifiers(e), e.repeat))) e.preventDefault();
    }));
    element.addEventListener('keyup', (e) => RC.tell(id, (w) => {
      RC.withText(e.key, (key) => _rc_key_up(w, key, RC.modifiers(e)));
    }));
  },

  // Whether the focus goes between the picture area and its own braille line:
  // the chart keeps it.
  ownFocus(image, other) {
    return Boolean(other && image.rcBraille && (other === image || other === image.rcBraille.field));
  },

  // A mouse press on a form's own background leaves the keyboard focus where it
  // was, as a desktop window's background does (the browser would take it to
  // the page, and the chart's keys would no longer reach it).
  keepFocus(form) {
    form.addEventListener('mousedown', (e) => {
      if (e.target === form) e.preventDefault();
    });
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
});
