#!/bin/sh
# Without a display the window is refused in one line and a failing exit.
#   no_display_test.sh OLLOP WORKDIR
ollop=$1
out=$(DISPLAY= WAYLAND_DISPLAY= "$ollop" --window --frames 10 --data-dir "$2" 2>&1)
rc=$?
lines=$(printf '%s\n' "$out" | wc -l)
if [ "$rc" -ne 0 ] && [ "$lines" -eq 1 ] && printf '%s' "$out" | grep -q '^\[error\] ollop: --window needs a display: '; then
  echo "no display: refused in one line, exit $rc"
  exit 0
fi
echo "no display: exit $rc, $lines lines:" >&2
printf '%s\n' "$out" >&2
exit 1
