# cmake -DGROFF=groff -DPAGE=zelk.1 -DTEXT=zelk.txt -P windows-manual-text.cmake
# Renders the manual page PAGE as plain text for the Windows zip: groff's tbl and man macros for
# a terminal of 80 columns, ASCII only (the Command Prompt's code page shows it as it is), with no
# bold or underline, and CR LF line ends. Fails on any message from groff.
execute_process(COMMAND ${GROFF} -t -man -Tascii -P-c -P-b -P-u ${PAGE}
                RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "groff ${PAGE} (exit ${result}):\n${errors}")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TEXT} "${text}")
