#!/bin/sh
# Installs the Debian packages the build and the player need; with "test",
# also those the tests and the benchmarks need; with "package", what making
# the Debian package adds.
# Quiet and quick when everything is already there.
set -e

# What building and playing need (make run).
PACKAGES="cmake g++ make pkg-config
libsdl2-dev libsdl2-ttf-dev libfontconfig-dev libjpeg62-turbo-dev
libfluidsynth-dev timgm6mb-soundfont libpng-dev
fonts-ipafont-mincho fonts-ipafont-gothic fontconfig"
# What the tests and the benchmarks add (make test, make bench: setup.sh test);
# a reader's desktop does without them.
TEST_PACKAGES="python3 libjpeg-turbo-progs
libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
xvfb xdotool imagemagick openbox x11-utils x11-xserver-utils xserver-xorg-video-dummy
desktop-file-utils appstream lintian"
# make package: dpkg-shlibdeps, for the libraries the package depends on.
PACKAGE_PACKAGES="dpkg-dev"

case "${1:-}" in
    test) PACKAGES="$PACKAGES $TEST_PACKAGES $PACKAGE_PACKAGES" ;;
    package) PACKAGES="$PACKAGES $PACKAGE_PACKAGES" ;;
esac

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
