# Carries the stored window layout ("TFORM1") and the main icon ("MAINICON")
# inside a program: Qt's resource system on Linux, a Windows .rc file on Windows.
set(RANDOMCHART_LAYOUT ${PROJECT_SOURCE_DIR}/src/unit1.layout)
set(RANDOMCHART_ICON_SIZES 256 128 64 48 32 16)

if(WIN32)
  # The version resource and the manifest take their version from project().
  set(RANDOMCHART_GENERATED ${PROJECT_BINARY_DIR}/generated)
  set(RANDOMCHART_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
  configure_file(${PROJECT_SOURCE_DIR}/resources/version.h.in ${RANDOMCHART_GENERATED}/version.h @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/resources/randomchart.manifest.in
    ${RANDOMCHART_GENERATED}/randomchart.manifest @ONLY)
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
  set(icons)
  foreach(size IN LISTS RANDOMCHART_ICON_SIZES)
    set(png ${PROJECT_SOURCE_DIR}/resources/icons/${size}.png)
    set_source_files_properties(${png} PROPERTIES QT_RESOURCE_ALIAS MAINICON/${size}.png)
    list(APPEND icons ${png})
  endforeach()
  qt6_add_resources(${target} "${target}_resources" PREFIX "/" BASE ${PROJECT_SOURCE_DIR}
    FILES ${RANDOMCHART_LAYOUT} ${icons})
endfunction()
