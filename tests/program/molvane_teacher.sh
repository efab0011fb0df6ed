#!/usr/bin/env bash
# The real molvane program as a teacher uses it, under a virtual X server:
#  1. typed work survives: Ctrl+Q asks whether to save and Cancel keeps the program and the text;
#     the recovery file is written while the text is unsaved; after a kill -9 the next start
#     shows the work again and saves it;
#  2. a document of two graphics shows the film strip, a click on a thumbnail switches the
#     graphic that the entry box edits, and "20" typed into the size box over the selected text
#     sets the size without replacing the text.
# Exit code 77 (skipped) when no X server can start.
# Usage: molvane_teacher.sh <molvane> <molvane_check> <sample.wzm>
set -euo pipefail
molvane="$1"
check="$2"
sample="$3"
source "$(dirname "$0")/../../scripts/xvfb-session.sh"

start_session_folder

# Polls a command for up to the given number of seconds.
wait_until() {
    local seconds="$1" i
    shift
    for i in $(seq 1 $((seconds * 10))); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

main_window() {
    local window
    window="$(wait_for_window Molvane 90)" || fail "no window appeared"
    xdotool windowsize --sync "$window" 1100 850 || true
    xdotool windowfocus --sync "$window" || true
    echo "$window"
}

# Answers the save dialog with a file name and waits for the file.
save_as() {
    local saved="$1" dialog
    dialog="$(wait_for_window "Save File" 30)" || fail "no save dialog appeared"
    xdotool windowfocus --sync "$dialog" || true
    sleep 0.3
    xdotool type --delay 20 "$saved"
    xdotool key --clearmodifiers Return
    wait_until 10 test -s "$saved" || fail "the document was not saved to $saved"
}

ink_now() {
    import -window "$window" "$work/now.png" 2>/dev/null && "$check" ink "$work/now.png" | sed 's/.* ink //'
}

# Clicks a thumbnail until the graphic area shows another graphic (a click can land while the
# window is still busy).
click_thumbnail() {
    local x="$1" y="$2" before now i
    before="$(ink_now)"
    for i in $(seq 1 50); do
        if [ $((i % 10)) -eq 1 ]; then
            xdotool mousemove --window "$window" "$x" "$y"
            sleep 0.1
            xdotool click 1
        fi
        sleep 0.1
        now="$(ink_now || true)"
        if [ -n "$now" ] && [ "$now" != "$before" ]; then return 0; fi
    done
    return 1
}

text_has() {
    "$check" text "$1" | grep -qF "$2"
}

if ! start_xvfb; then
    echo "SKIP: no X server can start here (Xvfb and xdotool are needed)"
    exit 77
fi
private_home "$work"
export WZ_RECOVERY_INTERVAL_MS=300
reaction="NaCl(s) => Na+(aq) + Cl-(aq)"

# 1. Unsaved work is asked about, written to the recovery file and found again after a kill.
start_program "$molvane"
window="$(main_window)"
sleep 0.5
xdotool type --delay 30 "$reaction"
xdotool key --clearmodifiers ctrl+q
question="$(wait_for_window "Save File?" 20)" || fail "Ctrl+Q with typed text asked nothing"
xdotool windowfocus --sync "$question" || true
xdotool key --clearmodifiers Escape
wait_until 10 sh -c "! xdotool search --onlyvisible --name 'Save File[?]'" \
    || fail "the save question stayed open"
kill -0 "$program_pid" 2>/dev/null || fail "Cancel did not keep the program running"
recovery="$(find "$TMPDIR" -name '*.recovery' -print -quit)"
wait_until 20 sh -c "recovery=\$(find '$TMPDIR' -name '*.recovery' -print -quit); \
    [ -n \"\$recovery\" ] && '$check' text \"\$recovery\" | grep -qF '$reaction'" \
    || fail "no recovery file holds the typed text"
echo "Ctrl+Q asked, Cancel kept the program, the recovery file holds the text"

kill -9 "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=""
start_program "$molvane"
window="$(main_window)"
wait_until 20 sh -c "xdotool getwindowname '$window' | grep -q Recovered" \
    || fail "the next start did not recover the work"
xdotool key --clearmodifiers ctrl+s
save_as "$work/recovered.wzmx"
text_has "$work/recovered.wzmx" "$reaction" || fail "the recovered document lacks the typed text"
echo "after kill -9 the next start recovered the text and saved it"
# Saved: Exit asks nothing now.
xdotool windowfocus --sync "$window" || true
xdotool key --clearmodifiers ctrl+q
wait_until 30 sh -c "! kill -0 $program_pid" || fail "Ctrl+Q after saving did not end the program"
wait "$program_pid" 2>/dev/null || true
program_pid=""

# 2. Two graphics: the film strip switches between them; the size box sets a typed size.
document="$work/worksheet.wzm"
cp "$sample" "$document"
start_program "$molvane" "$document"
window="$(main_window)"
# The window may still be laying itself out at the size just set: the strip's place counts once
# two captures in a row agree on it.
place=""
previous=""
for i in $(seq 1 100); do
    import -window "$window" "$work/strip.png" 2>/dev/null || true
    place="$("$check" thumbs "$work/strip.png" 2>/dev/null || true)"
    [ -n "$place" ] && [ "$place" = "$previous" ] && break
    previous="$place"
    place=""
    sleep 0.2
done
[ -n "$place" ] || fail "no film strip shows the document's two graphics"
read -r first_x first_y second_x second_y <<<"$place"
click_thumbnail "$second_x" "$second_y" || fail "a click on the second thumbnail showed nothing else"
xdotool key --clearmodifiers ctrl+End
xdotool type --delay 30 " second"
click_thumbnail "$first_x" "$first_y" || fail "a click on the first thumbnail showed nothing else"
xdotool key --clearmodifiers ctrl+End
xdotool type --delay 30 " first"
echo "switched graphics through the film strip"

# Select the first graphic's text, then type 20 into the size box and press Enter.
xdotool key --clearmodifiers ctrl+a
xdotool mousemove --window "$window" 250 92 click --repeat 3 1
sleep 0.3
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 80 "20"
xdotool key --clearmodifiers Return
sleep 0.5
# The document named on the command line keeps its name: Ctrl+S writes it, asking nothing.
saved="$document"
unsaved="$(cksum <"$saved")"
xdotool key --clearmodifiers ctrl+s
wait_until 10 sh -c '[ "$(cksum <"$1")" != "$2" ]' sh "$saved" "$unsaved" \
    || fail "Ctrl+S saved nothing into the opened document"
xdotool search --onlyvisible --name "Save File" >/dev/null 2>&1 \
    && fail "Ctrl+S asked for a name for a document that has one"
"$check" text "$saved"
"$check" sizes "$saved"
first_text="$("$check" text "$saved" | sed -n 1p)"
second_text="$("$check" text "$saved" | sed -n 2p)"
grep -qF "2H2O(l)" <<<"$first_text" || fail "the first graphic lost its text"
grep -qF "first" <<<"$first_text" || fail "the first graphic did not take the text typed after its click"
grep -qF "second" <<<"$second_text" || fail "the second graphic did not take the text typed after its click"
grep -qF "first" <<<"$second_text" && fail "text typed for the first graphic reached the second"
[ "$("$check" sizes "$saved" | sed -n 1p)" = "30" ] \
    || fail "the selected text did not take size 20 (30 pt at the view zoom 1.5)"
echo "PASS"
