#!/bin/sh
# The desktop window as a person uses it, on a virtual X display: the player
# opens its window, a click on the first mode button brings the map, a click
# on the first level opens it. The window's own captures show each scene.
#   window_test.sh OLLOP WORKDIR
set -eu
ollop=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
cat > "$work/run.sh" <<'INNER'
set -eu
ollop=$1
work=$2
"$ollop" --window --frames 5400 --log-level warning --data-dir "$work/data" --capture "$work/shots" \
  > "$work/ollop.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

# Waits until a capture of the scene exists, clicking at the point (window
# pixels from the top left) every two seconds meanwhile; at most 40 s.
wait_for() {
  scene=$1 x=${2:-} y=${3:-}
  for i in $(seq 1 40); do
    if ls "$work/shots" 2>/dev/null | grep -q -- "-$scene\.png$"; then return 0; fi
    if [ -n "$x" ] && [ $((i % 2)) -eq 0 ]; then
      xdotool mousemove --window "$window" "$x" "$y" click 1 || true
    fi
    sleep 1
  done
  echo "window test: no capture of $scene" >&2
  ls "$work/shots" >&2 || true
  cat "$work/ollop.log" >&2
  return 1
}

window=$(xdotool search --sync --name '^Ollop$' | head -n 1)
wait_for MainMenu
# The easy mode button sits at 29 % across and 31 % down; level 1 at 14 %
# across and 22 % down of the 1280 x 720 window.
wait_for Map 371 223
wait_for OllopRoom 179 158
menu=$(ls "$work/shots"/*-MainMenu.png | head -n 1)
map=$(ls "$work/shots"/*-Map.png | head -n 1)
if cmp -s "$menu" "$map"; then
  echo "window test: the map looks like the menu" >&2
  exit 1
fi
if grep -q '\[\(warning\|error\|exception\)\]' "$work/ollop.log"; then
  cat "$work/ollop.log" >&2
  exit 1
fi
echo "window test: menu, map and level 1 shown and played by clicks"
INNER
exec xvfb-run -a -s "-screen 0 1280x720x24" sh "$work/run.sh" "$ollop" "$work"
