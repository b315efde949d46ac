#!/usr/bin/env bash
# Peak memory of the game's window on its heaviest screen (the offline riddle board,
# reached from the login page by clicks) beside a bare SDL2 + OpenGL window of the same
# size, both under the same virtual display and software renderer, in one run.
#
#   bench/window_rss.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-3}
for tool in xvfb-run /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "window_rss: $tool is not installed"; exit 1; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf '[server]\nbase =\n' >"$tmp/vardelo.ini"
cat >"$tmp/heavy.txt" <<'SCRIPT'
scene LoginMain 60
wait 2
key escape
wait 1
click OfflineLoginButton
scene MainOffline 30
wait 2
click BigButton
scene PlayRiddleOffline 30
wait 3
quit
SCRIPT
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy VARDELO_RESOURCES="$root/resources"

# Peak resident memory in MB of the command under its own virtual display; "" when it failed.
peak() {
  local out="$tmp/time.txt"
  if xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/time -o "$out" -f "%M" "$@" >"$tmp/log.txt" 2>&1; then
    awk '{printf "%.1f", $1 / 1024}' "$out"
  fi
}
median() { sort -n | awk '{a[NR]=$1} END {if (NR) print (NR % 2 ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2)}'; }

game=() bare=()
for ((i = 0; i < runs; i++)); do
  rm -rf "$tmp/profile"
  g=$(peak "$build/app/vardelo" --config "$tmp/vardelo.ini" --profile "$tmp/profile" --script "$tmp/heavy.txt" --window-height 960)
  [ -n "$g" ] || { echo "window_rss: the game did not reach its riddle board:"; tail -5 "$tmp/log.txt"; exit 1; }
  b=$(peak "$build/bench/bare_window")
  [ -n "$b" ] || { echo "window_rss: the bare window did not open:"; tail -5 "$tmp/log.txt"; exit 1; }
  game+=("$g") bare+=("$b")
done
g=$(printf '%s\n' "${game[@]}" | median)
b=$(printf '%s\n' "${bare[@]}" | median)
echo "window_rss: $runs runs of each, in turn"
echo "  game window, offline riddle board: peak $g MB (median)   goal <= 110 MB"
echo "  reference, bare SDL2 + OpenGL window: peak $b MB (median)"
awk -v g="$g" -v b="$b" 'BEGIN {printf "  ratio: %.2f\n", g / b}'
