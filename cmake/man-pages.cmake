# The manual pages of man/ as they are installed: each source page carries @PROJECT_VERSION@ in its
# header line (.TH), and the copy in BUILD/man-pages/ has the project's version there, so that
# CMake's project() is the one place the version is written. The copies are made when CMake runs
# and again whenever a page changes; only that one text is replaced (configure_file would also
# take a row of a table with @ between its columns for a variable).
#
#   ZELK_MAN_DIR     the folder of the copies
#   ZELK_MAN_PAGES   the copies, BUILD/man-pages/NAME.1
set(ZELK_MAN_DIR ${PROJECT_BINARY_DIR}/man-pages)
file(GLOB ZELK_MAN_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.1)
set(ZELK_MAN_PAGES)
foreach(source ${ZELK_MAN_SOURCES})
  get_filename_component(name ${source} NAME)
  set(page ${ZELK_MAN_DIR}/${name})
  file(READ ${source} text)
  string(REPLACE "@PROJECT_VERSION@" "${PROJECT_VERSION}" text "${text}")
  set(old "")
  if(EXISTS ${page})
    file(READ ${page} old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${page} "${text}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  list(APPEND ZELK_MAN_PAGES ${page})
endforeach()
