// The functions of the page's script that C++ calls (declared in
// web_library.h), each a typed call into the one object of web_page.js.
// Emscripten links them into the page as a JavaScript library.
mergeInto(LibraryManager.library, {
  rc_page_install: function () {
    RC.install();
  },

  rc_page_device_scale: function () {
    return RC.deviceScale();
  },

  rc_page_create_form: function (id, caption, width, height) {
    RC.createForm(id, UTF8ToString(caption), width, height);
  },

  // Its keys reach C++ as text on the stack (RC.withText), which the minimal
  // runtime brings only when a function asks for it.
  rc_page_create_image__deps: ['$allocateUTF8OnStack'],
  rc_page_create_image: function (id, parent, left, top, width, height, focusable, ring, gap) {
    RC.createImage(id, parent, left, top, width, height, focusable !== 0, ring, gap);
  },

  rc_page_show: function (id) {
    RC.show(id);
  },

  rc_page_remove: function (id) {
    RC.remove(id);
  },

  rc_page_schedule_paint: function (id) {
    RC.schedulePaint(id);
  },

  rc_page_present: function (id, pixels, width, height, scale, error, size) {
    const data = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    return RC.guard(() => RC.present(id, data, width, height, scale), error, size);
  },

  rc_page_overlay: function (id, pixels, width, height, regions, count, error, size) {
    const data = pixels ? new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4) : null;
    const edges = Array.from(HEAP32.subarray(regions >> 2, (regions >> 2) + 4 * count));
    const boxes = Array.from({ length: count }, (_, i) => edges.slice(4 * i, 4 * i + 4));
    return RC.guard(() => RC.showOverlay(id, data, width, height, boxes), error, size);
  },

  rc_page_expose: function (id, name, description, role, noPoint) {
    RC.expose(id, UTF8ToString(name), UTF8ToString(description), UTF8ToString(role), UTF8ToString(noPoint));
  },

  rc_page_describe: function (id, description, said, error, size) {
    return RC.guard(() => RC.describe(id, UTF8ToString(description), UTF8ToString(said)), error, size);
  },

  rc_page_set_description: function (id, description) {
    RC.setDescription(id, UTF8ToString(description));
  },

  rc_page_point: function (id, said) {
    RC.point(id, UTF8ToString(said));
  },

  rc_page_note: function (id, said) {
    RC.note(id, UTF8ToString(said));
  },

  rc_page_braille: function (id, cells, caret, name) {
    RC.braille(id, cells ? UTF8ToString(cells) : null, caret, UTF8ToString(name));
  },

  rc_page_copy: function (id, text, pixels, width, height) {
    // A copy of the pixels: the PNG is made after this call returns.
    const data = new Uint8ClampedArray(HEAPU8.subarray(pixels, pixels + width * height * 4));
    RC.copy(id, UTF8ToString(text), data, width, height);
  },

  rc_page_sound_rate: function () {
    return RC.soundRate();
  },

  rc_page_play: function (id, frames, count, rate) {
    return RC.play(id, HEAPF32.subarray(frames >> 2, (frames >> 2) + 2 * count), rate) ? 1 : 0;
  },

  rc_page_stop: function () {
    RC.stopSound();
  },

  rc_page_report: function (title, message, button) {
    RC.report(UTF8ToString(title), UTF8ToString(message), UTF8ToString(button));
  },

  rc_page_report_open: function () {
    return RC.reportOpen() ? 1 : 0;
  },

  rc_page_languages: function (out, size) {
    stringToUTF8(RC.languages(), out, size);
  },

  rc_page_set_language: function (language) {
    document.documentElement.lang = UTF8ToString(language);
  },

  rc_page_decimal_separator: function (out, size) {
    stringToUTF8(RC.decimalSeparator(), out, size);
  },

  rc_page_render_coverage: function (text, length, pixels, cell, error, size) {
    return RC.guard(() => {
      const [width, height] = RC.renderCoverage(UTF8ToString(text, length), pixels);
      HEAP32[cell >> 2] = width;
      HEAP32[(cell >> 2) + 1] = height;
    }, error, size);
  },

  rc_page_take_coverage: function (out) {
    HEAPU8.set(RC.coverage, out);
    RC.coverage = null;
  },
});
