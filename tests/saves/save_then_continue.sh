#!/bin/sh
# A pier saved by one run of the headless game and continued by a second run on the same
# storage: the second run's state, written right after the continue, is the first run's state
# written right after its save.
#   save_then_continue.sh HEADLESS ASSETS DIR
set -eu
headless=$1 assets=$2 dir=$3
here=$(dirname "$0")
rm -rf "$dir" && mkdir -p "$dir/storage"
"$headless" --assets "$assets" --lang Spanish --storage "$dir/storage" \
    --script "$here/pier_save.txt" --state "$dir/saved.json"
"$headless" --assets "$assets" --lang Spanish --storage "$dir/storage" \
    --script "$here/pier_continue.txt" --state "$dir/continued.json"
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
print("the continued pier is the saved one")
PY
