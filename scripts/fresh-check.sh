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
mirror=${MIRROR:-http://deb.debian.org/debian}
security=${SECURITY_MIRROR:-http://deb.debian.org/debian-security}
jobs=${JOBS:-6}
branch=$(git -C "$source_dir" symbolic-ref --short -q HEAD || true)
if [ -n "$(git -C "$source_dir" status --porcelain)" ]; then
  echo "fresh-check: note: uncommitted changes are not part of the clone"
fi

work=$(mktemp -d /var/tmp/veltrom-fresh.XXXXXX)
target=$work/root
mounted=()

# Mount points of this run that are still mounted, deepest first.
still_mounted() {
  awk -v t="$target" '$5 == t || index($5, t "/") == 1 { print $5 }' /proc/self/mountinfo | sort -r
}
cleanup() {
  local status=$? point
  set +e
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}"; done
  for point in $(still_mounted); do umount -l "$point"; done
  if [ -n "$(still_mounted)" ]; then
    echo "fresh-check: still mounted under $target, left in place:" $(still_mounted) >&2
  elif [ "${KEEP_ROOT:-0}" = 1 ]; then
    echo "fresh-check: the root is kept in $target"
  else
    rm -rf --one-file-system "$work"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mount_in() {  # mount_in POINT MOUNT-ARGUMENTS...
  local point=$target$1
  shift
  mount "$@" "$point"
  mounted+=("$point")
}

seconds() { date +%s; }
took() { local s=$(( $(seconds) - $1 )); printf '%dm%02ds' $((s / 60)) $((s % 60)); }

echo "== debootstrap --variant=minbase bookworm ($mirror)"
start=$(seconds)
debootstrap --variant=minbase bookworm "$target" "$mirror" >"$work/debootstrap.log" 2>&1 \
  || { tail -n 30 "$work/debootstrap.log"; exit 1; }
echo "   took $(took "$start")"

cat >"$target/etc/apt/sources.list" <<SOURCES
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
SOURCES
cp /etc/resolv.conf "$target/etc/resolv.conf"

mount_in /proc -t proc proc
mount_in /sys -t sysfs sysfs
mount_in /dev --bind /dev
mount --make-private "$target/dev"
# A tmpfs of its own, so that nothing the tests write to /dev/shm reaches this machine's.
mount_in /dev/shm -t tmpfs -o mode=1777 tmpfs

echo "== git clone file://$source_dir ${branch:+(branch $branch)}"
git clone -q ${branch:+--branch "$branch"} "file://$source_dir" "$target/root/veltrom"
git -C "$target/root/veltrom" log --oneline -1

# A login shell's surroundings as root, nothing of this machine's environment.
in_root() {
  chroot "$target" /usr/bin/env -i HOME=/root USER=root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin JOBS="$jobs" \
    /bin/bash -c "cd /root/veltrom && $1"
}

results=()
step() {  # step NAME COMMAND: runs COMMAND in the root, logs it, records its time
  local name=$1 command=$2 log=$work/$1.log start
  echo "== $name: $command"
  start=$(seconds)
  if ! in_root "$command" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "FAIL: $name ($command) after $(took "$start")"
    exit 1
  fi
  results+=("$name: $(took "$start")")
  echo "   passed in $(took "$start")"
}

shot=/tmp/veltrom-window.png
step run-first "scripts/run.sh --snapshot $shot --events click && test -s $shot"
step test-first "scripts/test.sh"
step run-second "scripts/run.sh --snapshot $shot --events click && test -s $shot"
step test-second "scripts/test.sh"

echo "== all passed in a fresh minimal Debian 12 root (JOBS=$jobs, $(nproc) processors here)"
printf '   %s\n' "${results[@]}"
