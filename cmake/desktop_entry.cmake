# Run as an install lays out the menu entry (cmake/install.cmake): the
# command it starts, KANARIE_EXEC, is the link's full path, KANARIE_LINK.
# A path with a space is quoted, as the desktop entry's Exec key wants; one
# with characters the key would read as its own falls back to the bare name,
# found on the path.
cmake_path(ABSOLUTE_PATH KANARIE_LINK NORMALIZE)
if(KANARIE_LINK MATCHES "^[A-Za-z0-9._/+@-]+$")
  set(KANARIE_EXEC "${KANARIE_LINK}")
elseif(KANARIE_LINK MATCHES "^[A-Za-z0-9._/+@ -]+$")
  set(KANARIE_EXEC "\"${KANARIE_LINK}\"")
else()
  message(WARNING "The menu entry starts \"kanarie\" from the path: ${KANARIE_LINK} holds characters a desktop entry's command cannot")
  set(KANARIE_EXEC kanarie)
endif()
