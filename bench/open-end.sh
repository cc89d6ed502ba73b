#!/usr/bin/env bash
# Times opening a big text file and showing its end, in the text window and in vim, as
# a user does it: in tmux at 80 x 25, from the command to the last line on the screen.
# It times; it never passes or fails.
#
#   bench/open-end.sh make FILE MB [lf|crlf]  writes a text of about MB megabytes:
#                                             lines of 40 to 100 characters, "Line N: ..."
#   bench/open-end.sh once orx|vim FILE       one opening (for an outside timer)
#   bench/open-end.sh time FILE [RUNS]        RUNS openings of each, in turn; prints the
#                                             median seconds of each and of orx / vim
#
# ORX names the program to time (default: build/app/orx beside this script); vim and tmux
# must be installed. Each opening runs its own tmux server, started by this script, so
# "taskset -c 0,1 bench/open-end.sh time FILE" pins both programs to two cores.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
orx=${ORX:-$top/build/app/orx}
kEndMark="End of the text."
# A tmux server of its own, started by this script (so it runs on the processors the
# script was given) and gone with its one session.
tmx() { tmux -L "open-end-$$" -f /dev/null "$@"; }

make_text() {
    local file=$1 mb=$2 kind=${3:-lf}
    local ors='\n'
    [ "$kind" = crlf ] && ors='\r\n'
    awk -v cb=$((mb * 1024 * 1024)) -v ors="$ors" -v mark="$kEndMark" 'BEGIN {
        srand(35)
        split("the a message area base sysop echo net node point reply origin tear line " \
              "header text index record field mail packet from to subject date kludge", w, " ")
        nw = length(w); total = 0
        for (n = 0; total < cb; ++n) {
            s = "Line " n ":"
            want = 40 + int(rand() * 61)
            while (length(s) < want)
                s = s " " w[1 + int(rand() * nw)]
            s = substr(s, 1, want)
            printf "%s%s", s, ors
            total += length(s) + length(ors)
        }
        printf "Line %d: %s%s", n, mark, ors
    }' >"$file"
}

# Waits until the screen shows the text, looking every few milliseconds without starting
# more than the one tmux client each time; a program that ended or a minute gone stops it.
exec {nap}<> <(:)
wait_for() {
    local session=$1 text=$2 screen i
    for ((i = 0; i < 20000; ++i)); do
        screen=$(tmx capture-pane -p -t "$session" 2>/dev/null) || {
            echo "open-end: $session ended" >&2
            exit 1
        }
        [[ $screen == *"$text"* ]] && return 0
        read -r -t 0.003 -u "$nap" || true
    done
    tmx kill-session -t "$session"
    echo "open-end: no \"$text\" on the screen" >&2
    exit 1
}

# One opening: start, wait for the first line, go to the end, wait for the last line.
once() {
    local prog=$1 file=$2 session="open-end-$$"
    local cmd key
    if [ "$prog" = vim ]; then
        cmd="vim -n -u NONE -i NONE $file"
        key=G
    else
        cmd="$orx $file"
        key=C-End
    fi
    tmx new-session -d -s "$session" -x 80 -y 25 "$cmd"
    wait_for "$session" "Line 0:"
    tmx send-keys -t "$session" "$key"
    wait_for "$session" "$kEndMark"
    tmx kill-session -t "$session"
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/open-end-$$"
}

now() { date +%s.%N; }

median() { sort -g | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

time_both() {
    local file=$1 runs=${2:-5} t0 t1 i
    local orxs=() vims=() ratios=()
    once orx "$file"  # the file into the page cache
    for ((i = 0; i < runs; ++i)); do
        t0=$(now); once orx "$file"; t1=$(now)
        local a; a=$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')
        t0=$(now); once vim "$file"; t1=$(now)
        local b; b=$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')
        orxs+=("$a"); vims+=("$b"); ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN { print a / b }')")
    done
    printf 'orx %.3f s  vim %.3f s  orx/vim %.2f (medians of %d)\n' \
        "$(printf '%s\n' "${orxs[@]}" | median)" "$(printf '%s\n' "${vims[@]}" | median)" \
        "$(printf '%s\n' "${ratios[@]}" | median)" "$runs"
}

case ${1:-} in
make) make_text "$2" "$3" "${4:-lf}" ;;
once) once "$2" "$3" ;;
time) time_both "$2" "${3:-5}" ;;
*)
    sed -n '2,14p' "$0"
    exit 2
    ;;
esac
