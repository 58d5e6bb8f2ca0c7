#!/bin/sh
# The texts' report (tools/text_report.py) names each wrong text of its fixtures, spares the one
# on the fixtures' allow-list, and fails.
#   check_report.sh PYTHON SOURCE_ROOT OUT
set -u
python=$1 root=$2 out=$3
if "$python" "$root/tools/text_report.py" --root "$root" --allow "$root/tests/texts/report.allow" \
    "$root/tests/texts/report.texts.tsv" "$root/tests/texts/report.art" > "$out.log" 2>&1; then
    echo "the report passed texts that are wrong"; cat "$out.log"; exit 1
fi
status=0
for expected in \
    "REPORT.COPIADO: copied (it): the same as the es text" \
    "REPORT.CIRILICO: script (en): Cyrillic letters" \
    "REPORT.SIN_CIRILICO: script (ru): the Russian text has no Cyrillic letters" \
    "REPORT.ACENTOS: script (en): Spanish marks" \
    "REPORT.BORDE: spacing (en): spaces at an end or doubled" \
    "REPORT.ESPACIO: spacing (fr): a plain space where a no-break space keeps the mark on its line" \
    "REPORT.MARCAS: markup (pt): markup [] where the es text has ['{nombre}']" \
    "tests/texts/report.texts.tsv:9: empty: VACIO has an empty fr text" \
    "tests/texts/report.texts.tsv:10: overflow: LARGO (en) does not fit one line of the caption" \
    "tests/texts/report.art:7: empty (pt): no text" \
    "REPORT.NOMBRE: copied (en): allowed: a name" \
    "problems: 10 (empty 2, copied 1, script 3, spacing 2, markup 1, overflow 1, table 0); allowed: 1"; do
    grep -qF "$expected" "$out.log" || { echo "not reported: $expected"; status=1; }
done
if grep -q "NOMBRE: copied (en): the same" "$out.log"; then
    echo "an allowed text was reported"; status=1
fi
[ $status -eq 0 ] && echo "every wrong text is named, the allowed one spared"
cat "$out.log"
exit $status
