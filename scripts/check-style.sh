#!/usr/bin/env bash
# Fails on formatting drift (clang-format), on any finding of the chosen
# clang-tidy checks, on any finding of ESLint in the page's script and the
# scripts that test it, and on a message catalog that msgfmt finds at fault,
# that misses a message, or whose template is out of date with the sources.
# Needs the linux build's compile_commands.json and tests/web's npm packages
# (npm ci).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/linux}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "error: $build/compile_commands.json is missing: configure the linux preset first" >&2
  exit 1
fi

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}"
echo "clang-format: ${#sources[@]} files formatted"

mapfile -t scripts < <(git ls-files 'ui/web/*.js' 'tests/web/*.mjs' 'bench/web/*.mjs' 'cmake/*.mjs')
tests/web/node_modules/.bin/eslint --max-warnings 0 --config tests/web/eslint.config.mjs "${scripts[@]}"
echo "eslint: ${#scripts[@]} files clean"

for po in po/*.po; do msgfmt --check -o /dev/null "$po"; done
/usr/bin/python3 scripts/update_pot.py --check
echo "catalogs: $(ls po/*.po | wc -l) checked, complete, and their template up to date"

# The program and its layer on Linux; the Windows and web backends build with -Werror
# under mingw-w64 and emscripten.
mapfile -t checked < <(git ls-files 'src/*.cpp' 'ui/*.cpp' ':!ui/win32' ':!ui/web')
printf '%s\n' "${checked[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet 2>&1 |
  { grep -E '^/.*(warning|error):' || true; } > "$build/clang-tidy.log" || true
if [ -s "$build/clang-tidy.log" ]; then
  cat "$build/clang-tidy.log" >&2
  echo "clang-tidy: findings above" >&2
  exit 1
fi
echo "clang-tidy: ${#checked[@]} files clean"
