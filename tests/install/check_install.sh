#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop gets from it: every file
# in its place, the menu entry and the software centre's page valid, the icons the sizes they
# claim, a manual that covers every option, and a program that runs from anywhere, even after
# the prefix is moved, and says where it looked when its assets are gone.
#   check_install.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
build=$1 id=$2 version=$3

fail() { echo "install.tree: $*" >&2; exit 1; }
for tool in cmake desktop-file-validate appstreamcli identify man zcat; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps installs it)"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tavix-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" --strip > "$work/install.log" ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
manual=$prefix/share/man/man6/tavix.6.gz
for file in bin/tavix share/tavix/assets/Atlases/1_main.json share/tavix/assets/Atlases/visitor2.fnt \
  share/tavix/assets/sounds share/tavix/assets/dialogs share/doc/tavix/copyright \
  share/doc/tavix/changelog.gz; do
  [ -e "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/tavix" ] || fail "bin/tavix is not executable"
if find "$prefix/share/tavix" -name 'contact_sheet*' -o -name '.baked.stamp' | grep -q .; then
  fail "the review pages or the bake stamp were installed with the assets"
fi
for size in 48 64 128 192 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x$size/apps/$id.png
  [ -f "$icon" ] || fail "no $size px icon"
  [ "$(identify -format '%m %wx%h' "$icon")" = "PNG ${size}x$size" ] ||
    fail "$icon is not a $size px PNG: $(identify "$icon")"
done

# The menu entry and the software centre's page.
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
for key in "Icon=$id" "Exec=tavix" "Categories=Game;StrategyGame;"; do
  grep -qxF "$key" "$desktop" || fail "$desktop lacks $key"
done
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "$metainfo does not launch $id.desktop"
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
[ "$newest" = "$version" ] ||
  fail "the newest release in $metainfo is '$newest', the game's version is $version"

# The manual renders cleanly and names every option the program knows.
warnings=$(LC_ALL=C MANWIDTH=200 man --warnings -l "$manual" 2>&1 > "$work/manual.txt") || true
[ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
grep -q "Tavix $version" "$work/manual.txt" || fail "the manual page is not for version $version"
options=$("$prefix/bin/tavix" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || fail "tavix --help lists no options"
for option in $options; do
  grep -qF -- "$option" "$work/manual.txt" || fail "the manual page does not describe $option"
done

# Run from another folder, with no --assets: the program finds share/tavix/assets itself.
run() {  # run PREFIX SHOT
  mkdir -p "$work/elsewhere"
  (cd "$work/elsewhere" && "$1/bin/tavix" --headless --frames 3 --data-dir "$work/data" \
    --screenshot "$2")
}
check_shot() {
  [ -f "$1" ] || fail "no screenshot $1"
  read -r format size colours <<< "$(identify -format '%m %wx%h %k' "$1")"
  [ "$format $size" = "PNG 480x600" ] || fail "$1 is $format $size, not a 480x600 PNG"
  [ "$colours" -ge 64 ] || fail "$1 has only $colours colours: not the game's picture"
}
[ "$("$prefix/bin/tavix" --version)" = "tavix $version" ] || fail "tavix --version is not $version"
run "$prefix" "$work/shot.png" || fail "the installed tavix failed"
check_shot "$work/shot.png"
mv "$prefix" "$work/moved"
run "$work/moved" "$work/moved.png" || fail "tavix failed after its prefix was moved"
check_shot "$work/moved.png"

# Without any assets it exits with 1 and names both places it looked.
mkdir -p "$work/lonely/bin"
cp "$work/moved/bin/tavix" "$work/lonely/bin/"
status=0
"$work/lonely/bin/tavix" --headless --frames 1 --data-dir "$work/data" 2> "$work/lonely.err" ||
  status=$?
[ "$status" -eq 1 ] || fail "without assets tavix exits with $status, not 1"
for place in "$work/lonely/bin/assets" "$work/lonely/share/tavix/assets"; do
  grep -qF "$place" "$work/lonely.err" || fail "the missing-assets message does not name $place: $(cat "$work/lonely.err")"
done
echo "install.tree: $(du -sk "$work/moved" | cut -f1) KiB installed, all checks passed"
