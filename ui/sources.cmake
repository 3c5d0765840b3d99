# The toolkit-free core of the component layer, for every target built from it.
set(UI_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/chart_braille.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chart_explorer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chart_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chart_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chart_sound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chart_statistics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/class_registry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/click_rule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/forms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layout_builder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layout_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/logical_size.cpp
  ${CMAKE_CURRENT_LIST_DIR}/overlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/phrases.cpp
  ${CMAKE_CURRENT_LIST_DIR}/point_cursor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/point_marker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/properties.cpp
  ${CMAKE_CURRENT_LIST_DIR}/published.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stereo_sound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sysutils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/translation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widgetset.cpp
)
# Number to text with the standard library's std::to_chars; a backend whose
# library has none (the web's) brings its own in its place.
set(UI_FLOAT_TEXT_SOURCES ${CMAKE_CURRENT_LIST_DIR}/float_text.cpp)

# The catalogs of po/ compiled into the program: it reads no file to speak the
# person's language. A catalog at fault fails the build, naming it.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(RANDOMCHART_MSGFMT msgfmt REQUIRED)
find_program(RANDOMCHART_MSGGREP msggrep REQUIRED)
set(UI_PO_DIR ${CMAKE_CURRENT_LIST_DIR}/../po)
file(STRINGS ${UI_PO_DIR}/LINGUAS UI_LANGUAGES)
string(REGEX REPLACE "[ \t]+" ";" UI_LANGUAGES "${UI_LANGUAGES}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${UI_PO_DIR}/LINGUAS)
list(TRANSFORM UI_LANGUAGES REPLACE "(.+)" "${UI_PO_DIR}/\\1.po" OUTPUT_VARIABLE UI_CATALOGS)
set(UI_CATALOG_SOURCE ${CMAKE_BINARY_DIR}/generated/catalogs.cpp)
add_custom_command(OUTPUT ${UI_CATALOG_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/../cmake/make_catalogs.py
          --msgfmt ${RANDOMCHART_MSGFMT} --msggrep ${RANDOMCHART_MSGGREP}
          --source "ui/*" --source "src/*" --output ${UI_CATALOG_SOURCE} ${UI_CATALOGS}
  DEPENDS ${UI_CATALOGS} ${CMAKE_CURRENT_LIST_DIR}/../cmake/make_catalogs.py
  COMMENT "Catalogs of ${UI_LANGUAGES}"
  VERBATIM)
list(APPEND UI_CORE_SOURCES ${UI_CATALOG_SOURCE})
