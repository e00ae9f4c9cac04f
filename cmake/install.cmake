# Installing kanarie as a desktop program. `make install` (any prefix,
# DESTDIR honoured) and the Debian package (`make package`, cmake/package.cmake)
# lay out the same files:
#
#   lib/kanarie/               the player and its display guard
#   share/games/kanarie/       the data set: pictures, sprites, music, marks
#   bin/kanarie                a link to lib/kanarie/kanarie (games/ in the
#                              Debian package)
#   share/applications/        the desktop's menu entry
#   share/icons/hicolor/       the icon, painted by the data generator
#   share/metainfo/            AppStream metadata for software centres
#   share/man/man6/            the man page
#   share/doc/kanarie/         the README, copyright and changelog
include(GNUInstallDirs)

set(KANARIE_RELEASE_DATE 2026-12-15)
set(KANARIE_RELEASE_DATE_RFC2822 "Tue, 15 Dec 2026 00:00:00 +0000")
set(KANARIE_MAINTAINER "kanarie maintainers <maintainers@users.noreply.c-seed-4d0c0f12.example>")
# The project has no web address of its own yet; the reserved example
# domain stands in, for the AppStream screenshots and home page, until it
# has one.
set(KANARIE_WEB_URL "https://kanarie.example" CACHE STRING
    "The project's web address: the AppStream metadata's home page, and where its screenshots are found under docs/")

# The player reads its data from its own folder when that holds a data set
# (the build's, a copied folder), and otherwise from the data folder it was
# built for, which it names relative to its own folder: an installed tree
# that is moved (DESTDIR, a package unpacked elsewhere) still finds it. The
# player finds its own folder through /proc/self/exe, so through the link
# too.
set(KANARIE_PROGRAM_DIR lib/kanarie)
set(KANARIE_DATA_DIR ${CMAKE_INSTALL_DATADIR}/games/kanarie CACHE STRING
    "Where the data set is installed, under the install prefix")
if(IS_ABSOLUTE "${KANARIE_DATA_DIR}")
  message(FATAL_ERROR "KANARIE_DATA_DIR (${KANARIE_DATA_DIR}) is a folder under the install prefix: give it relative")
endif()
set(KANARIE_LINK_DIR ${CMAKE_INSTALL_BINDIR})
set(KANARIE_DATA_FOLDERS BG CHR EVENT music)
set(KANARIE_MARKS NEXTLINE.BTN LINEMASK.BTN NEXTPAGE.BTN PAGEMASK.BTN)
file(RELATIVE_PATH KANARIE_DATA_FROM_PROGRAM /p/${KANARIE_PROGRAM_DIR} /p/${KANARIE_DATA_DIR})
file(RELATIVE_PATH KANARIE_DOC_FROM_PROGRAM /p/${KANARIE_PROGRAM_DIR} /p/${CMAKE_INSTALL_DOCDIR})
# On the one file that reads them: another data folder rebuilds that file
# alone.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/shell/data_folder.cpp DIRECTORY ${CMAKE_SOURCE_DIR}/src
  PROPERTIES COMPILE_DEFINITIONS "KANARIE_DATA_DIR=\"${KANARIE_DATA_FROM_PROGRAM}\";KANARIE_DOC_DIR=\"${KANARIE_DOC_FROM_PROGRAM}\"")
# What is made in the build for installing, apart from the player's own
# folder, which also holds the tests.
set(KANARIE_STAGE ${CMAKE_BINARY_DIR}/install)
set(KANARIE_DESKTOP ${CMAKE_SOURCE_DIR}/data/desktop)
set(KANARIE_METAINFO example.kanarie.kanarie.metainfo.xml)

# Installed files are readable by everyone and folders are 755, whatever the
# umask of whoever installs.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

configure_file(${KANARIE_DESKTOP}/${KANARIE_METAINFO}.in ${KANARIE_STAGE}/${KANARIE_METAINFO} @ONLY)
configure_file(${KANARIE_DESKTOP}/kanarie.6 ${KANARIE_STAGE}/kanarie.6 @ONLY)
configure_file(${KANARIE_DESKTOP}/changelog.in ${KANARIE_STAGE}/changelog @ONLY)
# Debian keeps man pages and changelogs compressed; -n leaves the name and
# time out, so every build gives the same bytes.
add_custom_command(
  OUTPUT ${KANARIE_STAGE}/kanarie.6.gz ${KANARIE_STAGE}/changelog.gz
  COMMAND gzip -9nf -k kanarie.6 changelog
  WORKING_DIRECTORY ${KANARIE_STAGE}
  DEPENDS ${KANARIE_STAGE}/kanarie.6 ${KANARIE_STAGE}/changelog
  COMMENT "Compressing the man page and the changelog")
add_custom_target(kanarie_install_files ALL DEPENDS ${KANARIE_STAGE}/kanarie.6.gz ${KANARIE_STAGE}/changelog.gz)

# bin/kanarie leads to the player by a relative link, so the tree can be
# moved (DESTDIR, a package) and still hold.
file(RELATIVE_PATH KANARIE_LINK_TARGET /p/${KANARIE_LINK_DIR} /p/${KANARIE_PROGRAM_DIR}/kanarie)
file(CREATE_LINK ${KANARIE_LINK_TARGET} ${KANARIE_STAGE}/kanarie SYMBOLIC)

# Every folder the install puts files in. Uninstalling takes away those the
# install made, once empty, and never one that was there before: not even
# kanarie's own, which may be a package's.
set(KANARIE_INSTALL_DIRS ${KANARIE_PROGRAM_DIR} ${KANARIE_DATA_DIR} ${KANARIE_LINK_DIR}
    ${CMAKE_INSTALL_DATADIR}/applications ${CMAKE_INSTALL_DATADIR}/metainfo ${CMAKE_INSTALL_MANDIR}/man6
    ${CMAKE_INSTALL_DOCDIR})
foreach(folder IN LISTS KANARIE_DATA_FOLDERS)
  list(APPEND KANARIE_INSTALL_DIRS ${KANARIE_DATA_DIR}/${folder})
endforeach()
# The icon's sizes, as the data generator paints them.
file(STRINGS ${CMAKE_SOURCE_DIR}/data/gen/icon.h KANARIE_ICON_SIZES REGEX "kIconSizes\\[\\] = ")
string(REGEX MATCHALL "[0-9]+" KANARIE_ICON_SIZES "${KANARIE_ICON_SIZES}")
foreach(size IN LISTS KANARIE_ICON_SIZES)
  list(APPEND KANARIE_INSTALL_DIRS ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

install(CODE "set(KANARIE_INSTALL_DIRS \"${KANARIE_INSTALL_DIRS}\")
include(\"${CMAKE_SOURCE_DIR}/cmake/install_dirs_before.cmake\")")

install(TARGETS kanarie display_guard RUNTIME DESTINATION ${KANARIE_PROGRAM_DIR})
foreach(folder IN LISTS KANARIE_DATA_FOLDERS)
  install(DIRECTORY ${KANARIE_BIN_DIR}/${folder} DESTINATION ${KANARIE_DATA_DIR})
endforeach()
list(TRANSFORM KANARIE_MARKS PREPEND ${KANARIE_BIN_DIR}/)
install(FILES ${KANARIE_MARKS} DESTINATION ${KANARIE_DATA_DIR})
install(FILES ${KANARIE_STAGE}/kanarie DESTINATION ${KANARIE_LINK_DIR})
# The menu entry starts the link by its full path, known only as the
# install runs: a reader who installed under ~/.local may not have its
# bin/ on the path.
install(CODE "set(KANARIE_LINK \"\${CMAKE_INSTALL_PREFIX}/${KANARIE_LINK_DIR}/kanarie\")
include(\"${CMAKE_SOURCE_DIR}/cmake/desktop_entry.cmake\")
configure_file(\"${KANARIE_DESKTOP}/kanarie.desktop.in\" \"${KANARIE_STAGE}/kanarie.desktop\" @ONLY)")
install(FILES ${KANARIE_STAGE}/kanarie.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${KANARIE_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${KANARIE_STAGE}/${KANARIE_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${KANARIE_STAGE}/kanarie.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${KANARIE_DESKTOP}/copyright ${KANARIE_STAGE}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

install(CODE "include(\"${CMAKE_SOURCE_DIR}/cmake/install_dirs_after.cmake\")")

# What installing needs built: make install and make package build this and
# nothing more (the tests, the benchmarks and the tools are not installed).
add_custom_target(kanarie_installable)
add_dependencies(kanarie_installable kanarie display_guard kanarie_data kanarie_install_files)
