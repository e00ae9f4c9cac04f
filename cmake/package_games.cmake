# Run by CPack on the package's staged tree, before it is packed
# (cmake/package.cmake): Debian keeps games in /usr/games, so the link the
# install put in usr/bin goes there, and the menu entry starts it there.
# make install keeps it in bin/, which is on every user's path, root's too.
set(usr "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(READ_SYMLINK "${usr}/bin/kanarie" target)
file(MAKE_DIRECTORY "${usr}/games")
# Both one folder below the prefix: the relative link holds as it is.
file(CREATE_LINK "${target}" "${usr}/games/kanarie" SYMBOLIC)
file(REMOVE "${usr}/bin/kanarie")
file(GLOB others "${usr}/bin/*")
if(NOT others)
  file(REMOVE_RECURSE "${usr}/bin")
endif()
set(entry "${usr}/share/applications/kanarie.desktop")
file(READ "${entry}" text)
string(REPLACE "\nExec=${CPACK_PACKAGING_INSTALL_PREFIX}/bin/kanarie\n"
               "\nExec=${CPACK_PACKAGING_INSTALL_PREFIX}/games/kanarie\n" moved "${text}")
if(moved STREQUAL text)
  message(FATAL_ERROR "${entry} does not start ${CPACK_PACKAGING_INSTALL_PREFIX}/bin/kanarie")
endif()
file(WRITE "${entry}" "${moved}")
