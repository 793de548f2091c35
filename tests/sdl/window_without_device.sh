#!/bin/sh
# A window SDL can draw only in software (here SDL's dummy video driver) shows exactly what
# the headless mode draws: the same frames, seed and size give the same screenshot, byte for
# byte.
#   window_without_device.sh TAVIX
set -eu
tavix=$1
[ -x "$tavix" ] || { echo "no program $tavix" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$tavix" --size 480x600 --frames 40 --seed 5 \
  --fixed-dt 0.02 --data-dir "$work/window" --screenshot "$work/window.png" 2>/dev/null
"$tavix" --headless --frames 40 --seed 5 --fixed-dt 0.02 --data-dir "$work/headless" \
  --screenshot "$work/headless.png" 2>/dev/null
cmp "$work/window.png" "$work/headless.png"
