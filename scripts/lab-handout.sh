#!/usr/bin/env bash
# Takes the picture of a handout page that the README shows: the shipped lesson of the four
# rotations printed as a handout with veltrom-lab --render at its defaults (the key steps,
# four pictures a page), in English, and the last page of the LR case, its rotation (found by
# the lesson's caption), made a PNG 720 pixels wide with pdftoppm.
#   scripts/lab-handout.sh [PROGRAM] [PICTURE]
# Defaults: build/lab/app/veltrom-lab and packaging/lab-handout.png. Needs no display; needs
# poppler-utils (pdftotext, pdftoppm).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-"$root/build/lab/app/veltrom-lab"}
picture=${2:-"$root/packaging/lab-handout.png"}
lesson=$root/lab/lessons/1-rotations.lesson
wanted="out of balance (+2). LR case"
[ -x "$program" ] || { echo "lab-handout: $program is not built" >&2; exit 1; }
for tool in pdftotext pdftoppm pdfinfo; do
  command -v "$tool" >/dev/null || { echo "lab-handout: $tool is not installed (scripts/setup.sh --tests)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
QT_QPA_PLATFORM=offscreen "$program" --render "$lesson" --out "$work/handout.pdf" --lang en
pages=$(pdfinfo "$work/handout.pdf" | sed -n 's/^Pages: *//p')
page=""
for ((p = 1; p <= pages; p++)); do
  if pdftotext -f "$p" -l "$p" "$work/handout.pdf" - | grep -qF "$wanted"; then page=$p; fi
done
[ -n "$page" ] || { echo "lab-handout: no page of the handout says '$wanted'" >&2; exit 1; }
pdftoppm -f "$page" -l "$page" -singlefile -png -scale-to 720 "$work/handout.pdf" "$work/page"
cp "$work/page.png" "$picture"
echo "lab-handout: $picture (page $page of $pages)"
