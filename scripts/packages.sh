# Sourced by run.sh and test.sh: the Debian packages each needs, and a function
# that installs whichever of them are missing.

# qt6-wayland: the program runs as a native client on Wayland desktops;
# qt6-multimedia-dev: it plays the chart's sound; gettext: its message catalogs
# are checked and compiled in; qt6-translations-l10n: Qt's own words (a message
# box's buttons) in the person's language.
BUILD_PACKAGES=(cmake make g++ qt6-base-dev libgl-dev fonts-dejavu-core qt6-wayland
  qt6-multimedia-dev gettext qt6-translations-l10n)
# pulseaudio: a sound server of the tests' own, whose null sink parec records;
# xclip and wl-clipboard: the clipboard read from outside, on X and on Wayland.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb xauth openbox x11-utils x11-xserver-utils libx11-dev
  libxtst-dev weston x11-apps dbus dbus-x11 at-spi2-core python3-pyatspi gir1.2-atspi-2.0 orca
  pulseaudio pulseaudio-utils xclip wl-clipboard)
# Sanitizers, fuzzing, memcheck, format and lint, the mutation check's compiler
# cache, and the package checkers.
CHECK_PACKAGES=(clang libclang-rt-dev valgrind clang-format clang-tidy ccache lintian appstream
  desktop-file-utils)
# The 64-bit Windows program: cross-compiler, GoogleTest's sources, Wine to run
# it, pefile to inspect it, and wixl for its installer.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64 wixl
  googletest wine wine64 fonts-wine python3-pefile)

# The web page: emscripten to build it (its tools run on Node.js); Debian's
# Chromium, Firefox and WebKitGTK's MiniBrowser (with its WebDriver, and
# xdotool for real X input) to test it. The test drivers, playwright-core,
# puppeteer-core and selenium-webdriver, come from npm and download no browser.
WEB_PACKAGES=(emscripten nodejs chromium firefox-esr libwebkit2gtk-4.1-0 webkit2gtk-driver xdotool)
# What only the tests run, none of it needed to configure or build (the build
# lists the end-to-end tests on a private X display, so Xvfb, openbox and the X
# utilities are not among them): ./test.sh installs it while the builds run.
TEST_RUNTIME_PACKAGES=(x11-apps dbus-x11 at-spi2-core python3-pyatspi gir1.2-atspi-2.0 orca
  clang-format clang-tidy lintian appstream desktop-file-utils fonts-wine python3-pefile chromium
  firefox-esr libwebkit2gtk-4.1-0 webkit2gtk-driver xdotool pulseaudio pulseaudio-utils xclip wl-clipboard)

# Commands the tests call that a machine may have from elsewhere than Debian
# (Node.js's own npm, a git built by hand): their packages are installed only
# where the command is missing. Debian 13's nodejs does not bring npm.
TEST_COMMANDS=(npm:npm git:git)

# emscripten's tools need acorn, which Debian's Node.js packages keep here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

install_missing_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "error: need root or sudo to install ${missing[*]}" >&2; return 1; }
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Installs the package of each COMMAND:PACKAGE whose command is not on PATH.
install_missing_commands() {
  local packages=() pair
  for pair in "$@"; do
    command -v "${pair%%:*}" >/dev/null || packages+=("${pair#*:}")
  done
  [ ${#packages[@]} -eq 0 ] || install_missing_packages "${packages[@]}"
}
