# Packages: a .deb of the Linux program; a .zip and an .msi installer of the
# Windows one. Every version number in them comes from project().
set(CPACK_PACKAGE_NAME randomchart)
set(CPACK_PACKAGE_VENDOR "the randomchart developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PROJECT_HOMEPAGE_URL}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

if(EMSCRIPTEN)
  set(CPACK_SYSTEM_NAME web)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  set(CPACK_STRIP_FILES OFF)
elseif(WIN32)
  set(CPACK_SYSTEM_NAME win64)
  find_program(WIXL wixl)
  if(WIXL)
    # CPack has no generator for wixl; the External one stages the install tree
    # and hands it to a script of ours.
    set(CPACK_GENERATOR "ZIP;External")
    set(CPACK_EXTERNAL_ENABLE_STAGING ON)
    set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${PROJECT_SOURCE_DIR}/cmake/MakeMsi.cmake)
    # CPACK_ variables reach the script through CPack's configuration file.
    set(CPACK_RANDOMCHART_WIXL ${WIXL})
    set(CPACK_RANDOMCHART_WXS ${PROJECT_SOURCE_DIR}/resources/randomchart.wxs)
    set(CPACK_RANDOMCHART_ICON ${PROJECT_SOURCE_DIR}/resources/randomchart.ico)
  else()
    message(STATUS "wixl not found: the package target makes the .zip only")
    set(CPACK_GENERATOR ZIP)
  endif()
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RANDOMCHART_MAINTAINER}")
  # The extended description; CPack puts the summary above it and indents it.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
Random Chart shows one window with one picture area. Every click on it draws
a new chart: 365 random whole numbers from 0 to 300 as a blue line, a red line
at the integer part of their mean, and the mean itself in red above it.

The numbers come from a Mersenne Twister seeded with 0, so the sequence of
charts is the same in every run.")
  # The desktop entry's categories are Education and Math.
  set(CPACK_DEBIAN_PACKAGE_SECTION math)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The platform plugins are only a Recommends of libqt6gui6; without them the
  # program cannot open a window. qt6-wayland makes it a native Wayland client.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.34), libstdc++6 (>= 12), libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6dbus6 (>= 6.4), libqt6multimedia6 (>= 6.4), qt6-qpa-plugins, qt6-wayland, fonts-dejavu-core | fonts-freefont-ttf")
  # Qt's own words (a message box's buttons) in the person's language.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
endif()
include(CPack)
