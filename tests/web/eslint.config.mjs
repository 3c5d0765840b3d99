// ESLint for the page's script (ui/web/*.js), the scripts that test and
// measure it, and the build's that make part of it; run from the project's root: scripts/check-style.sh.
import js from '@eslint/js';
import globals from 'globals';

// What emscripten's runtime defines beside the page's script, and the program's
// exported entry points.
const emscripten = Object.fromEntries([
  'Module', 'HEAPU8', 'HEAP32', 'UTF8ToString', 'stringToUTF8', 'allocateUTF8OnStack', 'stackSave',
  'stackRestore', 'mergeInto', 'LibraryManager', 'HEAP8',
  '_rc_read_locale', '_rc_pointer_down', '_rc_tap_down', '_rc_pointer_up', '_rc_pointer_cancel', '_rc_key_down',
  '_rc_key_up', '_rc_press', '_rc_focus', '_rc_focus_lost', '_rc_braille_caret', '_rc_copied', '_rc_paint', '_rc_sound_played', '_rc_sound_ended', 'HEAPF32',
  // The test page's own.
  '_rc_test_fail_next_bitmaps', '_rc_test_draw_rows', '_rc_test_report',
].map((name) => [name, 'readonly']));

export default [
  js.configs.recommended,
  {
    files: ['ui/web/**/*.js'],
    languageOptions: { ecmaVersion: 2022, sourceType: 'script', globals: { ...globals.browser, ...emscripten } },
  },
  // The functions C++ calls, and the page's object by concern, over the one
  // object that web_page.js makes; the start, which makes the Module that the
  // minimal runtime takes.
  {
    files: ['ui/web/web_library.js', 'ui/web/web_layout.js', 'ui/web/web_input.js',
            'ui/web/web_accessibility.js', 'ui/web/web_sound.js', 'ui/web/web_clipboard.js'],
    languageOptions: { globals: { RC: 'readonly' } },
  },
  { files: ['ui/web/start.js'], languageOptions: { globals: { RC: 'readonly', Module: 'writable' } } },
  // The tests and benchmarks: Node.js modules, with functions they run in the
  // page (where the page's object is); the build's own scripts.
  {
    files: ['tests/web/**/*.mjs', 'bench/web/**/*.mjs'],
    languageOptions: { ecmaVersion: 2022, sourceType: 'module',
                       globals: { ...globals.node, ...globals.browser, ...emscripten, RC: 'readonly' } },
  },
  { files: ['cmake/**/*.mjs'], languageOptions: { ecmaVersion: 2022, sourceType: 'module', globals: globals.node } },
];
