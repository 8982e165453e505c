#!/usr/bin/env bash
# Checks the Debian package made by scripts/package.sh, without installing it:
#
#   tests/package/check.sh DEB
#
# lintian (errors fail, warnings are shown), the files the package must hold, the
# dependencies debhelper computed, and the packaged binary itself, run from an
# extracted copy with no display.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)

if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  echo "usage: $0 DEB" >&2
  exit 2
fi
DEB=$1

source "$ROOT/scripts/deps.sh"
require_tools lintian desktop-file-validate appstreamcli

FAILED=0
fail() {
  echo "FAIL: $*" >&2
  FAILED=1
}

echo "== lintian"
# Informational tags are shown too; only errors fail.
lintian --info --display-info --fail-on error "$DEB" || fail "lintian reports errors"

echo "== control fields"
field() { dpkg-deb --field "$DEB" "$1"; }
[ "$(field Package)" = ledclock ] || fail "Package is '$(field Package)', not ledclock"
VERSION=$(field Version)
UPSTREAM=${VERSION#*:}
UPSTREAM=${UPSTREAM%-*}
# Depends as computed by dh_shlibdeps from the binary's libraries.
DEPENDS=$(field Depends)
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
  grep -Eq "(^|, )$lib( |,|$)" <<<"$DEPENDS" || fail "Depends lacks $lib: $DEPENDS"
done
grep -Eq '(^|, )fonts-wine( |,|$)' <<<"$(field Recommends)" || fail "Recommends lacks fonts-wine"
[ "$(field Architecture)" = "$(dpkg-architecture -qDEB_HOST_ARCH)" ] ||
  fail "Architecture is '$(field Architecture)'"

echo "== contents"
LISTING=$(dpkg-deb --contents "$DEB")
APP_ID=io.github.ledclock.ledclock
# Each line: the mode the file must have, then its path.
while read -r mode path; do
  line=$(awk -v p="./$path" '$6 == p' <<<"$LISTING")
  if [ -z "$line" ]; then
    fail "missing /$path"
    continue
  fi
  read -r got owner _ <<<"$line"
  [ "$got" = "$mode" ] || fail "/$path has mode $got, not $mode"
  [ "$owner" = root/root ] || fail "/$path is owned by $owner"
done <<EOF
-rwxr-xr-x usr/bin/ledclock
-rw-r--r-- usr/share/applications/$APP_ID.desktop
-rw-r--r-- usr/share/metainfo/$APP_ID.metainfo.xml
-rw-r--r-- usr/share/icons/hicolor/scalable/apps/$APP_ID.svg
-rw-r--r-- usr/share/icons/hicolor/48x48/apps/$APP_ID.png
-rw-r--r-- usr/share/man/man1/ledclock.1.gz
-rw-r--r-- usr/share/doc/ledclock/copyright
-rw-r--r-- usr/share/doc/ledclock/changelog.gz
EOF
# Nothing outside /usr, and no build leftovers.
awk '{print $6}' <<<"$LISTING" | grep -Ev '^\./(usr/.*)?$' | sed 's/^/unexpected: /' | grep . >&2 &&
  fail "files outside /usr"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/ledclock-check.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
dpkg-deb --extract "$DEB" "$WORK"

echo "== installed files"
# The manual page and the changelog are whole gzip files, and the page is the clock's.
gzip -t "$WORK/usr/share/man/man1/ledclock.1.gz" || fail "ledclock.1.gz is not a valid gzip file"
gzip -t "$WORK/usr/share/doc/ledclock/changelog.gz" || fail "changelog.gz is not a valid gzip file"
zcat "$WORK/usr/share/man/man1/ledclock.1.gz" | grep -Eq '^\.TH +"?(ledclock|LEDCLOCK)"? +"?1' ||
  fail "the manual page has no .TH line for ledclock(1)"
# The PNG icon is 48x48, as its directory says (width and height follow the IHDR tag).
read -r w h < <(od -An -t u1 -j 16 -N 8 "$WORK/usr/share/icons/hicolor/48x48/apps/$APP_ID.png" |
  awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
[ "$w x $h" = "48 x 48" ] || fail "the 48x48 icon is $w x $h"
DESKTOP="$WORK/usr/share/applications/$APP_ID.desktop"
desktop-file-validate "$DESKTOP" || fail "desktop-file-validate rejects the desktop file"
grep -qx 'Exec=ledclock\( .*\)\?' "$DESKTOP" || fail "the desktop file does not start ledclock"
grep -qx "Icon=$APP_ID" "$DESKTOP" || fail "the desktop file's Icon is not $APP_ID"
appstreamcli validate --no-net --pedantic "$WORK/usr/share/metainfo/$APP_ID.metainfo.xml" ||
  fail "appstreamcli rejects the metainfo"
grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" \
  "$WORK/usr/share/metainfo/$APP_ID.metainfo.xml" || fail "the metainfo does not launch $APP_ID.desktop"

echo "== packaged binary"
# Run as a user would from a terminal without any display or Qt platform chosen.
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 "$WORK/usr/bin/ledclock" "$@"; }
expect() {
  local want=$1 got
  shift
  if ! got=$(run "$@" 2>&1); then
    fail "ledclock $* exited with an error: $got"
  elif [ "$got" != "$want" ]; then
    fail "ledclock $* printed '$got', not '$want'"
  fi
}
# The program's version is the package's.
expect "ledclock $UPSTREAM" --version
expect "2012-07-05 14:05:09" --date-line --format 'yyyy-mm-dd hh:nn:ss' --at 2012-07-05T14:05:09
expect "Thursday, 5 July 2012" --date-line --format 'dddd, d mmmm yyyy' --at 2012-07-05T14:05:09

if [ "$FAILED" -ne 0 ]; then
  echo "package check FAILED: $DEB" >&2
  exit 1
fi
echo "package check passed: $DEB"
