#!/usr/bin/env bash
# A game started with --watch on a copy of the bundled content, whose events.json is
# changed while it runs (watch_reload.script says when, by the lines it logs): the
# lantern shop's next visit shows the new text; a broken table then keeps the old rows,
# with exactly one error, which names the file and the line of the fault.
#   watch_reload.sh LANTERN CONTENT WORK SCRIPT
set -uo pipefail
lantern=$1 content=$2 work=$3 script=$4
rm -rf "$work" && mkdir -p "$work" && cp -r "$content" "$work/content" || exit 1
events="$work/content/Data/events.json"
output="$work/run.log"
id_line=$(grep -n '"事件ID": "R1D1E01A",' "$events" | head -1 | cut -d: -f1)

react() {
    case "$1" in
    *"script: first visit shown"*)
        # Saved as many editors save: a new file renamed over the old one.
        sed -i 's/的门板只卸下了一半/的门板今夜全关着/' "$events"
        ;;
    *"script: second visit shown"*)
        # Saved in place, and broken: the comma after the shop's id is gone, so the
        # parse fails where the next member starts, one line further down.
        sed '0,/"事件ID": "R1D1E01A",/s//"事件ID": "R1D1E01A"/' "$events" >"$work/broken.json"
        cat "$work/broken.json" >"$events"
        ;;
    esac
}

"$lantern" --headless --watch --scene GameScene --content "$work/content" \
    --data-dir "$work/data" --script "$script" 2>&1 |
    while IFS= read -r line; do
        printf '%s\n' "$line" | tee -a "$output"
        react "$line"
    done
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ]; then
    echo "watch_reload: the game exited with $status"
    exit 1
fi
errors=$(grep -c '\[Error\]' "$output")
if [ "$errors" -ne 1 ]; then
    echo "watch_reload: expected one error line, found $errors"
    exit 1
fi
expected="live reload: Data/events.json:$((id_line + 1)):"
if ! grep '\[Error\]' "$output" | grep -qF "$expected"; then
    echo "watch_reload: the error does not name $expected"
    exit 1
fi
echo "watch_reload: passed"
