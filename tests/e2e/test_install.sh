# Installed like a desktop program. make install into a scratch DESTDIR
# installs what the build holds: it builds nothing again, runs no package
# tool, leaves the build's configuration alone and keeps the programs'
# symbols. It lays out the player, its data set under share/games/kanarie,
# the link, the menu entry, the icons, the AppStream metadata, the man page,
# the README and the Debian docs, and nothing of the tests; the entry and the
# metadata pass their validators. The installed program, started through its
# link from another folder by a user who cannot write the installed tree,
# shows its title and writes nothing there. Installed under a home folder,
# its menu entry starts it there. make uninstall leaves the scratch folder
# empty, and after an install over the Debian package leaves the package's
# folders. make package, twice, gives the same bytes: a package of the same
# files under /usr that lintian passes.
# shellcheck disable=SC2086 # file lists are split on purpose
. "$(dirname "$0")/lib.sh"
e2e_init install "$1"
for tool in make cmake desktop-file-validate appstreamcli lintian dpkg-deb man setpriv; do
    command -v "$tool" >/dev/null 2>&1 ||
        fail "'$tool' is missing (Debian packages: make cmake desktop-file-utils appstream lintian dpkg man-db util-linux)"
done
SRC=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(dirname "$BIN")
PREFIX=/usr/local
SCRATCH=$WORK/scratch
ROOT=$SCRATCH$PREFIX
mkdir -p "$SCRATCH"
# The make of the build tree, not the one that runs the tests, if any.
project_make() { env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make --no-print-directory -C "$SRC" BUILD="$BUILD" "$@"; }

# --- make install ---------------------------------------------------------

# The package tools, as make install would find them: each notes that it
# was called and fails. An install must call none of them: it runs where
# nothing may be installed, as in a package's build chroot.
mkdir -p "$WORK/package-tools"
for tool in apt-get apt sudo dpkg-query; do
    printf '#!/bin/sh\necho "%s $*" >>"%s"\nexit 1\n' "$tool" "$WORK/package-tools.log" >"$WORK/package-tools/$tool"
    chmod +x "$WORK/package-tools/$tool"
done

# install DESTDIR [PREFIX [RECORD]]: make install there, kept apart from any
# install of the build's own.
install() {
    PATH="$WORK/package-tools:$PATH" project_make install DESTDIR="$1" PREFIX="${2:-$PREFIX}" \
        INSTALLED="${3:-$WORK/installed.txt}" >"$WORK/install.log" 2>&1 ||
        fail "make install failed: $(tail -n 5 "$WORK/install.log")"
}
# uninstall [RECORD]
uninstall() {
    project_make uninstall INSTALLED="${1:-$WORK/installed.txt}" >"$WORK/uninstall.log" 2>&1 ||
        fail "make uninstall failed: $(tail -n 5 "$WORK/uninstall.log")"
}

# The build as the install finds it: its cache, and the file the generator
# writes again at each configuring.
GENERATED=$BUILD/CMakeFiles/Makefile.cmake
[ -f "$GENERATED" ] || GENERATED=$BUILD/build.ninja
[ -f "$GENERATED" ] || fail "the build at $BUILD has neither CMakeFiles/Makefile.cmake nor build.ninja"
cp "$BUILD/CMakeCache.txt" "$WORK/cache-before.txt"
generated_before=$(stat -c %Y.%y "$GENERATED")

# Installed twice, as after an update: uninstalling still takes away the
# folders the first install made.
install "$SCRATCH"
install "$SCRATCH"
note "installed into a scratch DESTDIR, twice"

[ ! -s "$WORK/package-tools.log" ] || check_failed "make install ran package tools: $(cat "$WORK/package-tools.log")"
cmp -s "$WORK/cache-before.txt" "$BUILD/CMakeCache.txt" ||
    check_failed "make install changed the build's configuration: $(diff "$WORK/cache-before.txt" "$BUILD/CMakeCache.txt" | head -n 10)"
[ "$(stat -c %Y.%y "$GENERATED")" = "$generated_before" ] ||
    check_failed "make install configured the build again ($GENERATED was written)"
if grep -q "Building\|Linking\|Painting" "$WORK/install.log"; then
    check_failed "make install built something again: $(grep "Building\|Linking\|Painting" "$WORK/install.log" | head -n 5)"
fi
# What the build holds, as it is: symbols and all.
for f in kanarie display_guard; do
    cmp -s "$BIN/$f" "$ROOT/lib/kanarie/$f" || check_failed "the installed $f is not the build's own (stripped?)"
done

# Every file, relative to the prefix, with a mark for links: what must be
# there, and nothing more.
laid_out() { (cd "$1" && find . ! -type d | sed 's|^\./||' | sort); }
SIZES="16 24 32 48 64 128 256"
{
    echo bin/kanarie
    echo lib/kanarie/kanarie
    echo lib/kanarie/display_guard
    for f in LINEMASK.BTN NEXTLINE.BTN NEXTPAGE.BTN PAGEMASK.BTN; do echo "share/games/kanarie/$f"; done
    (cd "$BIN" && find BG CHR EVENT music -type f | sed 's|^|share/games/kanarie/|')
    echo share/applications/kanarie.desktop
    for s in $SIZES; do echo "share/icons/hicolor/${s}x$s/apps/kanarie.png"; done
    echo share/metainfo/example.kanarie.kanarie.metainfo.xml
    echo share/man/man6/kanarie.6.gz
    echo share/doc/kanarie/README.md
    echo share/doc/kanarie/changelog.gz
    echo share/doc/kanarie/copyright
} | sort >"$WORK/expected-files.txt"
laid_out "$ROOT" >"$WORK/installed-files.txt"
diff "$WORK/expected-files.txt" "$WORK/installed-files.txt" >"$WORK/files.diff" ||
    check_failed "the installed files differ from the expected ones (< missing, > not expected): $(cat "$WORK/files.diff")"
[ "$(find "$SCRATCH" -mindepth 1 -maxdepth 1)" = "$SCRATCH/usr" ] ||
    check_failed "make install wrote outside the prefix: $(find "$SCRATCH" -mindepth 1 -maxdepth 1)"

[ "$(readlink "$ROOT/bin/kanarie")" = ../lib/kanarie/kanarie ] ||
    check_failed "bin/kanarie is not the relative link to ../lib/kanarie/kanarie: $(ls -l "$ROOT/bin/kanarie")"
for f in "$ROOT"/lib/kanarie/kanarie "$ROOT"/lib/kanarie/display_guard; do
    [ -x "$f" ] || check_failed "$f is not executable"
done
bad_modes=$(find "$ROOT" ! -type l \( \( -type d ! -perm 755 \) -o \( -type f ! -perm 644 ! -perm 755 \) \))
[ -z "$bad_modes" ] || check_failed "installed with other modes than 644/755: $bad_modes"

# The icons: PNG at the size their folder says, with a clear corner and an
# opaque middle.
for s in $SIZES; do
    icon=$ROOT/share/icons/hicolor/${s}x$s/apps/kanarie.png
    got=$(identify -format '%m %wx%h %[channels]' "$icon" 2>&1)
    case $got in
        "PNG ${s}x$s srgba"*) ;;
        *) check_failed "icon ${s}x$s: '$got', expected an RGBA PNG of ${s}x$s" ;;
    esac
    corner=$(convert "$icon" -format '%[fx:p{0,0}.a]' info:)
    middle=$(convert "$icon" -format "%[fx:p{$((s / 2)),$((s / 2))}.a]" info:)
    [ "$corner" = 0 ] && [ "$middle" = 1 ] ||
        check_failed "icon ${s}x$s: alpha $corner at the corner and $middle in the middle, expected 0 and 1"
done

# The menu entry starts the link by its path under the prefix (not the
# staging folder), and the validators find nothing wrong.
DESKTOP=$ROOT/share/applications/kanarie.desktop
grep -qx "Exec=$PREFIX/bin/kanarie" "$DESKTOP" ||
    check_failed "the desktop entry does not start $PREFIX/bin/kanarie: $(grep '^Exec' "$DESKTOP")"
for line in 'Name[ja]=カナリエ' 'Icon=kanarie' 'Categories=Game;AdventureGame;'; do
    grep -qxF "$line" "$DESKTOP" || check_failed "the desktop entry lacks '$line'"
done
desktop-file-validate "$DESKTOP" >"$WORK/desktop.log" 2>&1 && [ ! -s "$WORK/desktop.log" ] ||
    check_failed "desktop-file-validate: $(cat "$WORK/desktop.log")"
appstreamcli validate --no-net "$ROOT/share/metainfo/example.kanarie.kanarie.metainfo.xml" >"$WORK/appstream.log" 2>&1 ||
    check_failed "appstreamcli validate --no-net: $(cat "$WORK/appstream.log")"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$ROOT/share/man/man6/kanarie.6.gz" >"$WORK/man.txt" 2>"$WORK/man.err"
if [ -s "$WORK/man.err" ] || ! grep -q "kanarie - play the short Japanese visual novel" "$WORK/man.txt"; then
    check_failed "the man page does not render cleanly: $(head -c 500 "$WORK/man.err")"
fi
note "the files, the icons, the menu entry, the metadata and the man page"

# --- the installed program ------------------------------------------------

# Run as nobody, who may read the installed tree but not write it, as a
# reader runs a program installed in /usr; from a folder of its own.
chmod 755 "$WORK"
OTHER=$WORK/elsewhere
mkdir -p "$OTHER" && chmod 777 "$OTHER"
( cd "$ROOT" && find . -exec ls -ld --time-style=+%s.%N {} + | sort ) >"$WORK/tree-before.txt"
AS_READER=''
if [ "$(id -u)" -eq 0 ]; then
    AS_READER="HOME=$OTHER setpriv --reuid=nobody --regid=nogroup --clear-groups"
else
    note "not root: the installed program runs as $(id -un), who owns the scratch tree"
fi
start_x
start_wm
title_pictures
expected_screen "$WORK/screen.ppm" "$WORK/start.ppm" "$GAME_X" "$GAME_Y"
cd "$OTHER" || fail "cannot enter $OTHER"
start_program "$ROOT/bin" $AS_READER
wait_for 20 "the installed program to show its title" screen_is title "$WORK/screen.ppm"
note "the installed program, run through its link from another folder, shows its title"
# The desktop matches the window to its menu entry by its class.
wm_class=$(xprop -id "$(program_windows | head -n 1)" WM_CLASS 2>/dev/null)
entry_class=$(sed -n 's/^StartupWMClass=//p' "$DESKTOP")
case $wm_class in
    *"\"$entry_class\""*) ;;
    *) check_failed "the window's class ($wm_class) is not the menu entry's StartupWMClass '$entry_class'" ;;
esac
if [ -n "$AS_READER" ]; then
    reader=$(ps -o user= -p "$PROGRAM_PID")
    [ "$reader" = nobody ] || check_failed "the installed program runs as '$reader', not as nobody"
fi
kill -TERM "$PROGRAM_PID"
expect_exit 10 0
cd "$WORK" || fail "cannot enter $WORK"
stop_x
grep -q . "$PROGRAM_LOG" && note "the program said: $(head -c 300 "$PROGRAM_LOG")"
( cd "$ROOT" && find . -exec ls -ld --time-style=+%s.%N {} + | sort ) >"$WORK/tree-after.txt"
diff "$WORK/tree-before.txt" "$WORK/tree-after.txt" >"$WORK/tree.diff" ||
    check_failed "the installed program changed its tree: $(cat "$WORK/tree.diff")"

# --help through the link names the installed data folder and README.
"$ROOT/bin/kanarie" --help >"$WORK/help.txt" 2>&1
for named in "$ROOT/share/games/kanarie/" "$ROOT/share/doc/kanarie/README.md" "man 6 kanarie"; do
    grep -qF "$named" "$WORK/help.txt" ||
        check_failed "--help through the link does not name $named: $(cat "$WORK/help.txt")"
done

# --- make install for one user ----------------------------------------------

# Under a home folder, without DESTDIR: the menu entry starts the program
# by its path under that prefix, which need not be on the path.
HOME_PREFIX=$WORK/home/.local
install "" "$HOME_PREFIX" "$WORK/installed-home.txt"
grep -qx "Exec=$HOME_PREFIX/bin/kanarie" "$HOME_PREFIX/share/applications/kanarie.desktop" ||
    check_failed "installed under $HOME_PREFIX, the menu entry does not start $HOME_PREFIX/bin/kanarie: $(grep '^Exec' "$HOME_PREFIX/share/applications/kanarie.desktop")"
"$HOME_PREFIX/bin/kanarie" --help >"$WORK/help-home.txt" 2>&1
grep -qF "$HOME_PREFIX/share/games/kanarie/" "$WORK/help-home.txt" ||
    check_failed "installed under $HOME_PREFIX, the program does not read $HOME_PREFIX/share/games/kanarie/: $(cat "$WORK/help-home.txt")"
uninstall "$WORK/installed-home.txt"
[ ! -e "$WORK/home" ] || check_failed "make uninstall left under the home folder: $(find "$WORK/home")"
note "installed under a home folder: the menu entry starts it there"

# --- make uninstall -------------------------------------------------------

uninstall
left=$(find "$SCRATCH" -mindepth 1)
[ -z "$left" ] || check_failed "make uninstall left: $left"
note "make uninstall leaves the scratch folder empty"

# What was there before the install stays: another program's menu entry,
# and a folder the install puts the link in.
mkdir -p "$ROOT/share/applications" "$ROOT/bin"
echo "[Desktop Entry]" >"$ROOT/share/applications/other.desktop"
( cd "$SCRATCH" && find . | sort ) >"$WORK/before.txt"
install "$SCRATCH"
uninstall
( cd "$SCRATCH" && find . | sort ) >"$WORK/after.txt"
diff "$WORK/before.txt" "$WORK/after.txt" >"$WORK/uninstall.diff" ||
    check_failed "make uninstall did not give back the tree that was there (< gone, > left): $(cat "$WORK/uninstall.diff")"
[ "$(cat "$ROOT/share/applications/other.desktop")" = "[Desktop Entry]" ] ||
    check_failed "make uninstall changed another program's file"
note "make uninstall keeps what was there before"

# --- make package ---------------------------------------------------------

DEB=$BUILD/package/kanarie_$(sed -n 's/^project(kanarie VERSION \([0-9.]*\).*/\1/p' "$SRC/CMakeLists.txt")_$(dpkg --print-architecture).deb
for run in 1 2; do
    rm -f "$DEB"
    project_make package >"$WORK/package-$run.log" 2>&1 || fail "make package failed: $(tail -n 5 "$WORK/package-$run.log")"
    [ -f "$DEB" ] || fail "make package made no $DEB: $(tail -n 5 "$WORK/package-$run.log")"
    cp "$DEB" "$WORK/package-$run.deb"
done
# The same bytes, whatever the time of each run; what differs, if not.
if [ "$(sha256sum <"$WORK/package-1.deb")" != "$(sha256sum <"$WORK/package-2.deb")" ]; then
    check_failed "two runs of make package differ: $(ar tv "$WORK/package-1.deb"; ar tv "$WORK/package-2.deb";
        dpkg-deb -c "$WORK/package-1.deb" | head -n 3; dpkg-deb -c "$WORK/package-2.deb" | head -n 3)"
fi
# The same files as make install lays out, under /usr, but for the link:
# Debian keeps games in /usr/games.
dpkg-deb -c "$DEB" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||; s|^games/kanarie$|bin/kanarie|' | sort \
    >"$WORK/package-files.txt"
dpkg-deb -c "$DEB" | grep -q '^l.* \./usr/games/kanarie -> \.\./lib/kanarie/kanarie$' ||
    check_failed "the package has no link /usr/games/kanarie to ../lib/kanarie/kanarie: $(dpkg-deb -c "$DEB" | grep ' ./usr/[a-z]*/kanarie')"
diff "$WORK/expected-files.txt" "$WORK/package-files.txt" >"$WORK/package.diff" ||
    check_failed "the package's files differ from make install's (< missing, > not expected): $(cat "$WORK/package.diff")"
depends=$(dpkg-deb -f "$DEB" Depends)
for dep in libsdl2-2.0-0 libjpeg62-turbo libsdl2-ttf-2.0-0 libfontconfig1 libfluidsynth3 timgm6mb-soundfont \
    fonts-ipafont-mincho fonts-ipafont-gothic; do
    case ", $depends," in *", $dep"[\ ,]*) ;; *) check_failed "the package does not depend on $dep: $depends" ;; esac
done
case $depends in *-dev*) check_failed "the package depends on a development package: $depends" ;; esac
lintian --fail-on error "$DEB" >"$WORK/lintian.log" 2>&1 ||
    check_failed "lintian: $(grep -v 'root privileges' "$WORK/lintian.log")"
note "make package, twice: the same bytes, the same files under /usr; lintian: $(grep -c '^[EW]:' "$WORK/lintian.log") errors and warnings"

# The package's program, unpacked, finds its data through its link too,
# and its menu entry starts it there.
dpkg-deb -x "$DEB" "$WORK/unpacked"
grep -qx "Exec=/usr/games/kanarie" "$WORK/unpacked/usr/share/applications/kanarie.desktop" ||
    check_failed "the package's menu entry does not start /usr/games/kanarie: $(grep '^Exec' "$WORK/unpacked/usr/share/applications/kanarie.desktop")"
"$WORK/unpacked/usr/games/kanarie" --help >"$WORK/help-package.txt" 2>&1
grep -qF "$WORK/unpacked/usr/share/games/kanarie/" "$WORK/help-package.txt" ||
    check_failed "the package's program does not find its data folder: $(cat "$WORK/help-package.txt")"

# --- make install over the package ------------------------------------------

# The package's files in place, as after apt install; make install over
# them and make uninstall take away what the install put, and of the
# folders only those the install made: the package's stay.
OVER=$WORK/over-package
dpkg-deb -x "$DEB" "$OVER"
( cd "$OVER" && find . -type d | sort ) >"$WORK/package-folders.txt"
install "$OVER" /usr "$WORK/installed-over.txt"
uninstall "$WORK/installed-over.txt"
( cd "$OVER" && find . -type d | sort ) >"$WORK/folders-after.txt"
gone=$(comm -23 "$WORK/package-folders.txt" "$WORK/folders-after.txt")
[ -z "$gone" ] || check_failed "make uninstall after make install over the package took away its folders: $gone"
made=$(comm -13 "$WORK/package-folders.txt" "$WORK/folders-after.txt")
[ -z "$made" ] || check_failed "make uninstall after make install over the package left folders: $made"
note "make install over the package, then make uninstall: the package's folders stay"
e2e_finish
