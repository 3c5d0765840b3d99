#!/usr/bin/env bash
# Runs ./test.sh, or another command, in a Debian 13 root made from Debian's
# packages with debootstrap, on a fresh clone of this checkout's HEAD: the
# other release the program supports, beside the machine's own.
#   scripts/debian13.sh                 ./test.sh --quick in the root
#   scripts/debian13.sh COMMAND ARGS    COMMAND in the clone, in the root
# The root is kept between runs (RANDOMCHART_DEBIAN13_ROOT, by default
# /var/lib/randomchart-ci/debian13) and made anew when it is missing; what
# test.sh installs into it stays there for the next run. Needs root.
set -euo pipefail
cd "$(dirname "$0")/.."

root=${RANDOMCHART_DEBIAN13_ROOT:-/var/lib/randomchart-ci/debian13}
mirror=${RANDOMCHART_DEBIAN_MIRROR:-http://deb.debian.org/debian}
[ "$(id -u)" -eq 0 ] || { echo "debian13.sh: needs root (debootstrap, chroot, mounts)" >&2; exit 1; }

make_root() {
  command -v debootstrap >/dev/null || {
    apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q debootstrap
  }
  echo "debian13.sh: making the Debian 13 root in $root"
  rm -rf "$root.new"
  mkdir -p "$(dirname "$root")"
  # A root half made (the run stopped) is never taken for a whole one.
  debootstrap --variant=minbase --include=ca-certificates,git trixie "$root.new" "$mirror"
  mv "$root.new" "$root"
}

# The suites a Debian 13 machine follows: its release, its updates and its
# security updates, so that the root is the current Debian 13, as a person's is.
follow_debian13() {
  local security=${RANDOMCHART_DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}
  rm -f "$root/etc/apt/sources.list"
  cat >"$root/etc/apt/sources.list.d/debian.sources" <<SOURCES
Types: deb
URIs: $mirror
Suites: trixie trixie-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: $security
Suites: trixie-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  chroot "$root" apt-get update -q
  DEBIAN_FRONTEND=noninteractive chroot "$root" apt-get dist-upgrade -y -q
}
[ -x "$root/usr/bin/git" ] && grep -q '^VERSION_ID="13"' "$root/etc/os-release" || make_root

# The root shares the machine's kernel interfaces for the run, and gives them
# back on every path.
mounted=()
unmount_all() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
}
trap unmount_all EXIT
trap 'exit 130' INT TERM
mount_in() {  # TYPE-OR-bind SOURCE TARGET
  mkdir -p "$root$3"
  if [ "$1" = bind ]; then mount --bind "$2" "$root$3"; else mount -t "$1" "$2" "$root$3"; fi
  mounted+=("$root$3")
}
mount_in proc proc /proc
mount_in bind /sys /sys
mount_in bind /dev /dev
mount_in devpts devpts /dev/pts
mount_in tmpfs tmpfs /dev/shm
mount_in tmpfs tmpfs /tmp
# The root reaches the registries as the machine does: its name server, and
# the certificates it trusts beyond Debian's (a proxy's, say).
cp /etc/resolv.conf "$root/etc/resolv.conf"
if compgen -G '/usr/local/share/ca-certificates/*' >/dev/null; then
  mkdir -p "$root/usr/local/share/ca-certificates"
  cp -r /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
  chroot "$root" update-ca-certificates >/dev/null
fi

# A clean clone of what is committed, as CI tests it.
work=/root/randomchart
rm -rf "${root:?}$work"
git clone -q "$PWD" "$root$work"

follow_debian13 >/dev/null

[ $# -gt 0 ] || set -- ./test.sh --quick
passed=()
for name in NODE_EXTRA_CA_CERTS SSL_CERT_FILE SSL_CERT_DIR GIT_SSL_CAINFO; do
  [ -n "${!name:-}" ] && passed+=("$name=${!name}")
done
env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  LANG=C.UTF-8 TERM="${TERM:-dumb}" CI="${CI:-}" "${passed[@]}" \
  chroot "$root" /bin/bash -c 'cd "$1" && shift && exec "$@"' bash "$work" "$@"
