#!/usr/bin/env bash
# Builds the Debian binary package of ledclock and copies it into DIR.
#
#   scripts/package.sh DIR
#
# The package is made by dpkg-buildpackage from debian/ rather than by CPack: debhelper
# strips the binary, compresses the manual page and the changelog, computes the shared
# library dependencies (${shlibs:Depends}) and sets the owners and permissions the way
# lintian expects, none of which CPack does by itself.
#
# The build happens in a copy of the source tree (the files git tracks plus new ones it
# does not ignore; without git, everything but build directories), so the work tree is
# left as it was. The debug symbols package is not built: nothing here uses it.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd -P)

if [ $# -ne 1 ] || [ -z "$1" ]; then
  echo "usage: $0 DIR" >&2
  exit 2
fi
OUT=$1

source "$ROOT/scripts/deps.sh"

# The build dependencies, read from debian/control so that they are listed in one place.
build_depends() {
  awk '
    /^Build-Depends:/ { on = 1; sub(/^Build-Depends:/, ""); }
    on && /^[^ \t]/ && !/^Build-Depends:/ { on = 0 }
    on { print }
  ' "$ROOT/debian/control" | tr ',' '\n' | sed -e 's/([^)]*)//g' -e 's/\[[^]]*\]//g' -e 's/[[:space:]]//g' |
    sed -e '/^$/d' -e 's/^debhelper-compat$/debhelper/'
}
mapfile -t DEPS < <(build_depends)
ensure_packages dpkg-dev fakeroot "${DEPS[@]}"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/ledclock-package.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
SRC="$WORK/ledclock"
mkdir -p "$SRC"

if git -C "$ROOT" rev-parse --show-toplevel >/dev/null 2>&1 &&
  [ "$(git -C "$ROOT" rev-parse --show-toplevel)" = "$ROOT" ]; then
  # Files deleted in the work tree but not yet in git are left out, and so is the build
  # directory of a dpkg-buildpackage run in the tree itself.
  git -C "$ROOT" ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do
      case $f in obj-*/*) continue ;; esac
      if [ -e "$ROOT/$f" ] || [ -L "$ROOT/$f" ]; then printf '%s\0' "$f"; fi
    done |
    tar -C "$ROOT" --null --files-from=- -cf - | tar -C "$SRC" -xf -
else
  tar -C "$ROOT" --exclude='./build*' --exclude=./.git --exclude=./obj-* -cf - . | tar -C "$SRC" -xf -
fi

VERSION=$(cd "$SRC" && dpkg-parsechangelog -S Version)
ARCH=$(dpkg-architecture -qDEB_HOST_ARCH)
DEB="ledclock_${VERSION#*:}_${ARCH}.deb"

echo "Building $DEB (log: $WORK/build.log while it runs)" >&2
if ! (cd "$SRC" &&
  DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$(nproc) noddebs" \
    dpkg-buildpackage -b -us -uc) >"$WORK/build.log" 2>&1; then
  tail -n 80 "$WORK/build.log" >&2
  echo "dpkg-buildpackage failed" >&2
  exit 1
fi
if [ ! -f "$WORK/$DEB" ]; then
  tail -n 20 "$WORK/build.log" >&2
  echo "dpkg-buildpackage made no $DEB" >&2
  exit 1
fi

mkdir -p "$OUT"
cp "$WORK/$DEB" "$OUT/"
echo "$(cd "$OUT" && pwd)/$DEB"
