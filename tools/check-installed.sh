#!/usr/bin/env bash
# Checks an installed OPT: every file in its place, the programs' --version,
# the installed linear program example solved to its known optimum, the help
# file where the installed optwin looks for it, the menu entry, AppStream
# metainfo and manual pages validated by their own tools.
#   tools/check-installed.sh [--root DIR] [--data-from-bin PATH] PREFIX
#   tools/check-installed.sh --from-build BUILD [--data-from-bin PATH]
# PREFIX is the installation prefix (/usr for the package). --from-build
# first installs the build folder BUILD into a temporary prefix (removed at
# the end) with cmake --install, and checks that. With --root the
# installation lives in the root folder DIR (a chroot with /proc and /dev
# mounted) and its programs run there. --data-from-bin is the shared folder
# as seen from bin/ (default ../share/opt). Validators that are not installed
# are reported as skipped. Exit status 0 when every check passed.
set -uo pipefail

root=""
build=""
data_from_bin="../share/opt"
while [ $# -gt 1 ]; do
  case "$1" in
    --root) root="$2"; shift 2 ;;
    --from-build) build="$2"; shift 2 ;;
    --data-from-bin) data_from_bin="$2"; shift 2 ;;
    *) break ;;
  esac
done
temporary=()
trap 'rm -rf "${temporary[@]}"' EXIT
if [ -n "$build" ]; then
  prefix=$(mktemp -d /tmp/opt-install.XXXXXX)
  temporary+=("$prefix")
  if ! output=$(cmake --install "$build" --prefix "$prefix" 2>&1); then
    echo "$output"
    echo "FAIL  cmake --install $build"
    exit 1
  fi
else
  prefix="${1:?usage: check-installed.sh [--root DIR] [--data-from-bin PATH] PREFIX | --from-build BUILD}"
fi
tree="$root$prefix"
failures=0

pass() { echo "ok    $*"; }
fail() { echo "FAIL  $*"; failures=$((failures + 1)); }
skip() { echo "skip  $*"; }
check() {  # check DESCRIPTION COMMAND...
  local what="$1"
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}
# Runs an installed program (a path under PREFIX) where it is installed.
run() {
  if [ -n "$root" ]; then chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 "$@"
  else env "$@"; fi
}

# The menu entry names the application id that the icon, metainfo and MIME
# package share.
desktop=$(grep -l '^Exec=optwin' "$tree"/share/applications/*.desktop 2>/dev/null | head -1)
if [ -z "$desktop" ]; then
  fail "menu entry with Exec=optwin in $tree/share/applications"
  app_id="none"
else
  app_id=$(basename "$desktop" .desktop)
  pass "menu entry $desktop"
fi

for file in bin/optsolve bin/optwin share/opt/opt-help.html share/opt/examples/lp.txt \
            share/opt/examples/transport.wk1 share/opt/examples/assignment.dif \
            share/man/man1/optsolve.1.gz share/man/man1/optwin.1.gz \
            "share/metainfo/$app_id.metainfo.xml" "share/mime/packages/$app_id.xml" \
            "share/icons/hicolor/scalable/apps/$app_id.svg" share/doc/opt/copyright share/doc/opt/changelog.gz; do
  check "installed $file" test -s "$tree/$file"
done
check "bin/optsolve, bin/optwin and examples/run-examples.sh are executable" \
  test -x "$tree/bin/optsolve" -a -x "$tree/bin/optwin" -a -x "$tree/share/opt/examples/run-examples.sh"
check "the help file where the installed optwin looks ($data_from_bin from bin)" \
  test -s "$tree/bin/$data_from_bin/opt-help.html"

# Each PNG icon is as wide and as high as the folder it is in says.
pngs=0
for png in "$tree"/share/icons/hicolor/*x*/apps/"$app_id".png; do
  [ -e "$png" ] || continue
  pngs=$((pngs + 1))
  size=$(basename "$(dirname "$(dirname "$png")")")
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  check "icon $size is ${width}x${height}" test "${width}x${height}" = "$size"
done
check "PNG icons in $pngs sizes (at least 16, 32, 48 and 256)" \
  test -e "$tree/share/icons/hicolor/16x16/apps/$app_id.png" -a -e "$tree/share/icons/hicolor/32x32/apps/$app_id.png" \
       -a -e "$tree/share/icons/hicolor/48x48/apps/$app_id.png" -a -e "$tree/share/icons/hicolor/256x256/apps/$app_id.png"

# The programs.
version=$(run "$prefix/bin/optsolve" --version)
check "optsolve --version prints '$version'" grep -Eqx 'optsolve [0-9]+\.[0-9]+' <<<"$version"
win_version=$(run QT_QPA_PLATFORM=offscreen "$prefix/bin/optwin" --version)
check "optwin --version prints '$win_version'" test "$win_version" = "optwin ${version#optsolve }"
# optwin starts with a data file and keeps running until it is stopped
# (timeout's status 124): its libraries and platform plugin load, and the
# start-up ends in the event loop.
run QT_QPA_PLATFORM=offscreen timeout 5 "$prefix/bin/optwin" "$prefix/share/opt/examples/lp.txt" >/dev/null 2>&1
status=$?
check "optwin starts offscreen with the LP example and runs until stopped (status $status)" test "$status" -eq 124
work=$(mktemp -d "${root:-/tmp}/opt-check.XXXXXX")
temporary+=("$work")
inside="${work#"$root"}"
run sh -c "cd '$inside' && '$prefix/bin/optsolve' --less 2 --equal 1 --greater 1 --vars 3 --max --output lp \
  '$prefix/share/opt/examples/lp.txt'" >/dev/null 2>&1
check "optsolve solves the installed LP example (maximum 435)" \
  grep -q 'Maximum value of the objective function: 435' "$work/lp.txt"

# The menu entry, the metainfo and the manual pages, by their own tools.
if command -v desktop-file-validate >/dev/null; then
  check "desktop-file-validate $(basename "$desktop")" desktop-file-validate "$desktop"
else skip "desktop-file-validate (package desktop-file-utils)"; fi
if command -v appstreamcli >/dev/null; then
  check "appstreamcli validate $app_id.metainfo.xml" \
    appstreamcli validate --no-net "$tree/share/metainfo/$app_id.metainfo.xml"
else skip "appstreamcli validate (package appstream)"; fi
if command -v man >/dev/null; then
  for page in optsolve optwin; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$tree/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    check "man -l $page.1.gz renders without warnings${warnings:+: $warnings}" test -z "$warnings"
  done
else skip "man -l (package man-db)"; fi

if [ "$failures" -eq 0 ]; then echo "All checks passed."; else echo "$failures check(s) failed."; fi
[ "$failures" -eq 0 ]
