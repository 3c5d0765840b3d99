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
});
