#!/bin/sh
# Plays the README's first-wave script of EASY with the built game and checks that it ran to
# its end and that what the README says of it is so: the pictures it asks for are written, the
# level it chose is stored, and the towers stand on the tiles its comments name (the game is
# saved through the pause menu at the end, so the stored game tells where they stand).
# Usage: readme_script.sh TAVIX README
set -eu
tavix=$1
readme=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk '/^# easy-first-wave/{f=1} f&&/^```$/{exit} f' "$readme" | sed "s|/tmp/|$work/|g" > "$work/script.txt"
grep -q 'quit' "$work/script.txt" || { echo "no script found in $readme"; exit 1; }
# In place of the quit: the pause key, then SAVE GAME once the menu is up.
quit=$(awk '$2 == "quit" { print $1 }' "$work/script.txt")
awk -v t="$quit" '$2 == "quit" { print t, "key escape"; print t + 0.6, "tap 0 60";
    print t + 1.2, "quit"; next } { print }' "$work/script.txt" > "$work/saving.txt"
"$tavix" --headless --fixed-dt 0.02 --seed 7 --data-dir "$work/data" --script "$work/saving.txt"
for picture in easy-wave-1.png easy-wave-1-later.png; do
    [ -s "$work/$picture" ] || { echo "missing $picture"; exit 1; }
done
settings="$work/data/settings.json"
grep -q '"selectedLevelName": *"EASY"' "$settings" ||
    { echo "EASY was not chosen"; cat "$settings"; exit 1; }

# The tiles the README names, in the order of its comments: "x y" a line.
grep -o '([0-9]*, [0-9]*)' "$work/script.txt" | tr -d '(),' > "$work/named.txt"
[ -s "$work/named.txt" ] || { echo "the README's script names no tiles"; exit 1; }
# The saved towers' tiles, in the order they were placed: the stored game is one JSON text in
# the settings, its integer keys and values in two lists of the same order.
stored=$(sed -n 's/^[[:space:]]*"s\.0": *"\(.*\)",*$/\1/p' "$settings" | sed 's/\\"/"/g')
[ -n "$stored" ] || { echo "the game was not saved"; cat "$settings"; exit 1; }
list() { printf '%s\n' "$stored" | sed -n "s/.*\"$1\":\[\([^]]*\)\].*/\1/p" | tr ',' '\n' | tr -d '"'; }
list intKeyList > "$work/keys.txt"
list intValueList > "$work/values.txt"
paste -d ' ' "$work/keys.txt" "$work/values.txt" | awk '
    $1 ~ /^sg\.l\.b\.tL\.[0-9]+\.x$/ { split($1, k, "."); x[k[5]] = $2; n = k[5] + 1 > n ? k[5] + 1 : n }
    $1 ~ /^sg\.l\.b\.tL\.[0-9]+\.y$/ { split($1, k, "."); y[k[5]] = $2 }
    END { for (i = 0; i < n; ++i) print x[i], y[i] }' > "$work/placed.txt"
if ! cmp -s "$work/named.txt" "$work/placed.txt"; then
    echo "the README names the tiles"; cat "$work/named.txt"
    echo "but the towers stand on"; cat "$work/placed.txt"
    exit 1
fi
echo "README script played to its end; its towers stand where it says"
