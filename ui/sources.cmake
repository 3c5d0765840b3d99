# The toolkit-free core of the component layer, for every target built from it.
set(UI_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/chart_explorer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chart_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chart_sound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/class_registry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/click_rule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/forms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layout_builder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layout_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/phrases.cpp
  ${CMAKE_CURRENT_LIST_DIR}/point_cursor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/point_marker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/properties.cpp
  ${CMAKE_CURRENT_LIST_DIR}/published.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sysutils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widgetset.cpp
)
# Number to text with the standard library's std::to_chars; a backend whose
# library has none (the web's) brings its own in its place.
set(UI_FLOAT_TEXT_SOURCES ${CMAKE_CURRENT_LIST_DIR}/float_text.cpp)
