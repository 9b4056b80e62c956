#!/bin/sh
# Takes a picture of the main window on a virtual X display, for a person to look at.
# Usage: shoot.sh <Tessarox binary> <output png>
set -eu
on_xvfb="$(cd "$(dirname "$0")/../support" && pwd)/run-on-xvfb"
program="$1"
out="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$(dirname "$out")"
rm -f "$out"
cat > "$work/config.ini" <<'INI'
[DefaultLanguage]
Language=EN
[ZVK]
VX8=AX8-A,AX8-B
[KDW]
LZ9=KD9
INI
cd "$work"
env -u QT_QPA_PLATFORM TESSAROX_SCREENSHOT="$out" TESSAROX_SCREENSHOT_DELAY_MS=2000 TESSAROX_QUIT_AFTER_MS=20000 \
    "$on_xvfb" -s "-screen 0 1920x1080x24" "$program"
test -s "$out"
echo "screenshot: $out"
