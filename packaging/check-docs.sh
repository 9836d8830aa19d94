#!/usr/bin/env bash
# What a newcomer reads agrees: the README, the manual page, --help, the desktop entry and the
# AppStream metadata use the same names for the same things.
#   packaging/check-docs.sh SOURCE_DIR PROGRAM MANUAL_PAGE METAINFO
# - the command lines: the usage lines of --help, the manual page's synopsis and the README's
#   command-line block are the same lines (FILE, PICTURE, WIDTHxHEIGHT, EVENTS);
# - the menus: wherever one of them names the File or View menu in English, it gives the
#   Chinese name that the program shows beside it (文件, 查看);
# - the desktop entry has a Chinese name and comment;
# - the screenshot's caption in the metadata is the README's description of the same picture;
# - with LAB_PROGRAM and LAB_MANUAL_PAGE, Veltrom Lab's --help and its manual page: the same
#   command lines, word for word, and the same options; the README's handout picture exists.
#   packaging/check-docs.sh SOURCE_DIR PROGRAM MANUAL_PAGE METAINFO [LAB_PROGRAM LAB_MANUAL_PAGE]
set -euo pipefail
source_dir=$1 program=$2 manual=$3 metainfo=$4 lab_program=${5:-} lab_manual=${6:-}
readme=$source_dir/README.md
desktop=$source_dir/packaging/veltrom.desktop
failed=0
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; failed=1; fi
}

help=$(QT_QPA_PLATFORM=offscreen "$program" --help)
help_usage=$(sed -n '/^Usage:/,/^$/p' <<<"$help" | sed -e 's/^Usage: //' -e 's/^ *//' -e '/^$/d' \
  -e "s|^[^ ]*/veltrom |veltrom |")
man_usage=$(groff -man -Tascii -P-cbou "$manual" 2>/dev/null | sed -n '/^SYNOPSIS/,/^DESCRIPTION/p' \
  | sed -e '1d;$d' -e 's/^ *//' -e '/^$/d')
readme_usage=$(sed -n '/^### Command line/,/^- /p' "$readme" | sed -n 's/^    //p')
echo "--help:"; sed 's/^/   /' <<<"$help_usage"
check "the manual page's synopsis is the usage of --help" test "$man_usage" = "$help_usage"
check "the README's command lines are the usage of --help" test "$readme_usage" = "$help_usage"

# Lines that name a menu in English without its Chinese name: View > Tree, the File menu.
english_only() {
  [ -r "$1" ] || { echo "cannot read $1"; return; }
  grep -nE '(View|\(View\)) *(▸|>|→|\\\(->) *Tree|File\)? menu|^\.B File$' "$1" | grep -vE '查看|文件' || true
}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$manual" "$scratch/manual page"
printf '%s\n' "$help" >"$scratch/--help"
cp "$readme" "$scratch/README"
for doc in "$scratch/README" "$scratch/manual page" "$scratch/--help"; do
  lines=$(english_only "$doc")
  [ -z "$lines" ] || echo "$lines"
  check "the menus have their Chinese names beside the English ones in the $(basename "$doc")" test -z "$lines"
done

for key in 'Name\[zh_CN\]' 'Comment\[zh_CN\]'; do
  check "the desktop entry has ${key//\\/}" grep -qE "^$key=.+" "$desktop"
done

alt=$(sed -n 's/^!\[\(.*\)\](packaging\/screenshot.png)$/\1/p' "$readme")
caption=$(sed -n 's/.*<caption>\(.*\)<\/caption>.*/\1/p' "$metainfo")
check "the screenshot's caption is the README's description of it ('$caption')" \
  test -n "$alt" -a "$alt" = "$caption"

if [ -n "$lab_program" ]; then
  lab_help=$(QT_QPA_PLATFORM=offscreen "$lab_program" --help)
  # Word for word: the manual page fills and breaks its lines as groff likes.
  lab_help_usage=$(sed -n '/^Usage:/,/^$/p' <<<"$lab_help" | sed -e 's/^Usage: //' -e "s|^[^ ]*/veltrom-lab |veltrom-lab |" \
    | tr -s ' \n' '  ')
  lab_man=$(groff -man -Tascii -P-cbou -rHY=0 "$lab_manual" 2>/dev/null)
  lab_man_usage=$(sed -n '/^SYNOPSIS/,/^DESCRIPTION/p' <<<"$lab_man" | sed -e '1d;$d' | tr -s ' \n' '  ')
  echo "veltrom-lab --help:"; sed 's/^/   /' <<<"$lab_help_usage"
  check "Veltrom Lab's manual page's synopsis is the usage of its --help" \
    test "$(xargs <<<"$lab_man_usage")" = "$(xargs <<<"$lab_help_usage")"
  lab_help_options=$(grep -oE -- '(^|[^a-z-])--[a-z]+' <<<"$lab_help" | grep -oE -- '--[a-z]+' | sort -u | xargs)
  lab_man_options=$(sed -n '/^OPTIONS/,/^[A-Z]/p' <<<"$lab_man" | grep -oE -- '(^|[^a-z-])--[a-z]+' \
    | grep -oE -- '--[a-z]+' | sort -u | xargs)
  echo "   options: $lab_help_options"
  check "Veltrom Lab's manual page documents the options of its --help, and no others" \
    test "$lab_man_options" = "$lab_help_options"
  handout=$(sed -n 's/^!\[.*\](\(packaging\/lab-handout.png\))$/\1/p' "$readme")
  check "the README shows the handout page packaging/lab-handout.png" test -n "$handout" -a -s "$source_dir/$handout"
fi
exit $failed
