# The zip for Windows users, in place of the Debian package when cross-building with
# cmake/mingw-w64.cmake. Included at the end of the top CMakeLists.txt, so that every program
# declared with zelk_program() is known by then.
#
#   (cd BUILD && cpack -G ZIP)   zelk-VERSION-windows-x64.zip
#
# The zip holds one folder: the programs (zelk.exe, ...), README.txt and examples/ with a
# sample log and its RORERO.CFG for every layout. The texts are written as Windows text, with
# CR LF line ends.

# Copies a text file with CR LF line ends; rewritten whenever CMake runs after `source` changed.
function(zelk_windows_text source output)
  file(READ ${source} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${output} "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()

set(ZELK_ZIP_STAGE ${PROJECT_BINARY_DIR}/windows-zip)
file(REMOVE_RECURSE ${ZELK_ZIP_STAGE})
zelk_windows_text(${PROJECT_SOURCE_DIR}/README.md ${ZELK_ZIP_STAGE}/README.txt)
file(GLOB_RECURSE ZELK_SAMPLES CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/examples
     ${PROJECT_SOURCE_DIR}/examples/*)
foreach(sample ${ZELK_SAMPLES})
  zelk_windows_text(${PROJECT_SOURCE_DIR}/examples/${sample} ${ZELK_ZIP_STAGE}/examples/${sample})
endforeach()

get_property(ZELK_ZIPPED_PROGRAMS GLOBAL PROPERTY ZELK_PROGRAMS)
install(TARGETS ${ZELK_ZIPPED_PROGRAMS} RUNTIME DESTINATION .)
install(FILES ${ZELK_ZIP_STAGE}/README.txt DESTINATION .)
install(DIRECTORY ${ZELK_ZIP_STAGE}/examples/ DESTINATION examples)

set(CPACK_PACKAGE_NAME zelk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ZELK log maker maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "submission files from ZELK CW contest logs")
set(CPACK_PACKAGE_FILE_NAME zelk-${PROJECT_VERSION}-windows-x64)
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)
include(CPack)
