# Shared by the end-to-end scripts (tests/e2e/run-*): each sources this file first with its bundle folder as
# its first argument. It checks the prerequisites, starts a virtual X server of the script's own with openbox,
# and gives the helpers that drive and look at the real program. Screenshots and logs go to
# <build>/e2e/<script>/.
#
# The suite runs on machines busy with other work: a wait for something that must come (a window, an exit, a
# server) allows $patience seconds, and a time is judged against the same thing measured earlier in the same
# run, never against a fixed figure.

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

for tool in Xvfb xdotool xprop openbox icewm import convert; do
    command -v "$tool" >/dev/null || missing "$tool is missing (scripts/setup installs it)"
done

patience=30

out=$(dirname "$(dirname "$bundle")")/e2e/$(basename "$0")
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log
config_home=$(mktemp -d)
pids=()
server_pid=

# Whether a process is still this run's: this script's child, or one that forked itself away (a daemon) and is
# now init's. A busy machine soon gives the number of a process that ended to another, maybe another run's.
ours() { # pid
    local parent
    parent=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f2)
    [ -n "$parent" ] && { [ "$parent" = $$ ] || [ "$parent" = 1 ]; }
}
cleanup() {
    local p left=() live=()
    for p in "${pids[@]}"; do
        # With its own children: a copy of the program forked to run a helper and stuck before it did.
        ours "$p" && live+=("$p" $(pgrep -P "$p" || true))
    done
    for p in "${live[@]}"; do
        kill "$p" 2>/dev/null || true
        # A process a test stopped (a frozen server) takes the signal once it runs again.
        kill -CONT "$p" 2>/dev/null || true
    done
    # A process that does not end on SIGTERM (the failure a check has already reported) is not left behind.
    sleep 0.5
    for p in "${live[@]}"; do
        # An ended process whose parent went first may linger unreaped; it is gone all the same.
        case $(sed 's/.*) //' "/proc/$p/stat" 2>/dev/null | cut -d' ' -f1) in
        '' | Z) ;;
        *) left+=("$p") ;;
        esac
    done
    if [ ${#left[@]} -gt 0 ]; then
        echo "e2e: killing processes that outlived SIGTERM: ${left[*]}"
        kill -KILL "${left[@]}" 2>/dev/null || true
    fi
    # The X server goes last: a program still running when it went would report a lost display.
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$config_home"
}
trap cleanup EXIT

# The session has no bus: the program itself must then start none (an auto-launch forked it while its font
# thread allocated, and in the sanitizer build the child deadlocked in the allocator before it ran anything).
unset DBUS_SESSION_BUS_ADDRESS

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

# Runs COMMAND every tenth of a second until it succeeds; false when it has not within $patience seconds.
eventually() { # command...
    local deadline=$((SECONDS + patience))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# True when a time measured in this run (ms) exceeds the baseline, the same thing measured in this run without
# the fault, by no more than ALLOWED ms plus half the baseline again: a loaded machine stretches both alike.
in_time() { # measured baseline allowed
    [ "$1" -le $(($2 + $2 / 2 + $3)) ]
}

# Starts a virtual X server (Xvfb with ARGS, its output in LOG) and waits up to $patience seconds for its
# socket; sets xvfb_display (":N") and xvfb_pid. Xvfb takes the first free display number itself; a start that
# fails (another run took the number at the same moment, or the server did not come up in time) is tried
# again, on whichever number is free then. False after three failed starts.
start_xvfb() { # log args...
    local log=$1 attempt number numbers deadline
    shift
    numbers=$(mktemp)
    for attempt in 1 2 3; do
        : >"$numbers"
        Xvfb -displayfd 5 "$@" 5>"$numbers" >>"$log" 2>&1 &
        xvfb_pid=$!
        deadline=$((SECONDS + patience))
        number=
        while kill -0 "$xvfb_pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
            number=$(head -1 "$numbers" 2>/dev/null || true)
            if [ -n "$number" ] && [ -S "/tmp/.X11-unix/X$number" ]; then
                xvfb_display=:$number
                rm -f "$numbers"
                return 0
            fi
            sleep 0.1
        done
        echo "e2e: Xvfb start $attempt failed (display '$number')" | tee -a "$log"
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    done
    rm -f "$numbers"
    return 1
}
# Without -noreset the server resets whenever its last client leaves, as when one window manager has ended and
# the next not yet connected, and refuses connections while it does.
start_xvfb "$out/xvfb.log" -screen 0 1440x900x24 -nolisten tcp -noreset \
    || missing "no virtual X server could be started"
server_pid=$xvfb_pid
export DISPLAY=$xvfb_display

# The program's own sanitizer build finds the toolkit's deliberate one-time allocations (fonts, themes, type
# registrations) at exit; those are not the program's leaks.
export LSAN_OPTIONS="suppressions=$(dirname "${BASH_SOURCE[0]}")/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# A window manager announces itself on the root window once it manages the screen: the window it names
# there, empty while none does.
wm_check() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p'; }
# Waits up to $patience seconds for a window manager's announcement other than PREVIOUS (empty: any).
wm_announced() { # previous
    local current
    current=$(wm_check)
    [ -n "$current" ] && [ "$current" != "${1:-}" ]
}
wait_wm() { # previous
    eventually wm_announced "${1:-}"
}
openbox --sm-disable >"$out/openbox.log" 2>&1 &
wm_pid=$!
pids+=("$wm_pid")
wait_wm || missing "openbox did not announce itself within $patience s"

# Replaces the running window manager with icewm, its output in LOG; false when icewm has not announced
# itself within $patience seconds (the previous one's announcement may outlive it).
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
# True once a screenshot, taken again every fifth of a second for up to $patience seconds, shows the area in
# range: for what the program shows after a delay of its own (a menu, a tooltip, a redraw) that a busy machine
# stretches. The last screenshot is in $soon_shot.
area_soon() { # shot-name x y w h lo hi
    local deadline=$((SECONDS + patience))
    until soon_shot=$(shot "$1") && channels_in "$(area_colour "$soon_shot" "$2" "$3" "$4" "$5")" "$6" "$7"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}
check_area_soon() { # name shot-name x y w h lo hi
    area_soon "$2" "$3" "$4" "$5" "$6" "$7" "$8" || true
    check_area "$1" "$soon_shot" "$3" "$4" "$5" "$6" "$7" "$8"
}
# The first visible window of a process whose width is $2 (or any width), within $3 tenths of a second
# ($patience seconds when not given: a window that must come).
wait_window() {
    local pid=$1 width=${2:-} tries=${3:-$((patience * 10))} w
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
    describe_process "$pid" >&2
    return 1
}
# What a process that did not show a window was doing: its windows, shown or not, where its threads wait, the
# processes it started, and its threads' stacks when gdb is there to read them.
describe_process() { # pid
    local w task child
    echo "e2e: process $1: $(sed -n 's/^State:[[:space:]]*//p' "/proc/$1/status" 2>/dev/null)"
    for w in $(xdotool search --pid "$1" 2>/dev/null); do
        echo "e2e:   window $w: $(xdotool getwindowgeometry --shell "$w" 2>/dev/null | tr '\n' ' ')"
    done
    for task in /proc/"$1"/task/*; do
        [ -r "$task/stat" ] || continue
        echo "e2e:   thread $(basename "$task") $(cat "$task/comm" 2>/dev/null): waits in $(cat "$task/wchan" 2>/dev/null)"
    done
    for child in $(pgrep -P "$1" 2>/dev/null); do
        echo "e2e:   child $child: $(tr '\0' ' ' <"/proc/$child/cmdline" 2>/dev/null), waits in $(cat "/proc/$child/wchan" 2>/dev/null)"
    done
    if command -v gdb >/dev/null; then
        gdb -p "$1" -batch -ex "thread apply all bt 30" 2>/dev/null | grep -E '^(Thread|#)' | sed 's/^/e2e:   /'
    fi
}
# True when no visible window of a process is WIDTH wide (any width when empty) within $patience seconds.
wait_gone() { # pid width
    eventually no_window "$1" "${2:-}"
}
no_window() { # pid width
    local w
    for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        if [ -z "$2" ] || [ "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | sed -n 's/^WIDTH=//p')" = "$2" ]; then
            return 1
        fi
    done
}
# Waits up to SECONDS ($patience when not given) for a process to end; sets exit_status (a number, or
# "timeout" after which the process is sent SIGTERM) and exit_ms, how long it took.
wait_exit() { # pid [seconds]
    local pid=$1 started
    started=$(now_ms)
    for _ in $(seq 1 $((${2:-$patience} * 10))); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    exit_ms=$(($(now_ms) - started))
    if kill -0 "$pid" 2>/dev/null; then
        exit_status=timeout
        kill "$pid" 2>/dev/null || true
        return
    fi
    exit_status=0
    wait "$pid" || exit_status=$?
}
# Ends the program ($pid) with SIGTERM, as a session's end or a service manager does, and checks that it ended
# with status 0 and wrote its settings (holding LastSecondes SECONDS, when given); sets exit_ms.
sigterm_checked() { # what [seconds]
    rm -f "$config_file"
    kill -TERM "$pid" 2>/dev/null || true
    wait_exit "$pid"
    [ "$exit_status" = 0 ] && pass "$1: SIGTERM ended it with status 0, $exit_ms ms later" \
        || fail "$1: SIGTERM: exit status $exit_status after $exit_ms ms"
    if [ -f "$config_file" ] && { [ -z "${2:-}" ] || [ "$(config_value LastSecondes)" = "$2" ]; }; then
        pass "$1: settings written"
    else
        fail "$1: no settings written"
    fi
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
