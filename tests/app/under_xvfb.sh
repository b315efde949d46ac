#!/bin/sh
# Runs a window test under a virtual X display of its own. Exit code 77 (a skip for
# CTest) when Xvfb is not installed. The server picks a free display number itself
# (-displayfd), so window tests can run side by side.
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed: the window test is skipped"
  exit 77
fi
export LIBGL_ALWAYS_SOFTWARE=1
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
dir=$(mktemp -d "${TMPDIR:-/tmp}/vardelo-xvfb.XXXXXX") || exit 1
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
display=""
read -r display <"$dir/display"
if [ -z "$display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$dir/xvfb.log" >&2
  kill "$xvfb" 2>/dev/null
  rm -rf "$dir"
  exit 1
fi
DISPLAY=":$display" "$@"
status=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
rm -rf "$dir"
exit $status
