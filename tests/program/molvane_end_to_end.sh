#!/usr/bin/env bash
# The real molvane program under a virtual X server: it opens a copy of the sample document,
# a reaction is typed into the entry box, the graphic area must show more ink, Ctrl+S saves into
# the opened document without a dialog and the saved file is read back through the library. Then a
# question and its answer that share a parameter set are opened: Regenerate must change the
# graphic, and the saved document must hold one new value for both. Prints the cold start to the
# first painted window. Exit code 77 (skipped) when no X server can start.
# Usage: molvane_end_to_end.sh <molvane> <molvane_check> <sample.wzm>
set -euo pipefail
molvane="$1"
check="$2"
sample="$3"
source "$(dirname "$0")/../../scripts/xvfb-session.sh"

start_session_folder

if ! start_xvfb; then
    echo "SKIP: no X server can start here (Xvfb and xdotool are needed)"
    exit 77
fi
private_home "$work"
# Ctrl+S into the document the window opened: it must change on disk and no save dialog appear.
saves_in_place() {
    local file="$1" before i
    before="$(cksum <"$file")"
    xdotool key --clearmodifiers ctrl+s
    for i in $(seq 1 100); do
        xdotool search --onlyvisible --name "Save File" >/dev/null 2>&1 \
            && fail "Ctrl+S asked for a name for a document that has one"
        [ "$(cksum <"$file")" != "$before" ] && return 0
        sleep 0.1
    done
    return 1
}
document="$work/reaction.wzm"
cp "$sample" "$document"

started="$(now_ms)"
start_program "$molvane" "$document"
window="$(wait_for_window Molvane 90)" || fail "no window appeared"
xdotool windowsize --sync "$window" 1100 850 || true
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

sleep 1
import -window "$window" "$work/before.png"
before="$("$check" ink "$work/before.png" | sed 's/.* ink //')"

xdotool windowfocus --sync "$window"
sleep 0.5
xdotool key --clearmodifiers ctrl+End Return
xdotool type --delay 40 "CaCO3(s) => CaO(s) + CO2(g)"
# A loaded machine may take a while to lay the line out and paint it: look again until it shows.
after=0
for i in $(seq 1 60); do
    sleep 0.25
    import -window "$window" "$work/after.png" 2>/dev/null || continue
    after="$("$check" ink "$work/after.png" | sed 's/.* ink //')"
    [ "$after" -gt $((before + 50)) ] && break
done
echo "ink in the graphic area: $before before typing, $after after"
[ "$after" -gt $((before + 50)) ] || fail "typing added no ink to the graphic area"

# A document opened from the command line keeps its name: Ctrl+S writes it, asking nothing.
saved="$document"
saves_in_place "$saved" || fail "Ctrl+S did not save the opened document"

text="$("$check" text "$saved")" || fail "the saved document could not be read"
echo "$text"
grep -q "CaCO3(s) => CaO(s) + CO2(g)" <<<"$text" || fail "the saved document lacks the typed reaction"
grep -q "2H2(g) + O2(g) => 2H2O(l)" <<<"$text" || fail "the saved document lost the sample's text"

# Saved: Exit asks nothing now.
xdotool windowfocus --sync "$window" || true
xdotool key --clearmodifiers ctrl+q
for i in $(seq 1 300); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
stop_program

questions="$work/questions.wzm"
"$check" parameters "$questions" || fail "the document with a parameter set could not be written"
cp "$questions" "$work/questions-before.wzm"
start_program "$molvane" "$questions"
window="$(wait_for_window Molvane 90)" || fail "no window appeared for the parameter set"
xdotool windowsize --sync "$window" 1100 850 || true
# A fast start paints before the window takes its new size: the button's place counts once two
# captures in a row agree.
wait_for_settled_window "$window" "$check" "$work/settled.png"
button=""
for i in $(seq 1 200); do
    if import -window "$window" "$work/questions.png" 2>/dev/null \
        && "$check" ink "$work/questions.png" >/dev/null; then
        button="$("$check" button "$work/questions.png" 2>/dev/null || true)"
        [ -n "$button" ] && break
    fi
    sleep 0.1
done
[ -n "$button" ] || fail "the parameter bar shows no Regenerate button"
read -r button_x button_y <<<"$button"
sleep 1
import -window "$window" "$work/questions.png"

# A click can land while the window is still busy: try a few times.
changed=0
# Each click is given a few seconds to show before the next. The window may have been laid out
# again at its new size since the first capture: each click looks for the button afresh.
for i in 1 2 3 4 5; do
    import -window "$window" "$work/before-click.png" 2>/dev/null \
        && button="$("$check" button "$work/before-click.png" 2>/dev/null || true)" \
        && [ -n "$button" ] && read -r button_x button_y <<<"$button"
    xdotool mousemove --window "$window" "$button_x" "$button_y" click 1
    for j in $(seq 1 12); do
        sleep 0.5
        import -window "$window" "$work/regenerated.png" 2>/dev/null || continue
        changed="$("$check" changed "$work/questions.png" "$work/regenerated.png" || echo 0)"
        [ "$changed" -gt 20 ] && break
    done
    [ "$changed" -gt 20 ] && break
done
echo "pixels of the graphic area that Regenerate changed: $changed"
[ "$changed" -gt 20 ] || fail "Regenerate did not change the graphic"

regenerated="$questions"
xdotool windowfocus --sync "$window" || true
saves_in_place "$regenerated" || fail "Ctrl+S did not save the regenerated document"
before="$("$check" values "$work/questions-before.wzm")" \
    || fail "the parameter document could not be read"
after="$("$check" values "$regenerated")" || fail "the regenerated document could not be read"
echo "parameter values before: $(tr '\n' ' ' <<<"$before")"
echo "parameter values after:  $(tr '\n' ' ' <<<"$after")"
[ "$(wc -l <<<"$after")" -eq 2 ] || fail "the regenerated document lost a graphic"
first="$(sed -n 1p <<<"$after")"
[ "$first" = "$(sed -n 2p <<<"$after")" ] || fail "the two graphics of one set hold different values"
[[ "$first" == DP-e2eMass* ]] || fail "the parameter set lost its id"
[ "$first" != "$(sed -n 1p <<<"$before")" ] || fail "the saved document kept the old values"
echo "PASS"
