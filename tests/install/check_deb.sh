#!/usr/bin/env bash
# Builds the Debian package from the build tree and checks it: name, version, section, the SDL2
# runtime libraries among its dependencies, the files where Debian wants them, and no lintian
# error (its warnings are printed for the log).
#   check_deb.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2

fail() { echo "install.deb: $*" >&2; exit 1; }
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps installs it)"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tavix-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/tavix_"$version"_*.deb)
[ -f "${debs[0]}" ] || { cat "$work/cpack.log" >&2; fail "cpack wrote no tavix_${version}_*.deb"; }
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tavix ] || fail "the package is called $(field Package)"
[ "$(field Version)" = "$version" ] || fail "the package's version is $(field Version), not $version"
[ "$(field Section)" = games ] || fail "the package's section is $(field Section)"
depends=$(field Depends)
tr ',|' '\n\n' <<< "$depends" | sed 's/^ *//; s/ .*//' > "$work/depends"
for lib in libsdl2-2.0-0 libpng16-16 libdeflate0 libc6 libstdc++6; do
  grep -qxF "$lib" "$work/depends" || fail "Depends lacks $lib: $depends"
done
[ -n "$(field Description | sed -n 2p)" ] || fail "the package has no long description"

dpkg-deb -c "$deb" | awk '{print $6}' > "$work/contents"
for file in ./usr/games/tavix ./usr/share/tavix/assets/Atlases/1_main.json \
  ./usr/share/applications/org.tavix.Tavix.desktop ./usr/share/metainfo/org.tavix.Tavix.metainfo.xml \
  ./usr/share/icons/hicolor/48x48/apps/org.tavix.Tavix.png ./usr/share/man/man6/tavix.6.gz \
  ./usr/share/doc/tavix/copyright ./usr/share/doc/tavix/changelog.gz; do
  grep -qxF "$file" "$work/contents" || fail "the package lacks $file"
done
if dpkg-deb -c "$deb" | awk '{print $2}' | grep -qv '^root/root$'; then
  fail "the package has files not owned by root"
fi

# lintian: an error (or lintian failing to run) fails the test; warnings are shown.
status=0
lintian --fail-on error --display-level '>=warning' "$deb" > "$work/lintian.txt" 2>&1 || status=$?
sed 's/^/  /' "$work/lintian.txt"
[ "$status" -eq 0 ] || fail "lintian reports errors (or failed, status $status)"
echo "install.deb: $(basename "$deb") $(du -k "$deb" | cut -f1) KiB, Installed-Size $(field Installed-Size) KiB," \
  "$(grep -c '^W: ' "$work/lintian.txt" || true) lintian warnings"
