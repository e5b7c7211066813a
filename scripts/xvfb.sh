# Sourced by the scripts that run the game's real window: a private Xvfb on a free display,
# stopped when the script exits.
#
#   source scripts/xvfb.sh
#   xvfb_clean_on_exit "$work"    # on exit: stop the server if one runs, remove $work
#   xvfb_start "$work" NAME       # start it; exports DISPLAY; NAME prefixes the error messages

xvfb_pid=""
xvfb_work=""

xvfb_stop() {
  if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
}

xvfb_clean_on_exit() {
  xvfb_work="$1"
  trap 'xvfb_stop; rm -rf "$xvfb_work"' EXIT
}

xvfb_start() {
  local work="$1" name="$2"
  command -v Xvfb >/dev/null || { echo "$name: Xvfb is needed (apt-get install -y xvfb)" >&2; exit 2; }
  # -displayfd picks a free display and writes its number once the server accepts clients.
  exec 3>"$work/display"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x720x24 >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
  [[ -s "$work/display" ]] || { echo "$name: Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
}
