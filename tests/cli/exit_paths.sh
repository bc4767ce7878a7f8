#!/usr/bin/env bash
# exit_paths.sh CASE LANTERN LANTERN_SAVE OUT ENDINGS_CONTENT
#
# Ends the real program one way (CASE) right after a short visit (exit_visit.script) whose
# autosave is still being written: every rename of a safe write is held back
# (LANTERN_TEST_RENAME_DELAY_MS), so a program that ended without waiting for its save
# writer would leave no slot, or the older record, and a temporary file.  Then slot 0 must
# hold the visit's record (the evening paper bought: InfNews01), no temporary file may be
# left in Saves/, the log must say which way the program ended and end with its closing
# line.  Going to the background drains the writer too while play goes on: the slot is
# checked while the program still runs, and a SIGTERM ends it.  Two programs started at
# once write a log file each (two_programs_at_once).
set -euo pipefail

name=$1
lantern=$2
save_tool=$3
out=$4/$1
endings_content=$5
here=$(cd "$(dirname "$0")" && pwd)

fail() {
  # A program held after its visit would go on writing into $out for a minute.
  [[ -n ${pid:-} ]] && kill -s KILL "$pid" 2>/dev/null
  echo "$name: $*" >&2
  [[ -f $out/stderr ]] && { echo "--- standard error:" >&2; tail -n 30 "$out/stderr" >&2; }
  exit 1
}

# What every case may change.
delay=800               # ms each rename waits
window=no               # yes: the SDL back end on the dummy video driver
tail=""                 # script lines after the visit
ending=self             # self | signal (SIG once the visit is done) | background
sig=""
status=0                # the exit status wanted
reason=""               # how the log says the program ended
record=InfNews01        # what the slot's record must hold
extra=()
script_source=$here/exit_visit.script
content=()
# Holds a run after its visit until something else ends it; by itself it fails after 60 s.
hold=$'screenshot visit-done\nwait-for-log a line that is never written'

case $name in
  script_end) reason="the script is done" ;;
  script_quit) tail=quit; reason="the script is done" ;;
  script_failure) tail="expect-text 没有这句话"; status=1; reason="the script failed" ;;
  frames_end) tail="wait 3600"; reason="the frames are done" ;;
  sigterm | sigint | sigterm_window | sigint_window)
    ending=signal
    sig=${name%_window}
    sig=${sig^^}
    [[ $name == *_window ]] && window=yes
    tail=$hold
    reason=$sig
    ;;
  quit_event | quit_event_window | window_close)
    [[ $name == quit_event ]] || window=yes
    event=quit
    [[ $name == window_close ]] && event=window-close
    tail="system-event $event"$'\n'"$hold"
    reason="the window was closed"
    ;;
  background | background_window | window_hidden | window_minimized)
    [[ $name == background ]] || window=yes
    event=background
    [[ $name == window_* ]] && event=${name//_/-}
    ending=background
    tail="system-event $event"$'\n'"$hold"
    reason=SIGTERM
    ;;
  background_mid_visit | background_in_narrative)
    # Away before the autosave that would have kept it: the paper just bought (read on
    # its outcome's page, the newsstand's close still to come), or a new game still in
    # its opening narrative (no slot yet).  Going to the background writes slot 0 itself.
    if [[ $name == background_mid_visit ]]; then
      cut='expect-text 获得信息'
    else
      cut='expect-text 雨是从黄昏开始下的'
      record=新冒险
    fi
    script_source=$4/$1.script
    mkdir -p "$4"
    sed "/^$cut\$/q" "$here/exit_visit.script" >"$script_source"
    ending=background
    tail="system-event background"$'\n'"$hold"
    reason=SIGTERM
    ;;
  script_end_undelayed) delay=0; reason="the script is done" ;;
  visit_at_once)
    # A place tapped and the run ended at once, before its event shows (and writes):
    # the new game's slot 0 comes from the narrative's close.
    script_source=$here/exit_visit_at_once.script
    record=新冒险
    reason="the script is done"
    ;;
  ten_script_ends)
    # Ten ordinary runs (no rename held back) of the visit, each ended by its script's end.
    for i in $(seq 10); do
      "$0" script_end_undelayed "$lantern" "$save_tool" "$out" "$endings_content" >/dev/null ||
        { echo "$name: run $i failed" >&2; exit 1; }
    done
    echo "$name: ten runs, each slot 0 readable with the visit's record, no temporary file"
    exit 0
    ;;
  two_programs_at_once)
    # Two programs started together, their data folders side by side: each writes a log
    # file of its own in the Logs/ they share, from its start line to its closing line.
    rm -rf "$out"
    mkdir -p "$out"
    for run in a b; do
      "$lantern" --headless --frames 30 --data-dir "$out/$run" >/dev/null 2>&1 &
    done
    wait
    logs=("$out"/Logs/*.log)
    [[ ${#logs[@]} == 2 ]] || fail "${#logs[@]} log files in $out/Logs, wanted 2"
    for log in "${logs[@]}"; do
      [[ $(head -n 1 "$log") == "=== Log started at "* ]] || fail "$log does not start with its start line"
      [[ $(tail -n 1 "$log") == "=== Log ended at "* ]] || fail "$log does not end with its closing line"
      (($(grep -c "=== Log started at " "$log") == 1)) || fail "$log holds the lines of two programs"
    done
    echo "$name: two log files, each of one program"
    exit 0
    ;;
  start_menu_quit)
    # The endings fixture's way home: a fatal jump, giving up, 回到首页, then the start
    # menu's 退出游戏.  The slot keeps the game as it was before the jump.
    script_source=$here/exit_start_menu.script
    content=(--content "$endings_content")
    record=墨川
    reason="the game quit"
    ;;
  *)
    echo "unknown case $name" >&2
    exit 2
    ;;
esac

rm -rf "$out"
mkdir -p "$out"
{ cat "$script_source"; [[ -n $tail ]] && printf '%s\n' "$tail"; } >"$out/run.script"
if [[ $name == frames_end ]]; then
  # The visit's own frames and two more: the counted run ends inside the tail's wait.
  frames=$(awk '$1 == "frames" { n += $2 } $1 == "wait" { n += int($2 * 60 + 0.999999) }
                END { print n + 2 }' "$script_source")
  extra=(--frames "$frames")
fi
args=(--scene GameScene --data-dir "$out/data" --screenshot-dir "$out/shots"
      --script "$out/run.script" "${content[@]}" "${extra[@]}")
if [[ $window == yes ]]; then
  export SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software
  args+=(--size 960x540)
else
  args+=(--headless)
fi
export SDL_AUDIODRIVER=dummy
if ((delay > 0)); then export LANTERN_TEST_RENAME_DELAY_MS=$delay; else unset LANTERN_TEST_RENAME_DELAY_MS; fi

# Waits up to 60 s for a line in the program's standard error or for a file.
wait_for() {
  local what=$1 file=${2:-}
  for _ in $(seq 600); do
    grep -qF -- "$what" "$out/stderr" 2>/dev/null && return 0
    [[ -n $file && -e $file ]] && return 0
    kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for \"$what\""
    sleep 0.1
  done
  fail "no \"$what\" after 60 s"
}

slot_holds_the_record() {
  local saves=$out/data/Saves
  [[ -f $saves/save_0.json ]] || fail "no save_0.json"
  "$save_tool" check "$saves/save_0.json" >/dev/null || fail "save_0.json is not a readable slot"
  "$save_tool" decode "$saves/save_0.json" | grep -qF "$record" ||
    fail "save_0.json holds an older record (no $record)"
  local leftovers
  leftovers=$(find "$saves" -name '*.tmp-*')
  [[ -z $leftovers ]] || fail "temporary files left: $leftovers"
}

"$lantern" "${args[@]}" >"$out/stdout" 2>"$out/stderr" &
pid=$!
case $ending in
  signal)
    wait_for "Screenshot visit-done" "$out/shots/visit-done.png"
    kill -s "$sig" "$pid"
    ;;
  background)
    wait_for "In the background: the work in flight is finished"
    kill -0 "$pid" 2>/dev/null || fail "the program ended on going to the background"
    slot_holds_the_record
    kill -s TERM "$pid"
    ;;
esac
code=0
wait "$pid" || code=$?
[[ $code == "$status" ]] || fail "exit status $code, wanted $status"
grep -qF "Ending ($reason)" "$out/stderr" || fail "the log does not say it ended by: $reason"
slot_holds_the_record
logs=("$out"/Logs/*.log)
[[ ${#logs[@]} == 1 && -f ${logs[0]} ]] || fail "not one log file in $out/Logs"
last=$(tail -n 1 "${logs[0]}")
[[ $last == "=== Log ended at "* ]] || fail "the log ends with: $last"
echo "$name: ended by $reason; slot 0 holds $record; no temporary file; the log is closed"
