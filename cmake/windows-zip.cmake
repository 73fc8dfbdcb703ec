# The zip for Windows users, in place of the Debian package when cross-building with
# cmake/mingw-w64.cmake. Included at the end of the top CMakeLists.txt, so that every program
# declared with zelk_program() is known by then.
#
#   (cd BUILD && cpack -G ZIP)   zelk-VERSION-windows-x64.zip
#
# The zip holds one folder: the programs (zelk.exe, ...), README.txt (written for Windows users,
# from cmake/windows/README.txt.in), LICENSE.txt, doc/ with each manual page as plain text
# (doc/zelk.txt, ...) and examples/ with a sample log and its RORERO.CFG for every layout and
# the sample season for zelk-judge. The texts are written as Windows text, with CR LF line ends.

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
configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/README.txt.in ${PROJECT_BINARY_DIR}/README.txt
               @ONLY)
zelk_windows_text(${PROJECT_BINARY_DIR}/README.txt ${ZELK_ZIP_STAGE}/README.txt)
zelk_windows_text(${PROJECT_SOURCE_DIR}/LICENSE ${ZELK_ZIP_STAGE}/LICENSE.txt)
file(GLOB_RECURSE ZELK_SAMPLES CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/examples
     ${PROJECT_SOURCE_DIR}/examples/*)
foreach(sample ${ZELK_SAMPLES})
  zelk_windows_text(${PROJECT_SOURCE_DIR}/examples/${sample} ${ZELK_ZIP_STAGE}/examples/${sample})
endforeach()

# The manual pages, rendered by groff when the programs are built.
include(${PROJECT_SOURCE_DIR}/cmake/man-pages.cmake)
find_program(ZELK_GROFF groff)
if(NOT ZELK_GROFF)
  message(FATAL_ERROR "groff is needed to write the manual pages as text (Debian: groff-base)")
endif()
set(ZELK_MANUAL_TEXTS)
foreach(page ${ZELK_MAN_PAGES})
  get_filename_component(name ${page} NAME_WE)
  set(text ${ZELK_ZIP_STAGE}/doc/${name}.txt)
  add_custom_command(OUTPUT ${text}
    COMMAND ${CMAKE_COMMAND} -DGROFF=${ZELK_GROFF} -DPAGE=${page} -DTEXT=${text}
            -P ${PROJECT_SOURCE_DIR}/cmake/windows-manual-text.cmake
    DEPENDS ${page} ${PROJECT_SOURCE_DIR}/cmake/windows-manual-text.cmake
    COMMENT "Writing the manual page ${name} as text"
    VERBATIM)
  list(APPEND ZELK_MANUAL_TEXTS ${text})
endforeach()
add_custom_target(zelk_manual_texts ALL DEPENDS ${ZELK_MANUAL_TEXTS})

get_property(ZELK_ZIPPED_PROGRAMS GLOBAL PROPERTY ZELK_PROGRAMS)
install(TARGETS ${ZELK_ZIPPED_PROGRAMS} RUNTIME DESTINATION .)
install(FILES ${ZELK_ZIP_STAGE}/README.txt ${ZELK_ZIP_STAGE}/LICENSE.txt DESTINATION .)
install(FILES ${ZELK_MANUAL_TEXTS} DESTINATION doc)
install(DIRECTORY ${ZELK_ZIP_STAGE}/examples/ DESTINATION examples)

set(CPACK_PACKAGE_NAME zelk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ZELK log maker maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "submissions, checks, Cabrillo and judging of ZELK CW contest logs")
set(CPACK_PACKAGE_FILE_NAME zelk-${PROJECT_VERSION}-windows-x64)
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)
include(CPack)
