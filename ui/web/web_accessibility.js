// The chart for screen readers: ARIA on the picture area and the live
// regions beside the form. Part of the page's one object, RC (web_page.js).
Object.assign(RC, {
  // The live regions beside the form (see liveRegions), once a chart is exposed.
  outerLive: null,
  // The number of the slider's value at its last point (see value).
  valueNumber: 1000,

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
    const image = RC.windows.get(id).element;
    RC.value(image, said);
    if (said && image.rcBraille && document.activeElement === image.rcBraille.field) RC.say(RC.outerLive, said);
  },

  // The chart as a line of braille cells (null: none), its caret on `caret`:
  // a read-only text field under an application role, which screen readers
  // put on a braille display with its caret, and keep their keys from (their
  // focus mode). It takes the focus from the picture area while it shows,
  // and gives it back as it goes; the chart's keys work on it as on the
  // area, and are its only keys. A caret the screen reader moves (a routing
  // key) is told to the program; one the program put is not. Turned off, it
  // is hidden, not removed: Firefox would move its caret to the form, and
  // Orca its focus with it. While it has
  // the focus the points are said beside the form: the slider that says
  // them is not where screen readers are.
  braille(id, cells, caret, name) {
    const image = RC.windows.get(id).element;
    let line = image.rcBraille;
    if (cells === null) {
      if (!line || line.box.hidden) return;
      if (document.activeElement === line.field) image.focus();
      // The field's caret would stay the document's, and Chromium would move
      // it to the next text that changes (the note said beside the form), and
      // Orca its focus with it, off the chart.
      const selection = document.getSelection();
      if (selection) selection.removeAllRanges();
      line.box.hidden = true;
      line.field.value = '';
      return;
    }
    if (!line) line = RC.brailleLine(image, id, name);
    line.box.hidden = false;
    if (line.field.value !== cells) line.field.value = cells;
    line.caret = caret;
    if (document.activeElement === image) line.field.focus();
    if (line.field.selectionStart !== caret || line.field.selectionEnd !== caret) line.field.setSelectionRange(caret, caret);
  },

  brailleLine(image, id, name) {
    const box = document.createElement('div');
    box.setAttribute('role', 'application');
    box.className = 'rc-unseen';
    const field = document.createElement('input');
    field.type = 'text';
    field.readOnly = true;
    field.tabIndex = -1;
    field.setAttribute('aria-label', name);
    box.appendChild(field);
    image.parentNode.insertBefore(box, image.nextSibling);
    const line = { box, field, caret: 0 };
    image.rcBraille = line;
    RC.listenKeys(field, id);
    field.addEventListener('blur', (e) => {
      if (!RC.ownFocus(image, e.relatedTarget)) RC.tell(id, _rc_focus_lost);
    });
    field.addEventListener('focus', (e) => {
      if (!RC.ownFocus(image, e.relatedTarget)) RC.tell(id, _rc_focus);
    });
    const moved = () => {
      if (line.box.hidden || document.activeElement !== field) return;
      const at = field.selectionStart;
      if (at === null || at === line.caret) return;
      line.caret = at;
      RC.tell(id, (w) => _rc_braille_caret(w, at));
    };
    field.addEventListener('selectionchange', moved);
    document.addEventListener('selectionchange', moved);
    return line;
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
});
