# cmake -DMANIFEST=<file> -P cmake/uninstall.cmake: takes away what an
# install put where its manifest says: each file and link, then each folder
# the install made, if nothing else has been put in it since. Folders that
# were there before the install stay.
if(NOT MANIFEST)
  message(FATAL_ERROR "uninstall: say which install to take away: -DMANIFEST=<file>")
endif()
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "uninstall: ${MANIFEST} is not there: nothing was installed from this build, "
                      "or it has been taken away already")
endif()

file(STRINGS "${MANIFEST}" entries)
set(kept "")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
    file(GLOB inside LIST_DIRECTORIES true "${entry}/*" "${entry}/.*")
    if(inside)
      list(APPEND kept "${entry}")
    else()
      file(REMOVE_RECURSE "${entry}")
    endif()
  elseif(EXISTS "${entry}" OR IS_SYMLINK "${entry}")
    file(REMOVE "${entry}")
  endif()
endforeach()
file(REMOVE "${MANIFEST}")
foreach(folder IN LISTS kept)
  message(STATUS "Kept ${folder}: something else has been put in it")
endforeach()
