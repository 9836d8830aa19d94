# The built program names no folder of the machine that built it: `strings` of PROGRAM holds
# neither the source folder nor the build folder (the shipped lessons, the debug information
# and every file name included).
#   cmake -DSTRINGS=strings -DPROGRAM=veltrom-lab -DSOURCE=DIR -DBUILD=DIR -P no_build_paths.cmake
execute_process(COMMAND ${STRINGS} -a ${PROGRAM} OUTPUT_VARIABLE text RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR text STREQUAL "")
  message(FATAL_ERROR "strings could not read ${PROGRAM}")
endif()
foreach(folder IN ITEMS "${SOURCE}" "${BUILD}")
  string(FIND "${text}" "${folder}" at)
  if(NOT at EQUAL -1)
    string(SUBSTRING "${text}" ${at} 200 around)
    string(REGEX REPLACE "\n.*" "" around "${around}")
    message(FATAL_ERROR "${PROGRAM} holds the path ${folder}: ${around}")
  endif()
endforeach()
