#!/bin/sh
# The check of the rooms' text tables refuses a table with gaps, naming file and line of each.
#   check_gaps.sh PYTHON SOURCE_ROOT OUT
set -u
python=$1 root=$2 out=$3
if "$python" "$root/tools/room_texts.py" "$out" "$root/cmake/game_font.cmake" \
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$root" "$root/tests/texts/gaps.texts.tsv" \
    2> "$out.log"; then
    echo "a table with gaps was accepted"; exit 1
fi
status=0
for expected in \
    "tests/texts/gaps.texts.tsv:3: SIN_RUSO has no ru column" \
    "tests/texts/gaps.texts.tsv:4: VACIO has an empty fr text" \
    "tests/texts/gaps.texts.tsv:5: GLIFO (es) has characters the game's font lacks: '☃' U+2603" \
    "tests/texts/gaps.texts.tsv:6: LARGO (es) does not fit one line of the caption" \
    "tests/texts/gaps.texts.tsv:7: id 'bad id' is not a name" \
    "tests/texts/gaps.texts.tsv:8: id SIN_RUSO is already on line 3"; do
    grep -qF "$expected" "$out.log" || { echo "not reported: $expected"; status=1; }
done
[ $status -eq 0 ] && echo "every gap is named by file and line"
cat "$out.log"
exit $status
