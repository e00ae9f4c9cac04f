#!/bin/sh
# Installs the Debian packages the build, the player and the tests need.
# Quiet and quick when everything is already there.
set -e

PACKAGES="cmake g++ make pkg-config python3
libsdl2-dev libsdl2-ttf-dev libfontconfig-dev libjpeg62-turbo-dev libjpeg-turbo-progs libpng-dev
libfluidsynth-dev timgm6mb-soundfont
fonts-ipafont-mincho fonts-ipafont-gothic fontconfig
libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
xvfb xdotool imagemagick openbox x11-utils xserver-xorg-video-dummy"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

echo "setup: installing$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq >/dev/null
$SUDO apt-get install -y -qq $missing >/dev/null
