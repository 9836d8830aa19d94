# A fresh, minimal Debian 12 root folder, for scripts that try the project as a newcomer's
# machine would: sourced, not run. Needs root and debootstrap.
#   fresh_root_create DIR LOG   debootstrap --variant=minbase bookworm into DIR (log in LOG),
#                               with the archive in its apt sources and this machine's resolver
#   fresh_root_mount            mounts /proc, /sys and /dev in it, and a /dev/shm of its own
#   fresh_root_remove           unmounts all that, deepest first, then removes DIR; fails when
#                               it leaves DIR in place: something stays mounted, or KEEP_ROOT=1
#                               asked to keep it (unmounted) for a look
#   in_fresh_root COMMAND       runs COMMAND with bash in it, as root, in a clean environment
#                               with no locale set, as a fresh container has
# MIRROR and SECURITY_MIRROR name the archive (default: deb.debian.org).

fresh_root=""
fresh_root_mounts=()

fresh_root_create() {
  fresh_root=$1
  local log=$2 mirror=${MIRROR:-http://deb.debian.org/debian}
  local security=${SECURITY_MIRROR:-http://deb.debian.org/debian-security}
  if ! debootstrap --variant=minbase bookworm "$fresh_root" "$mirror" >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    echo "debootstrap failed" >&2
    return 1
  fi
  cat >"$fresh_root/etc/apt/sources.list" <<SOURCES
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
SOURCES
  cp /etc/resolv.conf "$fresh_root/etc/resolv.conf"
}

fresh_root_mount_one() {  # POINT MOUNT-ARGUMENTS...
  local point=$fresh_root$1
  shift
  mount "$@" "$point"
  fresh_root_mounts+=("$point")
}

fresh_root_mount() {
  fresh_root_mount_one /proc -t proc proc
  fresh_root_mount_one /sys -t sysfs sysfs
  fresh_root_mount_one /dev --bind /dev
  mount --make-private "$fresh_root/dev"
  # Of its own, so that nothing written to /dev/shm in the root reaches this machine's.
  fresh_root_mount_one /dev/shm -t tmpfs -o mode=1777 tmpfs
}

# Mount points under the root that are still mounted, deepest first.
fresh_root_still_mounted() {
  [ -n "$fresh_root" ] || return 0
  awk -v t="$fresh_root" '$5 == t || index($5, t "/") == 1 { print $5 }' /proc/self/mountinfo |
    sort -r
}

fresh_root_remove() {
  local i point
  [ -n "$fresh_root" ] || return 0
  for ((i = ${#fresh_root_mounts[@]} - 1; i >= 0; i--)); do
    umount "${fresh_root_mounts[i]}" || true
  done
  fresh_root_mounts=()
  for point in $(fresh_root_still_mounted); do umount -l "$point" || true; done
  if [ -n "$(fresh_root_still_mounted)" ]; then
    echo "still mounted, so left in place: $(fresh_root_still_mounted | tr '\n' ' ')" >&2
    return 1
  elif [ "${KEEP_ROOT:-0}" = 1 ]; then
    echo "the fresh root is kept in $fresh_root"
    return 1
  else
    rm -rf --one-file-system "$fresh_root"
  fi
  fresh_root=""
}

in_fresh_root() {
  chroot "$fresh_root" /usr/bin/env -i HOME=/root USER=root TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin ${JOBS:+JOBS="$JOBS"} \
    /bin/bash -c "$1"
}
