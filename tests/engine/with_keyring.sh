#!/usr/bin/env bash
# Runs a test program inside a D-Bus session with an unlocked gnome-keyring of
# its own (a throw-away HOME), so the secret service path is exercised. Exit 77
# (skipped) where dbus-run-session or gnome-keyring-daemon is not installed.
set -euo pipefail
command -v dbus-run-session >/dev/null && command -v gnome-keyring-daemon >/dev/null || {
  echo "[  SKIPPED ] no dbus-run-session or gnome-keyring-daemon"
  exit 77
}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export VARDELO_KEYRING_TEST=1
exec dbus-run-session -- bash -c '
  printf "vardelo-test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 || true
  sleep 0.5
  exec "$@"' keyring "$@"
