#!/bin/sh
# A pier saved by the game before the room kit (old_pier/) still loads and plays on.
#   continue_old_pier.sh HEADLESS ASSETS DIR
set -eu
headless=$1 assets=$2 dir=$3
here=$(dirname "$0")
rm -rf "$dir" && mkdir -p "$dir/storage"
cp "$here"/old_pier/* "$dir/storage/"
"$headless" --assets "$assets" --lang Spanish --storage "$dir/storage" --log \
    --script "$here/old_pier_continue.txt" > "$dir/log.txt" || { tail -40 "$dir/log.txt"; exit 1; }
tail -1 "$dir/log.txt"
