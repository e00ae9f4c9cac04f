# Run by CPack on the package's staged tree, before it is packed
# (cmake/package.cmake). CPack's archive writer dates every file, and the
# archives themselves, to SOURCE_DATE_EPOCH when the environment gives it,
# so that two runs of make package give the same bytes. Unless the
# environment gives one, that moment is the last commit's time, or, in a
# source tree without git, the release date.
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(NOT epoch MATCHES "^[0-9]+$")
  execute_process(COMMAND git log -1 --format=%ct
                  WORKING_DIRECTORY "${CPACK_KANARIE_SOURCE_DIR}"
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(failed OR NOT epoch MATCHES "^[0-9]+$")
    execute_process(COMMAND date -u -d "${CPACK_KANARIE_RELEASE_DATE}" +%s
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
