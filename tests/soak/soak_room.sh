#!/bin/sh
# Random input in one room: the game saved at the room's entry, as the whole-game walkthrough
# first brings a player there (vantor-headless --save-at-entry), is continued from the title and
# then played by random hands (the script's soak command) for FRAMES frames; then the hands come
# off and the player must have the game again (expect-control). Fails on a crash or sanitizer
# report (a run's exit status), a FATAL line in the game's log, or a game that does not come back.
#   soak_room.sh HEADLESS ASSETS DIR SCENE [SEED [FRAMES]]
# SOAK_SEED and SOAK_FRAMES, when set, replace SEED and FRAMES: a failed run is repeated by its
# seed, e.g. SOAK_SEED=12 ctest -R soak.CUARTO_PARQUE$
set -eu
headless=$1 assets=$2 dir=$3 scene=$4
seed=${SOAK_SEED:-${5:-1}}
frames=${SOAK_FRAMES:-${6:-10000}}
here=$(dirname "$0")
walkthrough=$here/../scenarios/washington_round.txt
run() {
    "$headless" --assets "$assets" --lang Spanish --log "$@"
}

rm -rf "$dir" && mkdir -p "$dir/entry"
if ! run --storage "$dir/entry" --script "$walkthrough" --save-at-entry "$scene" \
    >"$dir/entry.log" 2>&1; then
    tail -n 20 "$dir/entry.log"
    echo "no saved game at the entry of $scene"
    exit 1
fi
grep -a "^saved at the entry" "$dir/entry.log"

cp -r "$dir/entry" "$dir/storage"
cat >"$dir/soak.txt" <<EOF
wait 6
click-clip mcPresentation.btnMainJugar
click-clip mcPresentation.btnMainContinuar
wait-play 1500
expect-scene $scene
soak $frames $seed
expect-control
EOF
echo "soak of $scene: seed $seed, $frames frames (again: SOAK_SEED=$seed)"
status=0
run --storage "$dir/storage" --script "$dir/soak.txt" --png "$dir/last.png" \
    >"$dir/soak.log" 2>&1 || status=$?
grep -a -e "^soak" -e "^in control" -e "^script passed" "$dir/soak.log" || true
if [ "$status" -ne 0 ]; then
    tail -n 30 "$dir/soak.log"
    echo "the soak of $scene with seed $seed ended with status $status"
    exit 1
fi
if grep -a -n "FATAL" "$dir/soak.log" | head -n 10 | grep .; then
    echo "the soak of $scene with seed $seed logged FATAL lines (log: $dir/soak.log)"
    exit 1
fi
