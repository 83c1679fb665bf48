#!/usr/bin/env bash
# Builds the two Debian packages in build-deb/ with Debian's hardening flags and checks them:
# lintian on each (no error, no warning), the desktop entry and the AppStream metainfo they
# ship, their files and dependencies, the hardening of each program, and runs from scratch roots
# they are unpacked into (both packages, and the batch package alone). Prints the packages' paths.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
build=build-deb
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# CMake takes no CPPFLAGS, where _FORTIFY_SOURCE stands; given every time, so that a folder
# configured earlier gets them too. Release's -O3 follows and wins over the -O2 they hold.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DTOLVANE_BUILD_TESTS=OFF -DTOLVANE_BUILD_GUI=ON \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
rm -f "$build"/tolvane*.deb
log=$(cd "$build" && cpack -G DEB 2>&1) || { echo "$log" >&2; exit 1; }

fail() { echo "package: $*" >&2; exit 1; }

version=$(grep -m1 '^project(' CMakeLists.txt | sed 's/.*VERSION \([0-9.]*\).*/\1/')
arch=$(dpkg --print-architecture)
batch="$build/tolvane_${version}_$arch.deb"
gui="$build/tolvane-gui_${version}_$arch.deb"
[ -f "$batch" ] && [ -f "$gui" ] || fail "cpack did not make $batch and $gui: $log"

# Each package holds its own files, and its copyright file and changelog.
check_files() {
  local deb=$1 package listing path
  package=$(dpkg-deb -f "$deb" Package)
  listing=$(dpkg-deb -c "$deb")
  shift
  for path in "$@" "usr/share/doc/$package/copyright" "usr/share/doc/$package/changelog.gz"; do
    grep -q " \./$path\$" <<<"$listing" || fail "$deb lacks /$path"
  done
}
check_files "$batch" usr/bin/tolvane usr/share/man/man1/tolvane.1.gz
icons=()
for size in 16 22 24 32 48 64 128 256; do
  icons+=("usr/share/icons/hicolor/${size}x$size/apps/tolvane.png")
done
check_files "$gui" usr/libexec/tolvane/tolvane-window usr/share/tolvane/help/index.html \
  usr/share/applications/tolvane.desktop usr/share/icons/hicolor/scalable/apps/tolvane.svg \
  usr/share/tolvane/translations/tolvane_de.qm \
  "${icons[@]}" usr/share/metainfo/invalid.tolvane.tolvane.metainfo.xml
grep -q 'libexec\|share/applications' <<<"$(dpkg-deb -c "$batch")" && fail "$batch holds window files"

depends=$(dpkg-deb -f "$batch" Depends)
grep -q 'qt' <<<"$depends" && fail "$batch depends on Qt: $depends"
depends=$(dpkg-deb -f "$gui" Depends)
for package in "tolvane (= $version)" libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 \
               libqt6svg6; do
  grep -qF "$package" <<<"$depends" || fail "$gui does not depend on $package: $depends"
done

for deb in "$batch" "$gui"; do
  report=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian on $deb: $report"
done

root=$(mktemp -d)
batchroot=$(mktemp -d)
trap 'rm -rf "$root" "$batchroot"' EXIT
dpkg -x "$batch" "$root"
dpkg -x "$gui" "$root"
dpkg -x "$batch" "$batchroot"

hints=$(desktop-file-validate "$root/usr/share/applications/tolvane.desktop" 2>&1) ||
  fail "the desktop entry does not validate: $hints"
[ -z "$hints" ] || fail "the desktop entry draws hints: $hints"
appstream=$(appstreamcli validate --pedantic --no-net \
            "$root/usr/share/metainfo/invalid.tolvane.tolvane.metainfo.xml" 2>&1) ||
  fail "the AppStream metainfo does not validate: $appstream"
[[ "$(zcat "$root/usr/share/doc/tolvane/changelog.gz")" == "tolvane ($version) "* ]] ||
  fail "the changelog's newest entry is not $version"
grep -qF "<release version=\"$version\"" \
  "$root/usr/share/metainfo/invalid.tolvane.tolvane.metainfo.xml" ||
  fail "the AppStream release is not $version"

# PIE, RELRO, BIND_NOW and FORTIFY in each program.
for program in usr/bin/tolvane usr/libexec/tolvane/tolvane-window; do
  elf=$(readelf -hldW --dyn-syms "$root/$program")
  grep -q 'Type: *DYN' <<<"$elf" || fail "/$program is not position-independent"
  grep -q GNU_RELRO <<<"$elf" || fail "/$program lacks RELRO"
  grep -q 'BIND_NOW' <<<"$elf" || fail "/$program lacks BIND_NOW"
  grep -q '_chk@' <<<"$elf" || fail "/$program is not built with FORTIFY"
done

bin="$root/usr/bin/tolvane"
said=$("$bin" --version)
[ "${said%%$'\n'*}" = "tolvane $version" ] || fail "--version does not say $version: $said"
printf 'one\ntwo\n' >"$root/first"
printf 'one\n2\n' >"$root/second"
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin" -n "$root/first" "$root/second"
status=$?
# Without a reachable display the window program itself says so: it was found and started.
message=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:9876 "$bin" "$root/first" \
          "$root/second" 2>&1)
window=$?
# With the batch package alone, the same run is told where the window program comes from.
alone=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:9876 "$batchroot/usr/bin/tolvane" \
        "$root/first" "$root/second" 2>&1)
without=$?
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$batchroot/usr/bin/tolvane" -n \
  "$root/first" "$root/second"
alonestatus=$?
set -e
[ "$status" -eq 1 ] || fail "a batch run from the packages exits with $status, not 1"
[ "$alonestatus" -eq 1 ] || fail "a batch run from the batch package exits with $alonestatus, not 1"
[ "$window" -eq 127 ] && [[ "$message" == "tolvane: cannot open the display"* ]] ||
  fail "the window program does not start from the package: $message"
[ "$without" -eq 127 ] && [[ "$alone" == *"tolvane-gui"* ]] ||
  fail "without tolvane-gui a windowed run says: $alone ($without)"
grep -q "Tolvane $version" <<<"$(zcat "$root/usr/share/man/man1/tolvane.1.gz")" ||
  fail "the manual page does not carry version $version"
echo "$batch"
echo "$gui"
