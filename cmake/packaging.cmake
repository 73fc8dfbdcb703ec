# Installing and the Debian package, for every system but Windows (cmake/windows-zip.cmake).
# Included at the end of the top CMakeLists.txt, so that every program declared with
# zelk_program() is known by then.
#
#   cmake --install BUILD --prefix DIR   bin/, share/man/man1/ and share/doc/zelk/ under DIR
#   (cd BUILD && cpack -G DEB)           zelk_VERSION_ARCH.deb, installing under /usr
include(GNUInstallDirs)

# Debian keeps a package's documents in share/doc/PACKAGE, whatever the CMake project is called.
set(ZELK_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/zelk)

get_property(ZELK_INSTALLED_PROGRAMS GLOBAL PROPERTY ZELK_PROGRAMS)
install(TARGETS ${ZELK_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (cpack, cmake --install --strip) also drops the compilers' .comment and .note
# sections, as Debian's dh_strip does.
install(CODE "set(ZELK_STRIP \"${CMAKE_STRIP}\")
set(ZELK_STRIPPED \"${ZELK_INSTALLED_PROGRAMS}\")
set(ZELK_BINDIR \"${CMAKE_INSTALL_BINDIR}\")")
install(CODE [[
  if(CMAKE_INSTALL_DO_STRIP AND ZELK_STRIP)
    foreach(program ${ZELK_STRIPPED})
      execute_process(COMMAND ${ZELK_STRIP} --remove-section=.comment --remove-section=.note
                              $ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${ZELK_BINDIR}/${program}
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()
]])

# Manual pages and the changelog are installed as gzip -9n makes them: no name or time stamp in
# the header, so the same page always gives the same bytes.
find_program(ZELK_GZIP gzip)
set(ZELK_GZIPPED_FILES)
function(zelk_gzipped source output)
  get_filename_component(folder ${output} DIRECTORY)
  string(REGEX REPLACE "\\.gz$" "" plain ${output})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
    COMMAND ${ZELK_GZIP} -9nf ${plain}
    COMMAND ${CMAKE_COMMAND} -E touch ${output}
    DEPENDS ${source}
    COMMENT "Compressing ${output}"
    VERBATIM)
  set(ZELK_GZIPPED_FILES ${ZELK_GZIPPED_FILES} ${output} PARENT_SCOPE)
endfunction()

include(${PROJECT_SOURCE_DIR}/cmake/man-pages.cmake)
if(NOT ZELK_GZIP)
  message(FATAL_ERROR "gzip is needed to install the manual pages (Debian: gzip)")
endif()
foreach(page ${ZELK_MAN_PAGES})
  get_filename_component(name ${page} NAME)
  zelk_gzipped(${page} ${PROJECT_BINARY_DIR}/man/${name}.gz)
  install(FILES ${PROJECT_BINARY_DIR}/man/${name}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
# A native package's changelog is called changelog.gz (Debian policy 12.7). Its latest entry is
# that of the version being built.
file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/debian/changelog ZELK_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT ZELK_CHANGELOG_TOP MATCHES "^zelk \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "cmake/debian/changelog begins \"${ZELK_CHANGELOG_TOP}\": "
                      "its latest entry must be that of version ${PROJECT_VERSION}")
endif()
zelk_gzipped(${PROJECT_SOURCE_DIR}/cmake/debian/changelog ${PROJECT_BINARY_DIR}/doc/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/doc/changelog.gz DESTINATION ${ZELK_INSTALL_DOCDIR})
add_custom_target(zelk_gzipped_docs ALL DEPENDS ${ZELK_GZIPPED_FILES})

# The copyright file in Debian's machine-readable format, with the licence of LICENSE: its
# copyright line and its text below it, each line indented by one blank, an empty one written " .".
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE ZELK_LICENSE_LINES)
set(ZELK_COPYRIGHT "")
set(ZELK_LICENSE_TEXT "")
set(ZELK_LICENSE_BODY OFF)
foreach(line IN LISTS ZELK_LICENSE_LINES)
  if(line MATCHES "^Copyright \\(c\\) (.+)$")
    set(ZELK_COPYRIGHT ${CMAKE_MATCH_1})
    set(ZELK_LICENSE_BODY ON)
  elseif(ZELK_LICENSE_BODY AND NOT (line STREQUAL "" AND ZELK_LICENSE_TEXT STREQUAL ""))
    if(line STREQUAL "")
      set(line ".")
    endif()
    string(APPEND ZELK_LICENSE_TEXT " ${line}\n")
  endif()
endforeach()
string(REGEX REPLACE "\n$" "" ZELK_LICENSE_TEXT "${ZELK_LICENSE_TEXT}")
if(ZELK_COPYRIGHT STREQUAL "" OR ZELK_LICENSE_TEXT STREQUAL "")
  message(FATAL_ERROR "LICENSE has no line \"Copyright (c) YEARS HOLDER\" with the text after it")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in ${PROJECT_BINARY_DIR}/doc/copyright
               @ONLY)

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_BINARY_DIR}/doc/copyright
        DESTINATION ${ZELK_INSTALL_DOCDIR})
# The documents that the README links to, where its links find them.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${ZELK_INSTALL_DOCDIR}/docs)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${ZELK_INSTALL_DOCDIR}/examples)
# Why lintian's remarks that remain are no faults.
install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME zelk)

if(ZELK_BUILD_TESTS)
  add_subdirectory(tests/man)
endif()

# The Debian package.
set(CPACK_PACKAGE_NAME zelk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ZELK log maker maintainers")
set(CPACK_PACKAGE_CONTACT
    "ZELK log maker maintainers <maintainers@users.noreply.c-seed-8c6a5a49.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "submissions, checks, Cabrillo and judging of ZELK CW contest logs")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "zelk turns the log of the ZELK CW contest (Vodariv Edo Memorial of Orvo
Tallmark, HF Open Contest) into the file that is sent in: a summary sheet
with the QSOs and points per band, the final score and the declaration,
followed by the listing of every QSO with its points and remark.

It reads logs in nine plain-text layouts, one QSO per line, checks every
line, finds duplicates and positions out of range, and never overwrites a
file. Settings come from the command line or from a RORERO.CFG file.")
# A sentence of the description for each companion program that the build has, wrapped as a
# paragraph of lines of at most 72 characters.
set(ZELK_ABOUT_zelk-check "zelk-check says why zelk skips each line of a log.")
set(ZELK_ABOUT_zelk-import
    "zelk-import turns ADIF (ADI, ADX) and Cabrillo logs into logs for zelk.")
set(ZELK_ABOUT_zelk-cabrillo
    "zelk-cabrillo writes the scored log as Cabrillo 3.0 for contest robots.")
set(ZELK_ABOUT_zelk-judge
    "zelk-judge is the contest committee's judge: it cross-checks every entrant's log \
(ZELK.OUT or Cabrillo) against every other, re-scores every entry and explains every penalty.")
set(ZELK_COMPANION_WORDS)
foreach(program ${ZELK_INSTALLED_PROGRAMS})
  if(DEFINED ZELK_ABOUT_${program})
    string(REPLACE " " ";" words "${ZELK_ABOUT_${program}}")
    list(APPEND ZELK_COMPANION_WORDS ${words})
  endif()
endforeach()
if(ZELK_COMPANION_WORDS)
  set(paragraph "")
  set(line "")
  foreach(word ${ZELK_COMPANION_WORDS})
    string(LENGTH "${line} ${word}" length)
    if(line STREQUAL "")
      set(line "${word}")
    elseif(length GREATER 72)
      string(APPEND paragraph "${line}\n")
      set(line "${word}")
    else()
      string(APPEND line " ${word}")
    endif()
  endforeach()
  string(APPEND CPACK_DEBIAN_PACKAGE_DESCRIPTION "\n\n${paragraph}${line}")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
