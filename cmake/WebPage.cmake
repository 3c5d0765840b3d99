# The program as one self-contained web page: the WebAssembly and its script
# inlined into our own HTML shell, for browsers only. (MINIFY_HTML would run
# htmlmin, which emscripten 3.1.6 calls wrongly.) start.js goes before the
# runtime: it decodes and compiles the WebAssembly.
set(RANDOMCHART_WEB_SHELL ${PROJECT_SOURCE_DIR}/ui/web/shell.html)
set(RANDOMCHART_WEB_START ${PROJECT_SOURCE_DIR}/ui/web/start.js)

function(randomchart_make_page target)
  set_target_properties(${target} PROPERTIES SUFFIX .html)
  target_link_options(${target} PRIVATE
    -sSINGLE_FILE=1 -sENVIRONMENT=web -sMINIFY_HTML=0 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0
    "--shell-file=${RANDOMCHART_WEB_SHELL}" "--pre-js=${RANDOMCHART_WEB_START}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${RANDOMCHART_WEB_SHELL}
    ${RANDOMCHART_WEB_START})
endfunction()
