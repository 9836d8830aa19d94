#!/usr/bin/env bash
# Tries the README's two commands the way a newcomer meets them: in a fresh, minimal Debian 12
# root (debootstrap --variant=minbase bookworm) with /proc, /sys and /dev mounted, it clones
# this repository, runs the run command with --snapshot in place of a display, then the test
# command, then both again, and prints how long each took. Nothing but the Debian archive is
# reached. Runs on demand (it takes a while), not in CI. Needs root, debootstrap and git.
#   scripts/fresh-check.sh
# The clone is of the committed state of the current branch. JOBS is handed to the commands
# (default 6). MIRROR and SECURITY_MIRROR name the archive (default: deb.debian.org).
# Everything lives in one folder under /var/tmp, which is unmounted and removed at the end,
# whatever happens; KEEP_ROOT=1 keeps it for a look (still unmounted).
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-check: needs root (debootstrap, chroot, mount)" >&2
  exit 2
fi
for tool in debootstrap git chroot mount umount; do
  command -v "$tool" >/dev/null || { echo "fresh-check: $tool is not installed" >&2; exit 2; }
done

source_dir=$(cd "$(dirname "$0")/.." && pwd)
. "$source_dir/scripts/lib/fresh-root.sh"
export JOBS=${JOBS:-6}
branch=$(git -C "$source_dir" symbolic-ref --short -q HEAD || true)
if [ -n "$(git -C "$source_dir" status --porcelain)" ]; then
  echo "fresh-check: note: uncommitted changes are not part of the clone"
fi

work=$(mktemp -d /var/tmp/veltrom-fresh.XXXXXX)
cleanup() {
  local status=$?
  set +e
  fresh_root_remove && rm -rf --one-file-system "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

seconds() { date +%s; }
took() { local s=$(( $(seconds) - $1 )); printf '%dm%02ds' $((s / 60)) $((s % 60)); }

echo "== debootstrap --variant=minbase bookworm"
start=$(seconds)
fresh_root_create "$work/root" "$work/debootstrap.log"
echo "   took $(took "$start")"
fresh_root_mount

echo "== git clone file://$source_dir ${branch:+(branch $branch)}"
git clone -q ${branch:+--branch "$branch"} "file://$source_dir" "$fresh_root/root/veltrom"
git -C "$fresh_root/root/veltrom" log --oneline -1

results=()
step() {  # step NAME COMMAND: runs COMMAND in the clone, logs it, records its time
  local name=$1 command=$2 log=$work/$1.log start
  echo "== $name: $command"
  start=$(seconds)
  if ! in_fresh_root "cd /root/veltrom && $command" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "FAIL: $name ($command) after $(took "$start")"
    exit 1
  fi
  results+=("$name: $(took "$start")")
  echo "   passed in $(took "$start")"
}

shot=/tmp/veltrom-view.png
step run-first "scripts/run.sh --snapshot $shot --events click && test -s $shot"
step test-first "scripts/test.sh"
step run-second "scripts/run.sh --snapshot $shot --events click && test -s $shot"
step test-second "scripts/test.sh"

echo "== all passed in a fresh minimal Debian 12 root (JOBS=$JOBS, $(nproc) processors here)"
printf '   %s\n' "${results[@]}"
