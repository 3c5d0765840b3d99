# The program as one self-contained web page: our own HTML shell with the
# program's script and its WebAssembly inlined (make_page.py), for browsers only.
# The script: start.js decodes, inflates and compiles the WebAssembly, which
# emscripten's minimal runtime then instantiates and starts, and web_page.js
# makes the script's one object, which decimal_separators.js (made at build
# time) and the other web_*.js add to by concern,
# all before the runtime; web_library.js holds the functions C++ calls.
find_package(Python3 REQUIRED COMPONENTS Interpreter)  # emscripten's own tools need it too
set(RANDOMCHART_WEB_SHELL ${PROJECT_SOURCE_DIR}/ui/web/shell.html)
set(RANDOMCHART_WEB_PRE_JS ${PROJECT_SOURCE_DIR}/ui/web/start.js)
list(APPEND RANDOMCHART_WEB_PRE_JS ${PROJECT_SOURCE_DIR}/ui/web/web_page.js)
# The decimal separator of each language the page speaks, from the building
# Node.js's ICU: the page reads its own there rather than ask Intl on its
# first click.
find_program(NODE_JS node REQUIRED)
file(STRINGS ${PROJECT_SOURCE_DIR}/po/LINGUAS RANDOMCHART_PAGE_LANGUAGES)
string(REGEX REPLACE "[ \t]+" ";" RANDOMCHART_PAGE_LANGUAGES "en ${RANDOMCHART_PAGE_LANGUAGES}")
set(RANDOMCHART_DECIMAL_SEPARATORS ${CMAKE_BINARY_DIR}/decimal_separators.js)
add_custom_command(OUTPUT ${RANDOMCHART_DECIMAL_SEPARATORS}
  COMMAND ${NODE_JS} ${PROJECT_SOURCE_DIR}/cmake/make_decimal_separators.mjs
          ${RANDOMCHART_DECIMAL_SEPARATORS} ${RANDOMCHART_PAGE_LANGUAGES}
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/make_decimal_separators.mjs ${PROJECT_SOURCE_DIR}/po/LINGUAS
  COMMENT "The page's table of decimal separators"
  VERBATIM)
add_custom_target(decimal_separators DEPENDS ${RANDOMCHART_DECIMAL_SEPARATORS})
list(APPEND RANDOMCHART_WEB_PRE_JS ${RANDOMCHART_DECIMAL_SEPARATORS})
foreach(part web_layout web_input web_accessibility web_sound web_clipboard)
  list(APPEND RANDOMCHART_WEB_PRE_JS ${PROJECT_SOURCE_DIR}/ui/web/${part}.js)
endforeach()
set(RANDOMCHART_WEB_LIBRARY ${PROJECT_SOURCE_DIR}/ui/web/web_library.js)

# Links `target` as a script and its WebAssembly, then makes PAGE of them.
function(randomchart_make_page target)
  set_target_properties(${target} PROPERTIES SUFFIX .js)
  add_dependencies(${target} decimal_separators)
  # -Oz: binaryen's passes at link time for size; the code stays compiled for speed.
  # The browser compiles each function of the WebAssembly when it first runs, so
  # what start-up runs is start-up's cost: emmalloc is a few small functions where
  # dlmalloc is two large ones (7.5 KB of the 43 KB run before the form shows).
  # The minimal runtime: a third of the script, run in a tenth of the functions,
  # it takes the module that start.js compiles (Module.wasm, the promise of a
  # compiled module: as MINIMAL_RUNTIME_STREAMING_WASM_COMPILATION has it, with
  # make_page.py's wait for the promise) and runs main once it is instantiated;
  # the exports are the script's globals (_rc_paint, HEAP8...), not Module's.
  # Without what the page does not use: TextDecoder's fallback and longjmp.
  target_link_options(${target} PRIVATE
    -Oz -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0 -sMALLOC=emmalloc
    -sMINIMAL_RUNTIME=1 -sMINIMAL_RUNTIME_STREAMING_WASM_COMPILATION=1
    -sTEXTDECODER=2 -sSUPPORT_LONGJMP=0
    "--js-library=${RANDOMCHART_WEB_LIBRARY}")
  foreach(script IN LISTS RANDOMCHART_WEB_PRE_JS)
    target_link_options(${target} PRIVATE "--pre-js=${script}")
  endforeach()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${RANDOMCHART_WEB_PRE_JS}
    ${RANDOMCHART_WEB_LIBRARY})
  set(base $<TARGET_FILE_DIR:${target}>/$<TARGET_FILE_BASE_NAME:${target}>)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/cmake/make_page.py
            ${RANDOMCHART_WEB_SHELL} ${base}.js ${base}.wasm ${base}.html
    COMMENT "The page ${target}.html"
    VERBATIM)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${RANDOMCHART_WEB_SHELL}
    ${PROJECT_SOURCE_DIR}/cmake/make_page.py)
endfunction()
