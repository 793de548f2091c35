#!/bin/sh
# Plays the same start of EASY twice with the built game, once at x2 game speed and once at x1
# for twice the frames, saves each through the pause menu, and checks that the two stored games
# are the same: every creep, tower, wave and counter where the other run has it.
# Usage: speed_script.sh TAVIX
set -eu
tavix=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# $1: the key pressed at 5 s (f for x2, 8 for nothing); $2: when the pause menu opens.
play() {
    cat > "$work/$1.txt" <<SCRIPT
0.5   tap -128 140
1.0   tap 120 -264
1.5   press -198 -264
1.7   move -100 0
1.9   move -40 20
2.1   release -40 20
2.5   press -150 -264
2.7   move -100 0
2.9   move 30 -60
3.1   release 30 -60
3.5   tap 0 276
5.01  key $1
$2    key escape
$(awk "BEGIN { print $2 + 0.6 }")  tap 0 60
$(awk "BEGIN { print $2 + 1.2 }")  quit
SCRIPT
    "$tavix" --headless --fixed-dt 0.02 --seed 7 --data-dir "$work/$1" --script "$work/$1.txt"
    sed -n 's/^[[:space:]]*"s\.0": *"\(.*\)",*$/\1/p' "$work/$1/settings.json" > "$work/$1.game"
    [ -s "$work/$1.game" ] || { echo "the game at key $1 was not saved"; exit 1; }
}
# 750 frames at x2 from 5.02 s, 1500 at x1.
play f 20.01
play 8 35.01
if ! cmp -s "$work/f.game" "$work/8.game"; then
    echo "x2 and x1 ended apart"; diff "$work/f.game" "$work/8.game" | head -c 2000; exit 1
fi
grep -q 'HeuristicsTower' "$work/f.game" && grep -q 'sg\.l\.b\.cL\.0\.__type' "$work/f.game" ||
    { echo "the towers were not placed or no wave came"; exit 1; }
echo "x2 ended where x1 did in twice the frames"
