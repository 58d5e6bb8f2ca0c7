#!/bin/sh
# A new game begun before the other regions' art came, as a page that fetches it while the pier
# plays: the prologue plays with those rooms built as empty stand-ins, the first task that would
# touch one waits, and once the art is in the game saves, starts anew with every room and goes on.
# Played through the pier, the hideout and the recording to the park, it must end in the state of
# the same script played with every file in from the start, for an art that comes early (before
# play reaches the main office) and one that comes late (play waits at the hideout for it).
#   late_art.sh HEADLESS ASSETS DIR SCRIPT
set -eu
headless=$1 assets=$2 dir=$3 script=$4
rm -rf "$dir" && mkdir -p "$dir"
run() {
    name=$1
    shift
    "$headless" --assets "$assets" --lang Spanish --log --script "$script" \
        --state "$dir/$name.json" "$@" > "$dir/$name.log"
}
run every-file
run early --late-art 300
run late --late-art 4000
for name in early late; do
    grep -q "el juego se arma de nuevo con todas las escenas" "$dir/$name.log" ||
        { echo "$name: play never waited for a room's art"; exit 1; }
    grep -q "Se sigue el juego grabado con todas las escenas" "$dir/$name.log" ||
        { echo "$name: the game was not built again with every room"; exit 1; }
done
python3 - "$dir" <<'PY'
import json, os, sys
# The wait costs the game one frame of its own count, and its new start a few ticks.
volatile = {"NewVersion", "NewVersion2", "ticks"}
d = sys.argv[1]
want = json.load(open(os.path.join(d, "every-file.json")))
failed = False
for name in ("early", "late"):
    got = json.load(open(os.path.join(d, name + ".json")))
    for k in sorted((set(want) | set(got)) - volatile):
        if want.get(k) != got.get(k):
            failed = True
            print(f"{name}: {k}: every file {json.dumps(want.get(k))[:300]} "
                  f"late art {json.dumps(got.get(k))[:300]}")
if failed:
    sys.exit(1)
print("the game begun before its art came plays on as the one begun with every file")
PY
