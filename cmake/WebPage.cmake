# The program as one self-contained web page: the WebAssembly and its script
# inlined into our own HTML shell, for browsers only. (MINIFY_HTML would run
# htmlmin, which emscripten 3.1.6 calls wrongly.) The page's script: start.js
# decodes and compiles the WebAssembly, web_page.js makes the script's one
# object, both before the runtime; web_library.js holds the functions C++ calls.
set(RANDOMCHART_WEB_SHELL ${PROJECT_SOURCE_DIR}/ui/web/shell.html)
set(RANDOMCHART_WEB_PRE_JS ${PROJECT_SOURCE_DIR}/ui/web/start.js
  ${PROJECT_SOURCE_DIR}/ui/web/web_page.js)
set(RANDOMCHART_WEB_LIBRARY ${PROJECT_SOURCE_DIR}/ui/web/web_library.js)

function(randomchart_make_page target)
  set_target_properties(${target} PROPERTIES SUFFIX .html)
  target_link_options(${target} PRIVATE
    -sSINGLE_FILE=1 -sENVIRONMENT=web -sMINIFY_HTML=0 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0
    "--shell-file=${RANDOMCHART_WEB_SHELL}" "--js-library=${RANDOMCHART_WEB_LIBRARY}")
  foreach(script IN LISTS RANDOMCHART_WEB_PRE_JS)
    target_link_options(${target} PRIVATE "--pre-js=${script}")
  endforeach()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${RANDOMCHART_WEB_SHELL}
    ${RANDOMCHART_WEB_PRE_JS} ${RANDOMCHART_WEB_LIBRARY})
endfunction()
