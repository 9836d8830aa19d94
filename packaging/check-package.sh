#!/usr/bin/env bash
# Builds the Debian package of a configured and built tree, unpacks it into a scratch folder
# with dpkg -x and checks what it holds: only the program's files, each of them sound, and
# the program running from there.
#   packaging/check-package.sh BUILD_DIR
# Exit status: 0 all checks passed; 77 nothing to check here (the build makes no program, or
# the Debian tools are missing); 1 a check failed; 2 wrong use.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
conf=$build/packaging/check-package.conf
if [ ! -f "$conf" ]; then
  echo "check-package: $conf is missing; configure $build first" >&2
  exit 2
fi
setting() { sed -n "s/^$1='\(.*\)'\$/\1/p" "$conf"; }
version=$(setting version)
appstream_id=$(setting appstream_id)
has_program=$(setting has_program)
cpack=$(setting cpack)
if [ "$has_program" != yes ]; then
  echo "check-package: skipped, this build makes no veltrom program"
  exit 77
fi
for tool in dpkg dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null; then
    echo "check-package: skipped, $tool is not installed"
    exit 77
  fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failed=0
passed=0
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }
pass() { echo "ok: $*"; passed=$((passed + 1)); }
# expect DESCRIPTION COMMAND...: passes when the command succeeds.
expect() {
  local what=$1
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}

# Width and height of a PNG file, from its header.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }'
}

# ---- The package ------------------------------------------------------------------------------

if ! (cd "$build" && "$cpack" -G DEB -B "$scratch/out" --config "$build/CPackConfig.cmake") \
    >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  echo "FAIL: cpack could not make the package"
  exit 1
fi
arch=$(dpkg --print-architecture)
deb=$scratch/out/veltrom_${version}_${arch}.deb
if [ ! -f "$deb" ]; then
  echo "FAIL: cpack made no $(basename "$deb"), only:" "$(cd "$scratch/out" && ls ./*.deb 2>/dev/null)"
  exit 1
fi
pass "cpack made $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
dpkg-deb -f "$deb" Package Version Architecture Section Maintainer Depends | sed 's/^/   /'
expect "package name veltrom" [ "$(field Package)" = veltrom ]
expect "package version $version" [ "$(field Version)" = "$version" ]
expect "section science" [ "$(field Section)" = science ]
depends=$(field Depends)
if [[ "$depends" == *libqt6core6* && "$depends" == *libc6* ]]; then
  pass "dependencies come from the linked libraries"
else
  fail "dependencies do not name the Qt and C libraries the program links"
fi
expect "depends on Qt's translations, for its dialogs in Chinese" \
  grep -qE '(^|, )qt6-translations-l10n($|,| )' <<<"$depends"

# Exactly these files, and the folders that lead to them.
expected=(
  ./usr/bin/veltrom
  ./usr/share/applications/veltrom.desktop
  ./usr/share/metainfo/veltrom.metainfo.xml
  ./usr/share/man/man1/veltrom.1
)
for size in 16 32 48 64 128 256; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/veltrom.png")
done
dpkg-deb --fsys-tarfile "$deb" | tar -t >"$scratch/contents"
extra=0
while IFS= read -r entry; do
  found=no
  for file in "${expected[@]}"; do
    if [ "$entry" = "$file" ] || { [[ "$entry" == */ ]] && [[ "$file" == "$entry"* ]]; }; then
      found=yes
      break
    fi
  done
  if [ $found = no ]; then
    fail "the package holds $entry, which the program does not need"
    extra=1
  fi
done <"$scratch/contents"
[ $extra = 0 ] && pass "the package holds only the program's files"
for file in "${expected[@]}"; do
  grep -qxF "$file" "$scratch/contents" || fail "the package lacks $file"
done

# ---- Its files, unpacked --------------------------------------------------------------------

root=$scratch/root
dpkg -x "$deb" "$root"
program=$root/usr/bin/veltrom
expect "usr/bin/veltrom is an executable file" test -f "$program" -a -x "$program"

desktop=$root/usr/share/applications/veltrom.desktop
if command -v desktop-file-validate >/dev/null; then
  if out=$(desktop-file-validate "$desktop" 2>&1) && ! grep -qE ': (error|warning):' <<<"$out"; then
    pass "desktop-file-validate accepts veltrom.desktop"
  else
    fail "desktop-file-validate: $out"
  fi
else
  echo "   (desktop-file-validate is not installed; desktop entry not validated)"
fi
icon=$(sed -n 's/^Icon=//p' "$desktop")
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
expect "the desktop entry's icon '$icon' is installed" test -f "$root/usr/share/icons/hicolor/48x48/apps/$icon.png"
expect "the desktop entry starts '$exec_program' of usr/bin" test -x "$root/usr/bin/$exec_program"

for size in 16 32 48 64 128 256; do
  file=$root/usr/share/icons/hicolor/${size}x${size}/apps/veltrom.png
  if [ -f "$file" ] && [ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] \
      && [ "$(png_size "$file")" = "${size}x${size}" ]; then
    pass "icon ${size}x${size} is a PNG of that size"
  else
    fail "icon ${size}x${size} is missing, not a PNG or of another size"
  fi
done

metainfo=$root/usr/share/metainfo/veltrom.metainfo.xml
if command -v appstreamcli >/dev/null; then
  if out=$(appstreamcli validate --no-net "$metainfo" 2>&1); then
    pass "appstreamcli validates the metainfo"
  else
    fail "appstreamcli validate: $out"
  fi
else
  echo "   (appstreamcli is not installed; metainfo not validated)"
fi
expect "the metainfo's id is $appstream_id" grep -q "<id>$appstream_id</id>" "$metainfo"
expect "the metainfo names release $version" grep -q "<release version=\"$version\"" "$metainfo"
expect "the metainfo launches the installed desktop entry" \
  grep -q '<launchable type="desktop-id">veltrom.desktop</launchable>' "$metainfo"

manual=$root/usr/share/man/man1/veltrom.1
if command -v groff >/dev/null; then
  warnings=$(groff -man -ww -z "$manual" 2>&1)
  [ -z "$warnings" ] || echo "$warnings"
  expect "groff reads the manual page without warnings" test -z "$warnings"
fi
expect "the manual page is of version $version" grep -q "^\.TH VELTROM 1 .*Veltrom $version" "$manual"

# ---- The program, run from the unpacked package -----------------------------------------------
# Its settings and key file go to the scratch folder, not to the home folder of whoever runs this.

# VELTROM_DRIVE_A is set for the program only when drive_a is not empty.
drive_a=""
run() {
  env -u LD_LIBRARY_PATH -u VELTROM_DRIVE_A ${drive_a:+VELTROM_DRIVE_A="$drive_a"} \
      HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
      XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen "$@"
}
mkdir -p "$scratch/home" "$scratch/runtime"
chmod 700 "$scratch/runtime"

if out=$(run "$program" --version 2>/dev/null) && grep -qwF "$version" <<<"$out"; then
  pass "veltrom --version prints $version"
else
  fail "veltrom --version printed '$out', not $version"
fi

if help=$(run "$program" --help 2>/dev/null); then
  missing=""
  for option in --help --version --snapshot --size --events; do
    grep -qF -- "$option" <<<"$help" || missing="$missing $option"
  done
  [ -z "$missing" ] || echo "   not named by --help:$missing"
  expect "veltrom --help names every option of the manual page" test -z "$missing"
else
  fail "veltrom --help failed"
fi

shot=$scratch/shot.png
if run "$program" --snapshot "$shot" --size 800x600 --events click >"$scratch/run.log" 2>&1 \
    && [ -f "$shot" ] && [ "$(png_size "$shot")" = 800x600 ]; then
  pass "veltrom --snapshot draws an 800x600 picture"
else
  cat "$scratch/run.log"
  fail "veltrom --snapshot --size 800x600 --events click made no 800x600 picture"
fi
keys=$scratch/data/veltrom/a/avl.txt
if [ -f "$keys" ] && [ "$(grep -cE '^-?[0-9]+$' "$keys")" = 256 ] && [ "$(wc -l <"$keys")" = 256 ]; then
  pass "the first step wrote 256 keys to \$XDG_DATA_HOME/veltrom/a/avl.txt"
else
  fail "no key file of 256 integer lines at \$XDG_DATA_HOME/veltrom/a/avl.txt"
fi
drive_a=$scratch/no-drive
if run "$program" --snapshot "$scratch/shot2.png" --events click \
    >"$scratch/run2.log" 2>&1 && [ -f "$scratch/shot2.png" ] && [ ! -e "$scratch/no-drive" ]; then
  pass "with VELTROM_DRIVE_A naming a missing folder the program runs and creates nothing"
else
  cat "$scratch/run2.log"
  fail "with VELTROM_DRIVE_A naming a missing folder the program failed or created it"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
