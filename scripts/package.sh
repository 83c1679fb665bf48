#!/usr/bin/env bash
# Builds the Debian package from the Release build in build/ (configured here when missing) and
# checks it: the files it installs, the Qt runtime it depends on, and that the program and its
# window program run from a scratch root it is unpacked into. Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target tolvane tolvane-window tolvane_man >/dev/null
rm -f build/tolvane_*.deb
log=$(cd build && cpack -G DEB 2>&1) || { echo "$log" >&2; exit 1; }
deb=$(ls build/tolvane_*.deb)

fail() { echo "package: $*" >&2; exit 1; }

listing=$(dpkg-deb -c "$deb")
for path in usr/bin/tolvane usr/libexec/tolvane-window usr/share/tolvane/help/index.html \
            usr/share/applications/tolvane.desktop \
            usr/share/icons/hicolor/scalable/apps/tolvane.svg usr/share/man/man1/tolvane.1.gz; do
  grep -q " \./$path\$" <<<"$listing" || fail "$deb lacks /$path"
done
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6svg6; do
  grep -q "\b$package\b" <<<"$depends" || fail "$deb does not depend on $package"
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
bin="$root/usr/bin/tolvane"
version=$(grep -m1 '^project(' CMakeLists.txt | sed 's/.*VERSION \([0-9.]*\).*/\1/')
[ "$("$bin" --version | head -n1)" = "tolvane $version" ] || fail "--version does not say $version"
printf 'one\ntwo\n' >"$root/first"
printf 'one\n2\n' >"$root/second"
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin" -n "$root/first" "$root/second"
status=$?
# Without a reachable display the window program itself says so: it was found and started.
message=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:9876 "$bin" "$root/first" \
          "$root/second" 2>&1)
window=$?
set -e
[ "$status" -eq 1 ] || fail "a batch run from the package exits with $status, not 1"
[ "$window" -eq 127 ] && [[ "$message" == "tolvane: cannot open the display"* ]] ||
  fail "the window program does not start from the package: $message"
zcat "$root/usr/share/man/man1/tolvane.1.gz" | grep -q "Tolvane $version" ||
  fail "the manual page does not carry version $version"
echo "$deb"
