# Carries the stored window layout ("TFORM1") and the main icon ("MAINICON")
# inside a program: Qt's resource system on Linux, a Windows .rc file on Windows,
# the bytes in a generated source file for the web page (which has no icon).
set(RANDOMCHART_LAYOUT ${PROJECT_SOURCE_DIR}/src/unit1.layout)
set(RANDOMCHART_ICON_SIZES 256 128 64 48 32 16)

if(EMSCRIPTEN)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${RANDOMCHART_LAYOUT})
  file(READ ${RANDOMCHART_LAYOUT} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1', " RANDOMCHART_LAYOUT_BYTES "${hex}")
  configure_file(${PROJECT_SOURCE_DIR}/ui/web/embedded_resources.cpp.in
    ${PROJECT_BINARY_DIR}/generated/embedded_resources.cpp @ONLY)
  function(randomchart_add_resources target)
    target_sources(${target} PRIVATE ${PROJECT_BINARY_DIR}/generated/embedded_resources.cpp)
  endfunction()
  return()
endif()

if(WIN32)
  # The version resource and the manifest take their version from project().
  set(RANDOMCHART_GENERATED ${PROJECT_BINARY_DIR}/generated)
  set(RANDOMCHART_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
  configure_file(${PROJECT_SOURCE_DIR}/resources/version.h.in ${RANDOMCHART_GENERATED}/version.h @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/resources/randomchart.manifest.in
    ${RANDOMCHART_GENERATED}/randomchart.manifest @ONLY)
else()
  # The sizes a title bar or task list shows, as raw pixels made from the PNGs at
  # build time: decoding PNG at start-up would load libpng and every image plugin
  # before the first window shows. Launchers take the larger sizes from the
  # installed icon theme.
  set(RANDOMCHART_WINDOW_ICON_SIZES 48 32 16)
  add_executable(icon_pixels ${PROJECT_SOURCE_DIR}/resources/icon_pixels.cpp)
  target_link_libraries(icon_pixels PRIVATE Qt6::Gui)
  set(RANDOMCHART_WINDOW_ICON_PIXELS)
  foreach(size IN LISTS RANDOMCHART_WINDOW_ICON_SIZES)
    set(png ${PROJECT_SOURCE_DIR}/resources/icons/${size}.png)
    set(pixels ${PROJECT_BINARY_DIR}/generated/MAINICON/${size}.rgba)
    # A sanitizer build runs the helper too; Qt's own allocations at exit are no fault of ours.
    add_custom_command(OUTPUT ${pixels}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/generated/MAINICON
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
              $<TARGET_FILE:icon_pixels> ${png} ${pixels}
      DEPENDS icon_pixels ${png}
      COMMENT "Icon pixels ${size}x${size}"
      VERBATIM)
    list(APPEND RANDOMCHART_WINDOW_ICON_PIXELS ${pixels})
  endforeach()
  add_custom_target(randomchart_window_icon DEPENDS ${RANDOMCHART_WINDOW_ICON_PIXELS})
endif()

function(randomchart_add_resources target)
  if(WIN32)
    set(rc ${PROJECT_SOURCE_DIR}/resources/randomchart.rc)
    target_sources(${target} PRIVATE ${rc})
    # windres finds the files the .rc names in its include directories.
    set_property(SOURCE ${rc} APPEND PROPERTY INCLUDE_DIRECTORIES
      ${RANDOMCHART_GENERATED} ${PROJECT_SOURCE_DIR}/resources ${PROJECT_SOURCE_DIR}/src)
    set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS ${RANDOMCHART_LAYOUT}
      ${PROJECT_SOURCE_DIR}/resources/randomchart.ico
      ${RANDOMCHART_GENERATED}/randomchart.manifest ${RANDOMCHART_GENERATED}/version.h)
    return()
  endif()
  set_source_files_properties(${RANDOMCHART_LAYOUT} PROPERTIES QT_RESOURCE_ALIAS TFORM1)
  foreach(pixels IN LISTS RANDOMCHART_WINDOW_ICON_PIXELS)
    get_filename_component(size ${pixels} NAME)
    set_source_files_properties(${pixels} PROPERTIES QT_RESOURCE_ALIAS MAINICON/${size})
  endforeach()
  add_dependencies(${target} randomchart_window_icon)
  # Stored as they are, so the program reads them in place rather than unpacking them.
  qt6_add_resources(${target} "${target}_resources" PREFIX "/" BASE ${PROJECT_SOURCE_DIR}
    FILES ${RANDOMCHART_LAYOUT} ${RANDOMCHART_WINDOW_ICON_PIXELS} OPTIONS --no-compress)
endfunction()
