# cmake -DGROFF=groff -DMAN_DIR=man -DVERSION=1.2.3 "-DPROGRAMS=a;b" -P check_man_pages.cmake
# Formats every MAN_DIR/*.1 with tbl and the man macros, with all warnings on, for print and for
# terminals of 80 and 120 columns (man's usual width and lintian's), in pages and continuously;
# any warning fails. Each program in PROGRAMS needs MAN_DIR/PROGRAM.1, whose NAME
# line starts with the program's name and whose header line (.TH) names "ZELK log maker VERSION".
if(NOT GROFF)
  message(STATUS "groff not found: manual pages not checked")
  return()
endif()
set(failures 0)

foreach(program ${PROGRAMS})
  set(page ${MAN_DIR}/${program}.1)
  if(NOT EXISTS ${page})
    message(SEND_ERROR "${program} has no manual page ${page}")
    math(EXPR failures "${failures} + 1")
    continue()
  endif()
  file(READ ${page} text)
  string(REPLACE "-" "\\\\?-" escaped ${program})
  if(NOT text MATCHES "\n\\.SH NAME\n${escaped} \\\\- ")
    message(SEND_ERROR "${page}: NAME is not \"${program} \\- summary\"")
    math(EXPR failures "${failures} + 1")
  endif()
  string(REPLACE "." "\\." version_pattern "${VERSION}")
  if(NOT text MATCHES "(^|\n)\\.TH [^\n]* \"ZELK log maker ${version_pattern}\" ")
    message(SEND_ERROR "${page}: the header line (.TH) does not name \"ZELK log maker ${VERSION}\"")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

file(GLOB pages ${MAN_DIR}/*.1)
if(NOT pages)
  message(FATAL_ERROR "no manual pages in ${MAN_DIR}")
endif()
foreach(page ${pages})
  foreach(setting "-Tps" "-Tutf8 -rLL=78n -rcR=0" "-Tutf8 -rLL=78n -rcR=1"
                 "-Tutf8 -rLL=118n -rcR=0" "-Tutf8 -rLL=118n -rcR=1")
    separate_arguments(options UNIX_COMMAND "${setting}")
    execute_process(COMMAND ${GROFF} -t -man -ww -z ${options} ${page}
                    RESULT_VARIABLE result ERROR_VARIABLE warnings)
    if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
      message(SEND_ERROR "groff ${setting} ${page} (exit ${result}):\n${warnings}")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} problem(s) with the manual pages")
endif()
list(LENGTH pages count)
message(STATUS "${count} manual page(s) format cleanly")
