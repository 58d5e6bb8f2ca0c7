#!/bin/sh
# A game saved while the world map shows, continued by a second run on the same storage: the
# second run's state, written right after the continue, is the first run's state written right
# after its save; a third run continues it again and travels on.
#   map_save_then_continue.sh HEADLESS ASSETS DIR
set -eu
headless=$1 assets=$2 dir=$3
here=$(dirname "$0")
rm -rf "$dir" && mkdir -p "$dir/storage"
"$headless" --assets "$assets" --lang Spanish --storage "$dir/storage" --start-scene CUARTO_MAPA \
    --script "$here/map_save.txt" --state "$dir/saved.json"
"$headless" --assets "$assets" --lang Spanish --storage "$dir/storage" \
    --script "$here/map_continue.txt" --state "$dir/continued.json"
python3 - "$dir/saved.json" "$dir/continued.json" <<'PY'
import json, sys
# The counters of the run and the title's page differ between two runs by nature.
volatile = {"NewVersion", "NewVersion2", "ContinueSavedGame", "nSavedGames", "titlePage", "sound", "ticks"}
a, b = (json.load(open(p)) for p in sys.argv[1:3])
for k in volatile:
    a.pop(k, None); b.pop(k, None)
if a != b:
    for k in sorted(set(a) | set(b)):
        if a.get(k) != b.get(k):
            print(f"{k}: saved {json.dumps(a.get(k))} continued {json.dumps(b.get(k))}")
    sys.exit(1)
print("the continued map is the saved one")
PY
"$headless" --assets "$assets" --lang Spanish --storage "$dir/storage" \
    --script "$here/map_continue_play.txt"
