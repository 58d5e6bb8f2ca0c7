#!/bin/sh
# A pier saved by the game before the room kit (old_pier/) still loads and plays on; another
# older saved game of this folder and its script when named (old_park old_park_continue.txt).
#   continue_old_pier.sh HEADLESS ASSETS DIR [FIXTURE SCRIPT]
set -eu
headless=$1 assets=$2 dir=$3 fixture=${4:-old_pier} script=${5:-old_pier_continue.txt}
here=$(dirname "$0")
rm -rf "$dir" && mkdir -p "$dir/storage"
cp "$here"/"$fixture"/* "$dir/storage/"
"$headless" --assets "$assets" --lang Spanish --storage "$dir/storage" --log \
    --script "$here/$script" > "$dir/log.txt" || { tail -40 "$dir/log.txt"; exit 1; }
tail -1 "$dir/log.txt"
