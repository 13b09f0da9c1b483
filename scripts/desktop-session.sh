#!/usr/bin/env bash
# Run by package-test.sh as a fresh ordinary user inside Xvfb: starts the installed program through
# its desktop entry, saves through the real save dialog into the user's documents folder, then
# hands a file to the running copy through the desktop entry with a file.
#   desktop-session.sh DESKTOP_ENTRY
set -euo pipefail
entry="$1"
log="$(mktemp)"
sim_out=""
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -f "$log" ${sim_out:+"$sim_out"}
}
trap cleanup EXIT
fail() {
  echo "desktop session: $*" >&2
  cat "$log" >&2
  exit 1
}
# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local seconds="$1"
  shift
  for _ in $(seq $((seconds * 10))); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
# Starts the program as a launcher does: the entry's Exec line with %f given the file (or dropped).
launch() {
  local exec_line
  exec_line="$(sed -n 's/^Exec=//p' "$entry")"
  exec_line="${exec_line//%f/$1}"
  # shellcheck disable=SC2086
  $exec_line >>"$log" 2>&1 &
  pids+=($!)
}

openbox >/dev/null 2>&1 &
pids+=($!)

# The practice repeater as the port, so start-up's port test passes without a box.
sim_out="$(mktemp)"
zev200-sim >"$sim_out" 2>>"$log" &
pids+=($!)
wait_for 10 test -s "$sim_out" || fail "the practice repeater gave no port"
mkdir -p "$HOME/.config/ZEV200"
printf '[ComPort]\nPort=%s\n' "$(head -n1 "$sim_out")" >"$HOME/.config/ZEV200/ZEV200.ini"

[ ! -e "$HOME/Documents" ] || fail "the documents folder is there before the program made it"
launch ""
wait_for 20 xdotool search --onlyvisible --name "^ZEV200  Programmer$" || fail "no main window"
main="$(xdotool search --onlyvisible --name "^ZEV200  Programmer$" | head -n1)"
# Docks on X11 tie the window to its entry by the window's class.
wm_class="$(sed -n 's/^StartupWMClass=//p' "$entry")"
xprop -id "$main" WM_CLASS | grep -q "\"$wm_class\"\$" || fail "the window's class is not $wm_class: $(xprop -id "$main" WM_CLASS)"
xdotool windowactivate --sync "$main" key --clearmodifiers ctrl+s
wait_for 10 xdotool search --onlyvisible --name "^Save As$" || fail "no save dialog"
sleep 0.5
xdotool windowactivate --sync "$(xdotool search --onlyvisible --name "^Save As$" | head -n1)" key Return
saved="$HOME/Documents/KESTREL.ZE2"
wait_for 10 test -s "$saved" || fail "nothing saved in $HOME/Documents"
[ "$(stat -c %s "$saved")" -eq 128 ] || fail "the saved file is not 128 bytes"
echo "saved through the real dialog: $saved"

# A band-3 file through the desktop entry: the running copy opens it and stores band 3.
zev200-cli new --band 3 "$HOME/TOWER.ZE2" >>"$log" 2>&1
launch "$HOME/TOWER.ZE2"
wait_for 10 grep -q "Band=3" "$HOME/.config/ZEV200/ZEV200.ini" || fail "the handed-over file was not opened"
echo "a file from the desktop entry was opened by the running copy"
