#!/bin/sh
# A room saved by one run of the headless game begun there (its tester's kit) and continued by
# a second run on the same storage: the second run's state, written right after the continue,
# is the first run's state written right after its save; a third run continues the same save
# and plays the room on to its end.
#   room_save_then_continue.sh HEADLESS ASSETS DIR SCENE SAVE CONTINUE PLAY_ON (scripts)
set -eu
headless=$1 assets=$2 dir=$3 scene=$4 save=$5 continue=$6 playon=$7
rm -rf "$dir" && mkdir -p "$dir/storage"
"$headless" --assets "$assets" --lang Spanish --storage "$dir/storage" --start-scene "$scene" \
    --script "$save" --state "$dir/saved.json"
"$headless" --assets "$assets" --lang Spanish --storage "$dir/storage" \
    --script "$continue" --state "$dir/continued.json"
"$headless" --assets "$assets" --lang Spanish --storage "$dir/storage" --script "$playon"
python3 - "$dir/saved.json" "$dir/continued.json" <<'PY'
import json, sys
volatile = {"NewVersion", "NewVersion2", "ContinueSavedGame", "nSavedGames", "titlePage", "sound", "ticks"}
a, b = (json.load(open(p)) for p in sys.argv[1:3])
for k in volatile:
    a.pop(k, None); b.pop(k, None)
if a != b:
    for k in sorted(set(a) | set(b)):
        if a.get(k) != b.get(k):
            print(f"{k}: saved {json.dumps(a.get(k))} continued {json.dumps(b.get(k))}")
    sys.exit(1)
print("the continued room is the saved one")
PY
