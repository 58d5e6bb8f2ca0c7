#!/bin/sh
# A game saved by one run of the headless game and continued by a second run on the same
# storage: the second run's state, written right after the continue, is the first run's state
# written right after its save. The pier's scripts unless others are named; a third script, when
# named, continues the same saved game once more and plays on. With a scene, the first run's new
# game begins in that room (its start kit) instead of the pier.
#   save_then_continue.sh HEADLESS ASSETS DIR [SAVE CONTINUE [PLAY_ON [SCENE]]]
set -eu
headless=$1 assets=$2 dir=$3
here=$(dirname "$0")
save_script=${4:-$here/pier_save.txt} continue_script=${5:-$here/pier_continue.txt}
play_on=${6:-} scene=${7:-}
rm -rf "$dir" && mkdir -p "$dir/storage"
"$headless" --assets "$assets" --lang Spanish --storage "$dir/storage" \
    ${scene:+--start-scene "$scene"} --script "$save_script" --state "$dir/saved.json"
"$headless" --assets "$assets" --lang Spanish --storage "$dir/storage" \
    --script "$continue_script" --state "$dir/continued.json"
python3 - "$dir/saved.json" "$dir/continued.json" <<'PY'
import json, sys
# The room's music comes back once the sound gate opens, a few frames after a continue.
volatile = {"NewVersion", "NewVersion2", "ContinueSavedGame", "nSavedGames", "titlePage", "sound", "ticks"}
a, b = (json.load(open(p)) for p in sys.argv[1:3])
for k in volatile:
    a.pop(k, None); b.pop(k, None)
if a != b:
    for k in sorted(set(a) | set(b)):
        if a.get(k) != b.get(k):
            print(f"{k}: saved {json.dumps(a.get(k))} continued {json.dumps(b.get(k))}")
    sys.exit(1)
print("the continued game is the saved one")
PY
if [ -n "$play_on" ]; then
    "$headless" --assets "$assets" --lang Spanish --storage "$dir/storage" --script "$play_on"
fi
