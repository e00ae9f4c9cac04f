# Run as an install ends (cmake/install.cmake). CMake's manifest names the
# files under the prefix alone; with DESTDIR in front they are where they
# really went, which is what uninstalling (cmake/uninstall.cmake) must
# take away. The folders the install made come after the files, each after
# the folders inside it, so they can be taken away in that order.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  list(TRANSFORM CMAKE_INSTALL_MANIFEST_FILES PREPEND "$ENV{DESTDIR}")
endif()
list(SORT KANARIE_MADE_DIRS ORDER DESCENDING)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES ${KANARIE_MADE_DIRS})
