# cmake -DMANIFEST=<this install's> -DINSTALLED=<the record> -P cmake/keep_installed.cmake:
# make install's record of what it put where, for make uninstall. An
# install over an earlier one keeps that one's files still there that this
# one did not put again, and the folders it made, which are there now and
# so not made this time: uninstalling takes away what every install put.
file(STRINGS "${MANIFEST}" entries)
if(EXISTS "${INSTALLED}")
  file(STRINGS "${INSTALLED}" earlier)
  foreach(entry IN LISTS earlier)
    if(EXISTS "${entry}" OR IS_SYMLINK "${entry}")
      list(APPEND entries "${entry}")
    endif()
  endforeach()
endif()
list(REMOVE_DUPLICATES entries)
# Files first, then folders, each after the folders inside it.
set(files "")
set(folders "")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
    list(APPEND folders "${entry}")
  else()
    list(APPEND files "${entry}")
  endif()
endforeach()
list(SORT folders ORDER DESCENDING)
list(JOIN files "\n" text)
foreach(folder IN LISTS folders)
  string(APPEND text "\n${folder}")
endforeach()
file(WRITE "${INSTALLED}" "${text}\n")
