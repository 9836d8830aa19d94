#!/usr/bin/env bash
# Builds the Debian package of a configured and built tree and checks it: lintian, then what
# it holds, unpacked into a scratch folder with dpkg -x (only the program's files, each of
# them sound), then the program running from there.
#   packaging/check-package.sh [--fresh-root] BUILD_DIR
# --fresh-root (as root, with debootstrap; takes a few minutes) goes on as a user would: in a
# fresh minimal Debian 12 root it runs `apt install --no-install-recommends ./veltrom_*.deb`,
# starts the program there and shows that its Chinese menus are drawn with glyphs, not boxes.
# Exit status: 0 all checks passed; 77 nothing to check here (the build makes no program, or
# the Debian tools are missing); 1 a check failed; 2 wrong use.
set -euo pipefail

want_fresh_root=no
if [ "${1:-}" = --fresh-root ]; then
  want_fresh_root=yes
  shift
fi
if [ $# -ne 1 ]; then
  echo "usage: $0 [--fresh-root] BUILD_DIR" >&2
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
here=$(cd "$(dirname "$0")" && pwd)
if [ $want_fresh_root = yes ]; then
  if [ "$(id -u)" -ne 0 ] || ! command -v debootstrap >/dev/null; then
    echo "check-package: --fresh-root needs root and debootstrap" >&2
    exit 2
  fi
  . "$here/../scripts/lib/fresh-root.sh"
fi

scratch=$(mktemp -d "${TMPDIR:-/var/tmp}/veltrom-package.XXXXXX")
cleanup() {
  local status=$?
  set +e
  # Nothing is removed while anything of a fresh root is still mounted.
  if [ $want_fresh_root = no ] || fresh_root_remove; then
    rm -rf --one-file-system "$scratch"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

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
expect "section education" [ "$(field Section)" = education ]
depends=$(field Depends)
if [[ "$depends" == *libqt6core6* && "$depends" == *libc6* ]]; then
  pass "dependencies come from the linked libraries"
else
  fail "dependencies do not name the Qt and C libraries the program links"
fi
expect "it depends on a font with Chinese glyphs" grep -qF 'fonts-noto-cjk | fonts-wqy-microhei' <<<"$depends"
expect "it depends on Qt's translations, for its dialogs in Chinese" \
  grep -qE '(^|, )qt6-translations-l10n($|,| )' <<<"$depends"

# lintian, pedantic: no tag at all, of any level, unless overridden with a reason.
if command -v lintian >/dev/null; then
  # Every level shown (lintian hides "I:" and "X:" tags unless told), and its output read
  # too: a tag the exit status lets pass is still something said. Only its notice about being
  # run as root is not about the package.
  lintian --pedantic --display-info --display-experimental --info \
          --fail-on error,warning,info,pedantic,experimental "$deb" >"$scratch/lintian.log" 2>&1 \
    && status=0 || status=$?
  grep -vxF 'running with root privileges is not recommended!' "$scratch/lintian.log" >"$scratch/lintian.said" || true
  if [ "$status" = 0 ] && [ ! -s "$scratch/lintian.said" ]; then
    pass "lintian --pedantic says nothing, at any level"
  else
    sed 's/^/   /' "$scratch/lintian.log"
    fail "lintian --pedantic reports tags"
  fi
else
  echo "   (lintian is not installed; package not checked by lintian)"
fi

# Exactly these files, and the folders that lead to them.
expected=(
  ./usr/bin/veltrom
  ./usr/share/applications/veltrom.desktop
  ./usr/share/metainfo/veltrom.metainfo.xml
  ./usr/share/man/man1/veltrom.1.gz
  ./usr/share/doc/veltrom/copyright
  ./usr/share/doc/veltrom/changelog.gz
)
for size in 16 32 48 64 128 256; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/veltrom.png")
done
# Veltrom Lab's files, and the lessons it ships.
expected+=(
  ./usr/bin/veltrom-lab
  ./usr/share/applications/veltrom-lab.desktop
  ./usr/share/metainfo/veltrom-lab.metainfo.xml
  ./usr/share/man/man1/veltrom-lab.1.gz
  ./usr/share/icons/hicolor/scalable/apps/veltrom-lab.svg
  ./usr/share/mime/packages/veltrom-lab.xml
)
for size in 16 32 48 64 128 256; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/veltrom-lab.png")
done
for lesson in "$here"/../lab/lessons/*.lesson; do
  expected+=("./usr/share/veltrom/lessons/$(basename "$lesson")")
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

# Built and stripped as Debian's own programs are.
sections=$(readelf -SW "$program")
dynamic=$(readelf -dW "$program")
expect "the program is stripped" bash -c '! grep -qE "\] \.(symtab|debug_info) " <<<"$1"' _ "$sections"
expect "the program carries no .comment" bash -c '! grep -qF "] .comment " <<<"$1"' _ "$sections"
expect "the program is position independent (PIE)" grep -q 'Type: *DYN' <<<"$(readelf -hW "$program")"
expect "its relocations are read-only (RELRO)" grep -q GNU_RELRO <<<"$(readelf -lW "$program")"
expect "its symbols are bound at start-up (BIND_NOW)" grep -qE 'BIND_NOW|Flags: .*NOW' <<<"$dynamic"
imports=$(readelf -W --dyn-syms "$program")
expect "it has the stack protector" grep -q __stack_chk_fail <<<"$imports"
expect "it calls fortified functions (_FORTIFY_SOURCE)" grep -qE '__[a-z]+_chk@' <<<"$imports"

doc=$root/usr/share/doc/veltrom
expect "the copyright file is machine-readable (DEP-5)" \
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright"
expect "the copyright file gives the MIT (Expat) and CC0-1.0 licences" \
  bash -c 'grep -qx "License: Expat" "$1" && grep -qx "License: CC0-1.0" "$1"' _ "$doc/copyright"
expect "the changelog's latest entry is version $version" \
  bash -c 'zcat "$1" | head -n 1 | grep -q "^veltrom ($2) "' _ "$doc/changelog.gz" "$version"

desktop=$root/usr/share/applications/veltrom.desktop
if command -v desktop-file-validate >/dev/null; then
  if out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ]; then
    pass "desktop-file-validate has nothing to say about veltrom.desktop"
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
  if out=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) \
      && ! grep -qE '^[EWIP]: ' <<<"$out"; then
    pass "appstreamcli validate --pedantic passes the metainfo without a note"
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
expect "the metainfo gives the licences MIT and CC0-1.0" \
  bash -c 'grep -q "<project_license>MIT</project_license>" "$1" &&
           grep -q "<metadata_license>CC0-1.0</metadata_license>" "$1"' _ "$metainfo"
expect "the metainfo has a content rating" grep -q '<content_rating type="oars-1.1"' "$metainfo"

manual=$scratch/veltrom.1
zcat "$root/usr/share/man/man1/veltrom.1.gz" >"$manual"
if command -v groff >/dev/null; then
  # Read as man reads it: UTF-8 (the Chinese menu names) through preconv, for a UTF-8 terminal.
  warnings=$(groff -k -man -Tutf8 -ww -z "$manual" 2>&1)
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

# ---- Veltrom Lab, from the unpacked package ---------------------------------------------------

lab=$root/usr/bin/veltrom-lab
expect "usr/bin/veltrom-lab is an executable file" test -f "$lab" -a -x "$lab"
lab_sections=$(readelf -SW "$lab")
lab_imports=$(readelf -W --dyn-syms "$lab")
expect "veltrom-lab is stripped" bash -c '! grep -qE "\] \.(symtab|debug_info) " <<<"$1"' _ "$lab_sections"
expect "veltrom-lab is position independent (PIE)" grep -q 'Type: *DYN' <<<"$(readelf -hW "$lab")"
expect "veltrom-lab's relocations are read-only (RELRO)" grep -q GNU_RELRO <<<"$(readelf -lW "$lab")"
expect "veltrom-lab's symbols are bound at start-up (BIND_NOW)" \
  grep -qE 'BIND_NOW|Flags: .*NOW' <<<"$(readelf -dW "$lab")"
expect "veltrom-lab has the stack protector" grep -q __stack_chk_fail <<<"$lab_imports"
expect "veltrom-lab calls fortified functions (_FORTIFY_SOURCE)" grep -qE '__[a-z]+_chk@' <<<"$lab_imports"

lab_desktop=$root/usr/share/applications/veltrom-lab.desktop
if command -v desktop-file-validate >/dev/null; then
  if out=$(desktop-file-validate "$lab_desktop" 2>&1) && [ -z "$out" ]; then
    pass "desktop-file-validate has nothing to say about veltrom-lab.desktop"
  else
    fail "desktop-file-validate: $out"
  fi
fi
expect "the lab's desktop entry has its Chinese name" grep -qx 'Name\[zh_CN\]=Veltrom 实验室' "$lab_desktop"
expect "the lab's desktop entry has a Chinese comment" grep -q '^Comment\[zh_CN\]=.' "$lab_desktop"
expect "the lab's desktop entry starts usr/bin/veltrom-lab" grep -qx 'Exec=veltrom-lab %f' "$lab_desktop"
expect "the lab's desktop entry opens lesson files" grep -qx 'MimeType=text/x-veltrom-lesson;' "$lab_desktop"
lab_mime=$root/usr/share/mime/packages/veltrom-lab.xml
expect "the lesson type text/x-veltrom-lesson is *.lesson" \
  bash -c 'grep -q "<mime-type type=\"text/x-veltrom-lesson\">" "$1" && grep -q "<glob pattern=\"\*.lesson\"/>" "$1"' _ "$lab_mime"
if command -v update-mime-database >/dev/null; then
  # The type as the desktop sees it once installed: a lesson file is known as a lesson.
  mkdir -p "$scratch/mime/packages"
  cp "$lab_mime" "$scratch/mime/packages/"
  if update-mime-database "$scratch/mime" >"$scratch/mime.log" 2>&1 \
      && grep -qx 'text/x-veltrom-lesson:\*\.lesson' "$scratch/mime/globs"; then
    pass "update-mime-database reads the lesson type and its glob"
  else
    cat "$scratch/mime.log"
    fail "update-mime-database did not take the lesson type"
  fi
fi
expect "the lab's scalable icon is an SVG" grep -q '<svg ' "$root/usr/share/icons/hicolor/scalable/apps/veltrom-lab.svg"
for size in 16 32 48 64 128 256; do
  file=$root/usr/share/icons/hicolor/${size}x${size}/apps/veltrom-lab.png
  if [ -f "$file" ] && [ "$(png_size "$file")" = "${size}x${size}" ]; then
    pass "lab icon ${size}x${size} is a PNG of that size"
  else
    fail "lab icon ${size}x${size} is missing or of another size"
  fi
done

lab_metainfo=$root/usr/share/metainfo/veltrom-lab.metainfo.xml
if command -v appstreamcli >/dev/null; then
  if out=$(appstreamcli validate --pedantic --no-net "$lab_metainfo" 2>&1) \
      && ! grep -qE '^[EWIP]: ' <<<"$out"; then
    pass "appstreamcli validate --pedantic passes the lab's metainfo without a note"
  else
    fail "appstreamcli validate (lab): $out"
  fi
fi
expect "the lab's metainfo launches veltrom-lab.desktop" \
  grep -q '<launchable type="desktop-id">veltrom-lab.desktop</launchable>' "$lab_metainfo"

lab_manual=$scratch/veltrom-lab.1
zcat "$root/usr/share/man/man1/veltrom-lab.1.gz" >"$lab_manual"
if command -v groff >/dev/null; then
  warnings=$(groff -man -ww -z "$lab_manual" 2>&1)
  [ -z "$warnings" ] || echo "$warnings"
  expect "groff reads the lab's manual page without warnings" test -z "$warnings"
fi
expect "the lab's manual page describes the window, its shortcuts and presentation mode" \
  bash -c 'grep -qx "\.SH THE WINDOW" "$1" && grep -qx "\.SS Shortcuts" "$1" && grep -q "^\.B F5$" "$1"' _ "$lab_manual"
for option in --render --out --format --size --scale --presentation --heights --lang; do
  expect "the lab's manual page documents $option" grep -qF -- "\\-\\-${option#--}" "$lab_manual"
done

if out=$(run "$lab" --version 2>/dev/null) && grep -qwF "$version" <<<"$out"; then
  pass "veltrom-lab --version prints $version"
else
  fail "veltrom-lab --version printed '$out', not $version"
fi
if help=$(run "$lab" --help 2>/dev/null) && grep -qF -- --render <<<"$help"; then
  pass "veltrom-lab --help documents --render"
else
  fail "veltrom-lab --help does not document --render"
fi
lesson=$root/usr/share/veltrom/lessons/1-rotations.lesson
if run "$lab" --render "$lesson" --out "$scratch/lab.pdf" --lang zh >"$scratch/lab-run.log" 2>&1 \
    && [ "$(head -c 5 "$scratch/lab.pdf")" = "%PDF-" ]; then
  pass "veltrom-lab --render prints a shipped lesson as a handout, without a display"
else
  cat "$scratch/lab-run.log"
  fail "veltrom-lab --render made no handout of $lesson"
fi

# ---- A fresh Debian 12 ------------------------------------------------------------------------
# apt installs the package as a user would, without recommends, into a fresh minimal root. The
# program runs there, on an X server in the root, three times: twice as installed and once
# with the fonts that have Chinese glyphs hidden from fontconfig. The first two pictures of
# the window are the same (the drawing does not vary by itself), and the third differs: the
# menu bar and the status bar are drawn with the package's Chinese font, not as boxes.

if [ $want_fresh_root = yes ]; then
  echo "== a fresh minimal Debian 12 root"
  fresh_root_create "$scratch/fresh" "$scratch/debootstrap.log"
  fresh_root_mount
  cp "$deb" "$fresh_root/tmp/"
  if in_fresh_root "cd /tmp && apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
        apt install -y --no-install-recommends ./$(basename "$deb")" >"$scratch/apt.log" 2>&1; then
    pass "apt install --no-install-recommends ./$(basename "$deb") in a fresh Debian 12"
  else
    tail -n 30 "$scratch/apt.log"
    fail "apt could not install the package in a fresh Debian 12"
  fi
  run_in_root() {
    in_fresh_root "mkdir -p -m 700 /tmp/run && HOME=/tmp XDG_RUNTIME_DIR=/tmp/run \
      VELTROM_DRIVE_A=/tmp/no-drive $1"
  }
  if run_in_root "QT_QPA_PLATFORM=offscreen veltrom --snapshot /tmp/view.png --events click \
        && test -s /tmp/view.png" >"$scratch/root-run.log" 2>&1; then
    pass "the installed program draws its view there"
  else
    cat "$scratch/root-run.log"
    fail "the installed program does not run in the fresh root"
  fi
  echo "   Chinese text is drawn with: $(in_fresh_root "fc-match -f '%{family}' :lang=zh-cn")"

  # Tools to look at the window with, installed after the package so that they cannot stand
  # in for one of its dependencies.
  in_fresh_root "DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
      xvfb xdotool" >>"$scratch/apt.log" 2>&1 || { tail -n 20 "$scratch/apt.log"; exit 1; }
  cp "$here/show-window.sh" "$fresh_root/tmp/show-window.sh"
  cp "$here/../scripts/lib/xvfb.sh" "$fresh_root/tmp/xvfb.sh"
  for name in installed-1 installed-2 hidden; do
    if [ $name = hidden ]; then
      hide="FONTCONFIG_FILE=/tmp/fonts-without-chinese.conf"
    else
      hide=""
    fi
    run_in_root "$hide bash /tmp/show-window.sh /tmp/$name.xwd" >"$scratch/$name.log" 2>&1 \
      || { cat "$scratch/$name.log"; fail "no picture of the window ($name)"; }
    cp "$fresh_root/tmp/$name.xwd" "$scratch/" 2>/dev/null || true
  done
  if cmp -s "$scratch/installed-1.xwd" "$scratch/installed-2.xwd" && [ -s "$scratch/installed-1.xwd" ]; then
    pass "two runs as installed show the same window"
  else
    fail "two runs as installed show different windows"
  fi
  if ! cmp -s "$scratch/installed-1.xwd" "$scratch/hidden.xwd" && [ -s "$scratch/hidden.xwd" ]; then
    pass "the window as installed differs from the one without a Chinese font: no boxes"
  else
    fail "the window as installed looks as it does without a Chinese font: boxes"
  fi
  # The pictures, for a look: BUILD_DIR/packaging/fresh-root-*.png.
  if command -v convert >/dev/null; then
    for name in installed-1 hidden; do
      [ -s "$scratch/$name.xwd" ] && convert "xwd:$scratch/$name.xwd" "$build/packaging/fresh-root-$name.png"
    done
    echo "   pictures: $build/packaging/fresh-root-installed-1.png, fresh-root-hidden.png"
  fi
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
