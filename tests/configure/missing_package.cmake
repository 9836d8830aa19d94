# Configures the project into a folder of its own with one dependency hidden from CMake, as
# on a machine without its Debian package; the configure must stop and name that package.
#   cmake -DSOURCE=... -DBINARY=... -DPACKAGE=XKB -DDEBIAN=libxkbcommon-dev -P missing_package.cmake
file(REMOVE_RECURSE "${BINARY}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${BINARY}" -DVELTROM_BUILD_BENCH=OFF
          -DCMAKE_DISABLE_FIND_PACKAGE_${PACKAGE}=TRUE
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
file(REMOVE_RECURSE "${BINARY}")
if(status EQUAL 0)
  message(FATAL_ERROR "the configure went through without ${PACKAGE}")
endif()
# CMake wraps its messages: compare with every run of blanks made one space.
string(REGEX REPLACE "[ \t\r\n]+" " " flat "${err}")
string(FIND "${flat}" "install the Debian package ${DEBIAN}" named)
if(named EQUAL -1)
  message(FATAL_ERROR "without ${PACKAGE} the configure did not name ${DEBIAN}:\n${err}")
endif()
string(FIND "${err}" "Qt6GuiTargets.cmake" inside_qt)
if(NOT inside_qt EQUAL -1)
  message(FATAL_ERROR "without ${PACKAGE} the configure stopped inside Qt's files:\n${err}")
endif()
