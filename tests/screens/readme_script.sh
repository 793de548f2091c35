#!/bin/sh
# Plays the README's first-wave script of EASY with the built game and checks that it ran to
# its end: the pictures it asks for are written and the level it chose is stored.
# Usage: readme_script.sh TAVIX README
set -eu
tavix=$1
readme=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk '/^# easy-first-wave/{f=1} f&&/^```$/{exit} f' "$readme" | sed "s|/tmp/|$work/|g" > "$work/script.txt"
grep -q 'quit' "$work/script.txt" || { echo "no script found in $readme"; exit 1; }
"$tavix" --headless --fixed-dt 0.02 --seed 7 --data-dir "$work/data" --script "$work/script.txt"
for picture in easy-wave-1.png easy-wave-1-later.png; do
    [ -s "$work/$picture" ] || { echo "missing $picture"; exit 1; }
done
grep -q '"selectedLevelName": *"EASY"' "$work/data/settings.json" ||
    { echo "EASY was not chosen"; cat "$work/data/settings.json"; exit 1; }
echo "README script played to its end"
