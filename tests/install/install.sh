#!/usr/bin/env bash
# The clock as installed: what `cmake --install` puts under a prefix, each file checked
# by its own ecosystem's tool; where the installed clock looks for its settings; and how
# its window names itself to the desktop.
set -uo pipefail
BUILD=$(realpath "${1:?usage: install.sh path/to/build-dir}")
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$ROOT/scripts/deps.sh"
require_tools "${DISPLAY_TOOLS[@]}" cmake desktop-file-validate appstreamcli man
source "$ROOT/tests/e2e/lib.sh"

ID=io.github.ledclock.ledclock
PREFIX="$WORK/prefix"
chmod 755 "$WORK"

echo "# installed files"
cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1
check "cmake --install succeeds" equals "$?" "0"
BIN="$PREFIX/bin/ledclock"
for f in bin/ledclock "share/applications/$ID.desktop" "share/metainfo/$ID.metainfo.xml" \
  "share/icons/hicolor/scalable/apps/$ID.svg" "share/icons/hicolor/48x48/apps/$ID.png" share/man/man1/ledclock.1; do
  check "installs $f" test -s "$PREFIX/$f"
done
check "the 48x48 icon is 48x48" equals "$(identify -format '%wx%h' "$PREFIX/share/icons/hicolor/48x48/apps/$ID.png")" "48x48"
check "desktop entry validates" equals "$(desktop-file-validate "$PREFIX/share/applications/$ID.desktop" 2>&1; echo "rc=$?")" "rc=0"
entry=$(cat "$PREFIX/share/applications/$ID.desktop")
for line in "Exec=ledclock" "Icon=$ID" "StartupWMClass=ledclock" "Categories=Utility;Clock;"; do
  check "desktop entry has $line" contains "$entry" "$line"
done
appstreamcli validate --no-net "$PREFIX/share/metainfo/$ID.metainfo.xml" >"$WORK/appstream.log" 2>&1
check "metainfo validates" equals "$?" "0" || cat "$WORK/appstream.log"
manual=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$PREFIX/share/man/man1/ledclock.1" 2>"$WORK/man.err")
check "manual page renders without warnings" equals "$(cat "$WORK/man.err")" ""
for word in "--settings-path" "--date-line" "XDG_CONFIG_HOME" "FormatDaty" "~/.config/autostart" "EXIT STATUS"; do
  check "manual page tells of $word" contains "$manual" "$word"
done
check "installed clock runs" equals "$(env -u DISPLAY "$BIN" --version)" "ledclock 1.0.0"

echo "# where the settings are looked for"
HOMEDIR="$WORK/home"
USERFILE="$HOMEDIR/.config/ledclock/ledclock.ini"
SYS1="$WORK/xdg1"
SYS2="$WORK/xdg2"
CFG="$WORK/cfg"
mkdir -p "$(dirname "$USERFILE")" "$SYS1/ledclock" "$SYS2/ledclock" "$CFG/ledclock"
chmod -R 755 "$WORK"
with_format() { printf '[ogolne]\nFormatDaty=%s\n' "$2" >"$1"; }
clock_env() { env -i PATH="$PATH" LC_ALL=C.UTF-8 "$@"; }
settings_path() { clock_env "$@" "$BIN" --settings-path; }
date_line() { clock_env "$@" "$BIN" --date-line --at 2012-07-05T14:05:09; }

out=$(settings_path HOME="$HOMEDIR" XDG_CONFIG_DIRS="$SYS1")
check "none found: says none and every place it tried" equals "$out" "none
tried: $PREFIX/bin/ledclock.ini
tried: $USERFILE
tried: $SYS1/ledclock/ledclock.ini"
check "none found: exit status 0" equals "$(settings_path HOME="$HOMEDIR" XDG_CONFIG_DIRS="$SYS1" >/dev/null; echo $?)" "0"
check "none found: the default format" equals "$(date_line HOME="$HOMEDIR" XDG_CONFIG_DIRS="$SYS1")" "Thursday, 05.07.2012"
# Found there or not (the tests keep out of what is there), the system's directory is
# the last place looked in.
check "without XDG_CONFIG_DIRS, /etc/xdg last" contains "$(settings_path HOME="$HOMEDIR" | tail -n 1)" \
  "/etc/xdg/ledclock/ledclock.ini"

with_format "$SYS2/ledclock/ledclock.ini" "'system' yyyy"
check "a later XDG_CONFIG_DIRS entry" equals "$(settings_path HOME="$HOMEDIR" XDG_CONFIG_DIRS="$SYS1:$SYS2")" \
  "$SYS2/ledclock/ledclock.ini"
check "its format is used" equals "$(date_line HOME="$HOMEDIR" XDG_CONFIG_DIRS="$SYS1:$SYS2")" "system 2012"
with_format "$USERFILE" "'user' yyyy"
check "the user's file before the system's" equals "$(date_line HOME="$HOMEDIR" XDG_CONFIG_DIRS="$SYS2")" "user 2012"
with_format "$CFG/ledclock/ledclock.ini" "'cfg' yyyy"
check "XDG_CONFIG_HOME instead of ~/.config" equals \
  "$(settings_path HOME="$HOMEDIR" XDG_CONFIG_HOME="$CFG")" "$CFG/ledclock/ledclock.ini"
check "relative XDG_CONFIG_HOME ignored" equals \
  "$(cd "$WORK" && settings_path HOME="$HOMEDIR" XDG_CONFIG_HOME=cfg)" "$USERFILE"
check "empty XDG_CONFIG_HOME ignored" equals "$(settings_path HOME="$HOMEDIR" XDG_CONFIG_HOME=)" "$USERFILE"
with_format "$PREFIX/bin/ledclock.ini" "'beside' yyyy"
check "the file beside the program wins" equals "$(date_line HOME="$HOMEDIR" XDG_CONFIG_HOME="$CFG")" "beside 2012"
rm "$PREFIX/bin/ledclock.ini"

# What is not a readable regular file is passed over as if it were missing.
BAD="$WORK/bad/ledclock/ledclock.ini"
mkdir -p "$(dirname "$BAD")"
chmod -R 755 "$WORK/bad"
while read -r kind make; do
  rm -rf "$BAD"
  eval "$make"
  check "$kind skipped" equals "$(settings_path XDG_CONFIG_HOME="$WORK/bad" XDG_CONFIG_DIRS="$SYS2")" \
    "$SYS2/ledclock/ledclock.ini"
  check "$kind: the next file's format" equals \
    "$(timeout 10 env -i PATH="$PATH" LC_ALL=C.UTF-8 XDG_CONFIG_HOME="$WORK/bad" XDG_CONFIG_DIRS="$SYS2" \
      "$BIN" --date-line --at 2012-07-05T14:05:09)" "system 2012"
done <<'CASES'
directory mkdir "$BAD"
FIFO mkfifo "$BAD"
device ln -s /dev/zero "$BAD"
dangling-symlink ln -s "$WORK/nowhere.ini" "$BAD"
CASES
# Root reads any file: the unreadable one is tried by an ordinary user.
with_format "$BAD" "'unreadable' yyyy"
chmod 000 "$BAD"
check "unreadable file skipped" equals \
  "$(setpriv --reuid=65534 --regid=65534 --clear-groups env -i PATH="$PATH" XDG_CONFIG_HOME="$WORK/bad" \
    XDG_CONFIG_DIRS="$SYS2" "$BIN" --settings-path)" "$SYS2/ledclock/ledclock.ini"
clock_env "$BIN" --settings-path extra >/dev/null 2>"$WORK/err"
check "--settings-path with an argument: status 2 and usage" equals "$?:$(grep -c usage "$WORK/err")" "2:1"

echo "# the window's identity"
start_virtual_display 640x480x24
start_clock 10 10
check "title stays frmZegar" contains "$(xprop -id "$CLOCK_WIN" WM_NAME)" '"frmZegar"'
check "WM_CLASS ledclock" equals "$(xprop -id "$CLOCK_WIN" WM_CLASS)" 'WM_CLASS(STRING) = "ledclock", "ledclock"'
check "its own 48x48 icon" contains "$(xprop -id "$CLOCK_WIN" _NET_WM_ICON | head -3)" "48 x 48"
# The icon's pixels are the installed PNG's, every one in colour and alpha (as the
# window manager reads them: unpremultiplied, row by row), the opaque ones red.
xprop -id "$CLOCK_WIN" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //; s/, /\n/g' | tail -n +3 |
  awk '{ v = $1 + 0; printf "%d,%d,%d,%d\n", int(v / 65536) % 256, int(v / 256) % 256, v % 256, int(v / 16777216) % 256 }' \
  >"$WORK/icon.rgba"
convert "$PREFIX/share/icons/hicolor/48x48/apps/$ID.png" -depth 8 txt:- |
  awk -F'[(),]' 'NR > 1 { printf "%d,%d,%d,%d\n", $3, $4, $5, $6 }' >"$WORK/png.rgba"
check "icon pixels are the installed icon's" equals "$(cmp -s "$WORK/icon.rgba" "$WORK/png.rgba" && wc -l <"$WORK/png.rgba")" \
  "$((48 * 48))"
check "its opaque pixels are red" equals "$(grep -c '^255,0,0,255$' "$WORK/icon.rgba")" "$(grep -c ',255$' "$WORK/png.rgba")"
stop_clock

echo "install: $PASSED passed, $FAILED failed"
[ "$FAILED" -eq 0 ]
