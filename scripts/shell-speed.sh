#!/usr/bin/env bash
# Measures how fast output passes through the DOS shell: `cat` of a large text file in
# the shell inside ORX against the same `cat` straight in a pane of the same private,
# detached tmux server (two windows of one size, one shell each). Not run by the tests.
#
#   scripts/shell-speed.sh setup [CPUS]   start the server (pinned to CPUS, e.g. 2,3,
#                                         with everything it starts), ORX in its shell,
#                                         the plain shell, and the file
#   scripts/shell-speed.sh run orx|direct|nested
#                                         one cat in that window (nested: a tmux inside
#                                         the pane, another program that mirrors a pty);
#                                         returns once the shell has printed the file
#   scripts/shell-speed.sh load N [CPUS]  N busy loops beside it (pinned to CPUS)
#   scripts/shell-speed.sh unload         ends the busy loops
#   scripts/shell-speed.sh teardown       ends the server and removes the file
#
# Time `run orx` against `run direct` with any timer that runs commands in turn, e.g.
#   for i in 1 2 3 4 5; do /usr/bin/time -f %e scripts/shell-speed.sh run orx
#                          /usr/bin/time -f %e scripts/shell-speed.sh run direct; done
# A run waits for a tmux wait-for channel that the shell signals after the cat, never a
# fixed time. ORX_BINARY names the program (default build/app/orx); SHELL_SPEED_MB the
# file's size in megabytes (default 20).
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
socket=orx-shell-speed-$(id -u)
state=/tmp/$socket
file=$state/lines.txt
orx=${ORX_BINARY:-$top/build/app/orx}
cx=80
cy=25

tm() { tmux -L "$socket" "$@"; }

# Waits until the window's screen shows the text (at most 20 s).
wait_for_text() {
    local window=$1 text=$2
    for _ in $(seq 400); do
        if tm capture-pane -p -t "$window" 2>/dev/null | grep -qF -- "$text"; then
            return 0
        fi
        sleep 0.05
    done
    echo "no \"$text\" in window $window:" >&2
    tm capture-pane -p -t "$window" >&2 || true
    return 1
}

# Lines of words of mixed length, some longer than the screen is wide, as cat would
# show a log or a message base export.
make_file() {
    local mb=${SHELL_SPEED_MB:-20}
    awk -v cb=$((mb * 1024 * 1024)) 'BEGIN {
        split("message base area echo netmail origin kludge path seen-by tearline", w, " ")
        n = 0
        for (i = 0; n < cb; ++i) {
            line = i ":"
            for (j = 0; j < 2 + (i * 7) % 23; ++j)
                line = line " " w[1 + (i + j) % 10]
            print line
            n += length(line) + 1
        }
    }' > "$file"
}

setup() {
    local cpus=${1:-}
    local pin=()
    [ -n "$cpus" ] && pin=(taskset -c "$cpus")
    [ -x "$orx" ] || { echo "no program at $orx (build first)" >&2; exit 1; }
    mkdir -p "$state"
    make_file
    printf 'set -g status off\nset -s escape-time 10\n' > "$state/tmux.conf"
    # The server, and so both shells and ORX, runs on the given processors.
    "${pin[@]}" tmux -L "$socket" -f "$state/tmux.conf" new-session -d -s speed -n orx -x $cx -y $cy \
        -e TERM=xterm-256color "env COMSPEC=/bin/sh PS1='speed\$ ' ENV= '$orx'"
    tm new-window -d -t speed: -n direct -e TERM=xterm-256color "env PS1='speed\$ ' ENV= /bin/sh"
    # For comparison, another program that mirrors a pty: a tmux inside the pane.
    tm new-window -d -t speed: -n nested -e TERM=xterm-256color \
        "env -u TMUX ENV= tmux -L $socket-inner -f $state/tmux.conf new-session /bin/sh"
    # ORX starts with the Open File dialog; Escape closes it, then File > DOS shell.
    wait_for_text speed:orx "Open File"
    tm send-keys -t speed:orx Escape
    wait_for_text speed:orx "Compiled:"
    tm send-keys -t speed:orx M-f
    wait_for_text speed:orx "DOS shell"
    tm send-keys -t speed:orx d
    wait_for_text speed:orx "speed\$"
    wait_for_text speed:direct "speed\$"
    # The inner server's shell does not take the prompt from its environment: set it.
    tm send-keys -t speed:nested -l "PS1='speed\$ '"
    tm send-keys -t speed:nested Enter
    wait_for_text speed:nested "speed\$"
    echo "ready: $(wc -c < "$file") bytes in $file; server pinned to ${cpus:-any processor}"
}

run() {
    local window=$1
    case $window in orx | direct | nested) ;; *) echo "run orx|direct|nested" >&2; exit 2 ;; esac
    local channel=done-$window-$$
    tm send-keys -t "speed:$window" -l "cat $file; tmux -L $socket wait-for -S $channel"
    tm send-keys -t "speed:$window" Enter
    tm wait-for "$channel"
}

load() {
    local count=${1:-1} cpus=${2:-}
    local pin=()
    [ -n "$cpus" ] && pin=(taskset -c "$cpus")
    mkdir -p "$state"
    for _ in $(seq "$count"); do
        "${pin[@]}" sh -c 'while :; do :; done' &
        echo $! >> "$state/load.pids"
    done
}

unload() {
    [ -f "$state/load.pids" ] || return 0
    while read -r pid; do kill "$pid" 2>/dev/null || true; done < "$state/load.pids"
    rm -f "$state/load.pids"
}

teardown() {
    unload
    tmux -L "$socket-inner" kill-server 2>/dev/null || true
    tm kill-server 2>/dev/null || true
    rm -rf "$state"
}

command=${1:-}
shift || true
case $command in
setup) setup "$@" ;;
run) run "$@" ;;
load) load "$@" ;;
unload) unload ;;
teardown) teardown ;;
*) sed -n '2,23p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
esac
