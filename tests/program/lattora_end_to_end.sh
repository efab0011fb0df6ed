#!/usr/bin/env bash
# The real lattora program under a virtual X server: a formula is typed into the entry line, the
# graphic area must show ink, a click on a rotation button of the display options bar must
# change the drawing, Ctrl+S saves under a name typed into the save dialog and the saved file is
# read back through the library. Prints the cold start to the first painted window. Exit code 77
# (skipped) when no X server can start.
# Usage: lattora_end_to_end.sh <lattora> <lattora_check>
set -euo pipefail
lattora="$1"
check="$2"
source "$(dirname "$0")/../../scripts/xvfb-session.sh"

work="$(mktemp -d)"
cleanup() {
    stop_program
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -f "$TMPDIR/program.log" ] && tail -n 30 "$TMPDIR/program.log" >&2
    exit 1
}
ink_of() {
    "$check" ink "$1" | sed 's/.* ink //'
}
# Captures the window until the graphic area holds more ink than the given amount.
wait_for_ink_above() {
    local least="$1" out="$2" i
    for i in $(seq 1 100); do
        if import -window "$window" "$out" 2>/dev/null && "$check" ink "$out" >/dev/null \
            && [ "$(ink_of "$out")" -gt "$least" ]; then
            return 0
        fi
        sleep 0.05
    done
    return 1
}

if ! start_xvfb; then
    echo "SKIP: no X server can start here (Xvfb and xdotool are needed)"
    exit 77
fi
private_home "$work"

started="$(now_ms)"
start_program "$lattora"
window="$(wait_for_window Lattora 90)" || fail "no window appeared"
painted=""
for i in $(seq 1 400); do
    if import -window "$window" "$work/first.png" 2>/dev/null \
        && "$check" ink "$work/first.png" >/dev/null; then
        painted="$(now_ms)"
        break
    fi
    sleep 0.05
done
[ -n "$painted" ] || fail "the graphic area was never painted"
echo "cold start to first painted window: $((painted - started)) ms"

# A fixed size puts the display options bar where the click below expects it.
xdotool windowsize --sync "$window" 1100 700 || true
xdotool windowfocus --sync "$window"
# A loaded machine may still be laying the window out at its new size: wait until two captures
# in a row agree, so the click below lands on the bar where it settled.
wait_for_settled_window "$window" "$check" "$work/empty.png"
empty="$(ink_of "$work/empty.png")"
xdotool type --delay 30 "H2SO4"
wait_for_ink_above $((empty + 200)) "$work/typed.png" || fail "typing drew nothing"
sleep 0.3
import -window "$window" "$work/typed.png"
echo "ink in the graphic area: $empty empty, $(ink_of "$work/typed.png") after typing"

# The display options bar is the third tool bar row; its twelfth and thirteenth buttons turn
# the structure.
xdotool mousemove --window "$window" 449 110 click 1
changed=""
for i in $(seq 1 200); do
    import -window "$window" "$work/turned.png"
    changed="$("$check" changed "$work/typed.png" "$work/turned.png" | sed 's/changed //')"
    [ "$changed" -gt 200 ] && break
    sleep 0.05
done
echo "pixels changed by the rotation: $changed"
[ "$changed" -gt 200 ] || fail "the rotation did not change the drawing"

# A document without a name of its own: Ctrl+S asks for one and saves the collection form.
saved="$work/saved.wzlx"
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers ctrl+s
dialog="$(wait_for_window "Save File" 30)" || fail "Ctrl+S asked for no file name"
xdotool windowfocus --sync "$dialog" || true
sleep 0.5
xdotool type --delay 20 "$saved"
xdotool key --clearmodifiers Return
for i in $(seq 1 100); do
    [ -s "$saved" ] && break
    sleep 0.1
done
[ -s "$saved" ] || fail "Ctrl+S did not save the document"

text="$("$check" text "$saved")" || fail "the saved document could not be read"
echo "$text"
grep -Eq "^H2SO4 \| rotation (15|345)$" <<<"$text" || fail "the saved document lacks the turned formula"

# The saved document named on the command line, as a double click in a file manager starts it:
# it opens at once, with no question about changes that nobody made.
stop_program
start_program "$lattora" "$saved"
for i in $(seq 1 600); do
    question="$(xdotool search --onlyvisible --name "Save File" 2>/dev/null | head -n 1 || true)"
    [ -z "$question" ] || fail "opening a saved document asked about unsaved changes"
    reopened="$(xdotool search --onlyvisible --name Lattora 2>/dev/null | head -n 1 || true)"
    [ -n "$reopened" ] && break
    sleep 0.05
done
[ -n "$reopened" ] || fail "the saved document did not open"
window="$reopened"
wait_for_ink_above "$empty" "$work/reopened.png" || fail "the reopened document shows nothing"
echo "PASS"
