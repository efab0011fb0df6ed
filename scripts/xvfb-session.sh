# Shell functions (sourced, not run) for starting a program of this repository under a virtual
# X server: the end-to-end test and the screenshot script use them.

xvfb_pid=""
program_pid=""

# Starts Xvfb on a free display and exports DISPLAY; returns 1 when no X server can start. The
# server picks its own display number (-displayfd), so that tests started side by side never
# share one server.
start_xvfb() {
    command -v Xvfb >/dev/null && command -v xdotool >/dev/null || return 1
    local numberfile i n
    numberfile="$(mktemp)"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberfile" >/dev/null 2>&1 &
    xvfb_pid=$!
    for i in $(seq 1 100); do
        n="$(tr -dc '0-9' <"$numberfile")"
        if [ -n "$n" ]; then
            export DISPLAY=":$n"
            if xdotool getdisplaygeometry >/dev/null 2>&1; then
                rm -f "$numberfile"
                return 0
            fi
        fi
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$numberfile"
    kill "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
    return 1
}

stop_xvfb() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
    xvfb_pid=""
}

# Settings, data and temporary files of the program go below the folder, never the user's own.
private_home() {
    export HOME="$1/home" TMPDIR="$1/tmp"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
    export XDG_CACHE_HOME="$HOME/.cache" XDG_RUNTIME_DIR="$1/runtime"
    mkdir -p "$HOME" "$TMPDIR" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
}

# Starts the program in the background on the virtual display. A program that could not reach
# the display (a busy machine starting many servers at once) is started once more. A program
# that has shown a window has reached it: the wait for its first seconds ends there, so that the
# tests' start-up figures measure the program and not this wait.
start_program() {
    local attempt i
    for attempt in 1 2; do
        QT_QPA_PLATFORM=xcb "$@" >"${TMPDIR:-/tmp}/program.log" 2>&1 &
        program_pid=$!
        for i in $(seq 1 20); do
            kill -0 "$program_pid" 2>/dev/null || break
            xdotool search --onlyvisible --pid "$program_pid" >/dev/null 2>&1 && return 0
            sleep 0.1
        done
        kill -0 "$program_pid" 2>/dev/null && return 0
        grep -q "could not connect to display\|no Qt platform plugin could be initialized" \
            "${TMPDIR:-/tmp}/program.log" 2>/dev/null || return 0
        wait "$program_pid" 2>/dev/null || true
    done
}

stop_program() {
    if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; wait "$program_pid" 2>/dev/null || true; fi
    program_pid=""
}

# Prints the id of the first visible window whose title contains the text, waiting up to the
# given number of seconds; returns 1 when none appears.
wait_for_window() {
    local name="$1" seconds="$2" i id
    for i in $(seq 1 $((seconds * 20))); do
        id="$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1 || true)"
        if [ -n "$id" ]; then echo "$id"; return 0; fi
        kill -0 "$program_pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# Captures the window until two captures in a row agree, as a window still being laid out at a
# new size differs between them; the last capture is left in the given file. The checker is a
# program test's own (its "changed" command).
wait_for_settled_window() {
    local window="$1" check="$2" capture="$3" next moved i
    next="${capture%.png}-next.png"
    import -window "$window" "$capture" 2>/dev/null || true
    for i in $(seq 1 50); do
        sleep 0.2
        import -window "$window" "$next" 2>/dev/null || continue
        # Captures of two sizes count as moved: the checker then says nothing.
        moved="$("$check" changed "$capture" "$next" 2>/dev/null | sed 's/changed //' || true)"
        cp "$next" "$capture"
        [ "$moved" = "0" ] && return 0
    done
    return 0
}

# Milliseconds since the epoch.
now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# A private working folder in $work, removed with the program and the server when the script
# ends.
start_session_folder() {
    work="$(mktemp -d)"
    trap 'stop_program; stop_xvfb; rm -rf "$work"' EXIT
}

# Ends a program test with the reason and the program's last output.
fail() {
    echo "FAIL: $*" >&2
    [ -f "${TMPDIR:-/tmp}/program.log" ] && tail -n 30 "${TMPDIR:-/tmp}/program.log" >&2
    exit 1
}
