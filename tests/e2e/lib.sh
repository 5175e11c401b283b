# Shared by the end-to-end scripts (tests/e2e/run-*): each sources this file first with its bundle folder as
# its first argument. It checks the prerequisites, re-runs the script inside a virtual X server with openbox,
# and gives the helpers that drive and look at the real program. Screenshots and logs go to
# <build>/e2e/<script>/.

usage="usage: $(basename "$0") BUNDLE_DIR"
bundle_arg=${1:?$usage}

missing() {
    echo "e2e: FAILED: $*"
    exit 1
}

bin=$bundle_arg/bin/ostrel-timer
[ -x "$bin" ] || missing "$bin has not been built (cmake --build --preset default)"
# The desktop runtime carries this message; a binary without it has no desktop platform linked in.
grep -q "no X display to open" "$bin" || missing "$bin is not the desktop program"
bundle=$(cd "$bundle_arg" && pwd)
bin=$bundle/bin/ostrel-timer

if [ -z "${OSTREL_E2E_DISPLAY_READY:-}" ]; then
    for tool in Xvfb xvfb-run xauth xdotool xprop openbox icewm import convert; do
        command -v "$tool" >/dev/null || missing "$tool is missing (scripts/setup installs it)"
    done
    export OSTREL_E2E_DISPLAY_READY=1
    exec xvfb-run -a -s "-screen 0 1440x900x24 -nolisten tcp" "$0" "$@"
fi

# ---- Inside the virtual X server ----

out=$(dirname "$(dirname "$bundle")")/e2e/$(basename "$0")
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log
config_home=$(mktemp -d)
pids=()

cleanup() {
    local p left=()
    for p in "${pids[@]}"; do
        kill "$p" 2>/dev/null || true
        # A process a test stopped (a frozen server) takes the signal once it runs again.
        kill -CONT "$p" 2>/dev/null || true
    done
    # A process that does not end on SIGTERM (the failure a check has already reported) is not left behind.
    sleep 0.5
    for p in "${pids[@]}"; do
        kill -0 "$p" 2>/dev/null && left+=("$p")
    done
    if [ ${#left[@]} -gt 0 ]; then
        echo "e2e: killing processes that outlived SIGTERM: ${left[*]}"
        kill -KILL "${left[@]}" 2>/dev/null || true
    fi
    rm -rf "$config_home"
}
trap cleanup EXIT

failures=0
fail() {
    echo "e2e: FAILED: $*"
    failures=$((failures + 1))
}
die() {
    echo "e2e: FAILED: $*"
    for log in "$out"/*.log; do
        [ -s "$log" ] && { echo "--- $log"; tail -20 "$log"; }
    done
    exit 1
}
pass() { echo "e2e: ok: $*"; }

# The program's own sanitizer build finds the toolkit's deliberate one-time allocations (fonts, themes, type
# registrations) at exit; those are not the program's leaks.
export LSAN_OPTIONS="suppressions=$(dirname "${BASH_SOURCE[0]}")/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# A window manager announces itself on the root window once it manages the screen: the window it names
# there, empty while none does.
wm_check() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p'; }
# Waits up to 5 s for a window manager's announcement other than PREVIOUS (empty: any).
wait_wm() { # previous
    local current
    for _ in $(seq 1 50); do
        current=$(wm_check)
        [ -n "$current" ] && [ "$current" != "${1:-}" ] && return 0
        sleep 0.1
    done
    return 1
}
openbox --sm-disable >"$out/openbox.log" 2>&1 &
wm_pid=$!
pids+=("$wm_pid")
wait_wm || true

# Replaces the running window manager with icewm, its output in LOG; false when icewm has not announced
# itself within 5 s (the previous one's announcement may outlive it).
switch_to_icewm() { # log
    local previous
    previous=$(wm_check)
    kill "$wm_pid" 2>/dev/null || true
    wait "$wm_pid" 2>/dev/null || true
    icewm >"$1" 2>&1 &
    wm_pid=$!
    pids+=("$wm_pid")
    wait_wm "$previous"
}

# "r,g,b": the mean colour of a w x h area of a screenshot at x, y.
area_colour() { # shot x y w h
    convert "$1" -crop "$4x$5+$2+$3" +repage -scale '1x1!' \
        -format '%[fx:int(255*r+0.5)],%[fx:int(255*g+0.5)],%[fx:int(255*b+0.5)]' info:
}
# True when every channel of "r,g,b" lies in [lo, hi].
channels_in() {
    local r g b channel
    IFS=, read -r r g b <<<"$1"
    for channel in "$r" "$g" "$b"; do
        [ "$channel" -ge "$2" ] && [ "$channel" -le "$3" ] || return 1
    done
}
check_area() { # name shot x y w h lo hi
    local c
    c=$(area_colour "$2" "$3" "$4" "$5" "$6")
    if channels_in "$c" "$7" "$8"; then
        pass "$1: the $5x$6 area at $3,$4 averages $c"
    else
        fail "$1: the $5x$6 area at $3,$4 averages $c, expected every channel in $7..$8"
    fi
}
shot() {
    import -window root "$out/$1.png"
    echo "$out/$1.png"
}
# The first visible window of a process whose width is $2 (or any width), within $3 tenths of a second.
wait_window() {
    local pid=$1 width=${2:-} tries=${3:-100} w
    for _ in $(seq 1 "$tries"); do
        kill -0 "$pid" 2>/dev/null || return 1
        for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            if [ -z "$width" ] || [ "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | sed -n 's/^WIDTH=//p')" = "$width" ]; then
                echo "$w"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}
wait_exit() { # pid seconds -> sets exit_status
    local pid=$1
    for _ in $(seq 1 $(($2 * 10))); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        exit_status=timeout
        kill "$pid" 2>/dev/null || true
        return
    fi
    exit_status=0
    wait "$pid" || exit_status=$?
}
config_value() { # key -> the text of the element that follows <key>key</key>
    tr -d ' \n\t' <"$config_file" | sed -n "s:.*<key>$1</key><[a-z]*>\([^<]*\)</[a-z]*>.*:\1:p"
}

config_file=$config_home/OstrelSoftware/Timer/Configurations.plist

# Ends the script with the summary line; a script calls it last. A sanitizer's report in any program log
# fails the run, whatever the checks said.
finish() {
    local log
    for log in "$out"/*.log; do
        if grep -qE "runtime error:|AddressSanitizer|LeakSanitizer" "$log"; then
            fail "$(basename "$log"): a sanitizer reported: $(grep -m1 -E "runtime error:|AddressSanitizer|LeakSanitizer" "$log")"
        fi
    done
    echo "e2e: screenshots in $out"
    if [ "$failures" -gt 0 ]; then
        for log in "$out"/*.log; do
            [ -s "$log" ] && { echo "--- $log"; tail -20 "$log"; }
        done
        echo "e2e: $failures check(s) failed"
        exit 1
    fi
    echo "e2e: all checks passed"
}

# ---- Faults injected into the program (tests/e2e/faults.c, an LD_PRELOAD library) ----
# The environment variables that switch each fault on are described at the top of faults.c. Typical use:
#   faults=$(build_faults)
#   mapfile -t fault_env < <(faults_env "$faults")
#   env "${fault_env[@]}" OSTREL_FAULT_EINTR_SUFFIX=.mp3 "$bin" ... &
# The library is never built with sanitizers: it only passes calls on.

# Builds the library into the script's output folder with the system compiler and prints its path.
build_faults() {
    local source so
    source=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/faults.c
    so=$out/faults.so
    cc -shared -fPIC -O2 -Wall -Wextra -Werror -o "$so" "$source" -ldl -lpthread >&2 \
        || missing "the fault-injection library did not build"
    echo "$so"
}
# The assignments, one a line, that load the library SO into a program: LD_PRELOAD, and ASAN_OPTIONS for the
# sanitizer build, whose runtime otherwise refuses to start unless it comes first among the loaded libraries.
faults_env() { # so
    echo "LD_PRELOAD=$1${LD_PRELOAD:+:$LD_PRELOAD}"
    echo "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
}
# Sets the wall-clock shift the library reads from FILE, in one rename so that no reading sees half a number.
set_wall_shift() { # file seconds
    printf '%s\n' "$2" >"$1.new"
    mv -f "$1.new" "$1"
}

# The processes whose environment holds OSTREL_E2E_MARK=MARK, one "pid command" a line: what a program started
# with that mark, and whatever it started in turn, carries it, even once reparented away from the program.
marked_processes() { # mark
    local environ p
    for environ in /proc/[0-9]*/environ; do
        p=${environ#/proc/}
        p=${p%/environ}
        [ "$p" = "$$" ] && continue
        if grep -qzx "OSTREL_E2E_MARK=$1" "$environ" 2>/dev/null; then
            echo "$p $({ tr '\0' ' ' <"/proc/$p/cmdline"; } 2>/dev/null)"
        fi
    done
}
