#!/usr/bin/env bash
# Builds the Debian package opt_<version>_<arch>.deb, runs lintian on it,
# installs it with `apt-get install ./opt_*.deb` in a throw-away Debian root
# and checks the installed program there (tools/check-installed.sh): the
# programs' --version, the installed LP example solved, optwin started
# offscreen (and on the X display when one is set), the menu entry, the
# metainfo and the manual pages validated.
#   tools/check-package.sh             # as root
# The root is made with debootstrap (cached debs in /var/cache/opt-check-root)
# and used in a private mount namespace (unshare), then removed. Where
# debootstrap or unshare cannot be used, the package is installed on this
# machine itself and removed again at the end, with whatever apt installed
# for it. OPT_PACKAGE_BUILD names the build folder (default build-package).
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)
build="${OPT_PACKAGE_BUILD:-$source_dir/build-package}"
step() { printf '\n== %s\n' "$*"; }
quietly() {  # runs a command, showing its output only when it fails
  local output
  if ! output=$("$@" 2>&1); then
    echo "$output"
    echo "FAILED: $*"
    return 1
  fi
}
[ "$(id -u)" -eq 0 ] || { echo "check-package.sh installs packages: run it as root." >&2; exit 1; }

# Starts optwin from PREFIX (inside ROOT when given) on the X display and
# looks for its frame there; skipped without a display.
check_on_display() {
  local root="$1"
  if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null; then
    echo "skip  optwin on the X display (no DISPLAY or no xdotool)"
    return 0
  fi
  local display_number="${DISPLAY#*:}"
  display_number="${display_number%%.*}"
  local command=(env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb
                 timeout 8 /usr/bin/optwin /usr/share/opt/examples/transport.wk1)
  if [ -n "$root" ]; then
    mkdir -p "$root/tmp/.X11-unix"
    mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
    chroot "$root" "${command[@]}" >/dev/null 2>&1 &
  else
    "${command[@]}" >/dev/null 2>&1 &
  fi
  local started=$! found=""
  for _ in 1 2 3 4 5 6; do
    sleep 1
    found=$(xdotool search --name '^Linear Programming$' 2>/dev/null | head -1) && [ -n "$found" ] && break
  done
  wait "$started" || true
  [ -n "$root" ] && umount "$root/tmp/.X11-unix"
  if [ -n "$found" ]; then echo "ok    optwin opens its frame on display :$display_number"
  else echo "FAIL  optwin opens its frame on display :$display_number"; return 1; fi
}

# Installs the package in a new Debian root under $1 and checks it there.
# Runs inside a private mount namespace: the mounts end with it.
check_in_root() {
  local root="$1" suite
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  mkdir -p /var/cache/opt-check-root
  echo "debootstrap $suite into $root"
  quietly debootstrap --variant=minbase --cache-dir=/var/cache/opt-check-root "$suite" "$root" \
    http://deb.debian.org/debian
  mount -t proc proc "$root/proc"
  mount --rbind /dev "$root/dev"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  cp "$deb" "$root/tmp/"
  echo "apt-get install ./$(basename "$deb") in the root"
  quietly chroot "$root" apt-get update
  quietly chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y "/tmp/$(basename "$deb")"
  chroot "$root" dpkg-query -W opt
  local status=0
  tools/check-installed.sh --root "$root" /usr || status=1
  check_on_display "$root" || status=1
  umount -R "$root/dev" || umount -l "$root/dev"
  umount "$root/proc"
  return $status
}

# Installs the package on this machine, checks it and removes it again with
# every package apt installed for it.
check_on_this_machine() {
  if dpkg-query -W -f='${Status}' opt 2>/dev/null | grep -q "install ok installed"; then
    echo "A package opt is installed already: not replacing it." >&2
    return 1
  fi
  local before after added status=0
  before=$(dpkg-query -W -f='${Package}\n' | sort)
  quietly env DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb"
  after=$(dpkg-query -W -f='${Package}\n' | sort)
  added=$(comm -13 <(echo "$before") <(echo "$after") | tr '\n' ' ')
  echo "installed: $added"
  tools/check-installed.sh /usr || status=1
  check_on_display "" || status=1
  echo "removing: $added"
  # shellcheck disable=SC2086
  quietly env DEBIAN_FRONTEND=noninteractive apt-get purge -y $added
  return $status
}

# The second part of a run: in the private mount namespace.
if [ "${1:-}" = "--inside" ]; then
  deb="$3"
  check_in_root "$2"
  exit $?
fi

step "Package"
# Debian's hardening flags, as a Debian build would use them.
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
quietly cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DOPT_BUILD_TESTS=OFF "${launcher[@]}" -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)"
quietly cmake --build "$build" -j"$(nproc)"
rm -f "$build"/opt_*.deb
(cd "$build" && quietly cpack -G DEB)
deb=$(ls "$build"/opt_*.deb)
echo "$deb"
dpkg-deb --field "$deb" Package Version Architecture Section Maintainer Depends Recommends

failed=0
step "lintian"
if command -v lintian >/dev/null; then
  lintian_status=0
  tags=$(lintian --fail-on error --display-info "$deb" 2>&1) || lintian_status=$?
  grep -v '^running with root' <<<"$tags" || true
  if [ "$lintian_status" -eq 0 ]; then echo "lintian: no errors"; else echo "lintian: errors"; failed=1; fi
else
  echo "skip  lintian is not installed (apt-get install lintian)"
fi

step "Install and check"
if command -v debootstrap >/dev/null && command -v unshare >/dev/null &&
   unshare --mount --propagation private true 2>/dev/null; then
  root=$(mktemp -d /var/tmp/opt-root.XXXXXX)
  echo "throw-away root: $root"
  # The root is removed only after the namespace holding its mounts ended.
  trap 'rm -rf --one-file-system "$root"' EXIT
  unshare --mount --propagation private "$0" --inside "$root" "$deb" || failed=1
else
  echo "debootstrap or unshare cannot be used here: installing on this machine"
  check_on_this_machine || failed=1
fi

step "Result"
if [ "$failed" -eq 0 ]; then echo "check-package: all checks passed ($deb)"; else echo "check-package: FAILED"; fi
exit "$failed"
