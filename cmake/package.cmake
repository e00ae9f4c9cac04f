# make package: a Debian package of what make install lays out, into /usr,
# the link in /usr/games.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kanarie)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_CONTACT "${KANARIE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KANARIE_WEB_URL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "short Japanese visual novel of spring, summer and a canary")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "kanarie plays カナリエ, fourteen scenes of spring and summer between a boy,
two friends and a canary, in a 640 x 480 window: painted backgrounds that
sweep in, event pictures that fade, character sprites, dialogue typed into
a text window over the dimmed scene, and looping MIDI music. It reads with
the mouse or the keys, looks back at pages already read, skips, and goes on
by itself. It needs an X11 display (on Wayland, Xwayland).")
# The libraries the player and its guard link come from dpkg-shlibdeps.
# Those the player opens itself once the title is shown, and what it reads
# (the SoundFont, the two IPA faces), it cannot see: they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-ttf-2.0-0, libfontconfig1, libfluidsynth3, timgm6mb-soundfont, fonts-ipafont-mincho, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The link goes to /usr/games, where Debian keeps games; then every file is
# dated to the last commit.
set(CPACK_KANARIE_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_KANARIE_RELEASE_DATE ${KANARIE_RELEASE_DATE})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/package_games.cmake ${CMAKE_SOURCE_DIR}/cmake/package_dates.cmake)
include(CPack)
