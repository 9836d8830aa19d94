# Configures the project into a folder of its own with the options given, as another machine
# or another choice of parts would, and checks what the configure says.
#   cmake -DSOURCE=... -DBINARY=... -DOPTIONS=-DA=1|-DB=2 -DSTATUS=fails|passes -DSAYS=text
#         [-DNOT_FROM=text] -P configure_says.cmake
# SAYS must be in its messages (CMake's line wrapping aside); NOT_FROM must not (a file that
# must not be where it stops).
file(REMOVE_RECURSE "${BINARY}")
string(REPLACE "|" ";" options "${OPTIONS}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${BINARY}" ${options}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
file(REMOVE_RECURSE "${BINARY}")
if(STATUS STREQUAL "fails" AND status EQUAL 0)
  message(FATAL_ERROR "the configure with ${OPTIONS} went through:\n${out}${err}")
elseif(STATUS STREQUAL "passes" AND NOT status EQUAL 0)
  message(FATAL_ERROR "the configure with ${OPTIONS} failed:\n${err}")
endif()
# CMake wraps its messages: compare with every run of blanks made one space.
string(REGEX REPLACE "[ \t\r\n]+" " " said "${out} ${err}")
string(FIND "${said}" "${SAYS}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "the configure with ${OPTIONS} did not say \"${SAYS}\":\n${out}${err}")
endif()
if(NOT_FROM)
  string(FIND "${said}" "${NOT_FROM}" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "the configure with ${OPTIONS} stopped in ${NOT_FROM}:\n${err}")
  endif()
endif()
