# Makes the package from CONFIG (a build's CPackConfig.cmake) as a build without Debian's
# hardening flags would: cpack must fail, name the reason, and leave no package in WORK.
#   cmake -DCPACK=cpack -DCONFIG=BUILD/CPackConfig.cmake -DWORK=DIR -P require-hardening-test.cmake
file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/CPackConfig.cmake"
     "include(\"${CONFIG}\")\n"
     "set(CPACK_VELTROM_UNHARDENED \"VELTROM_HARDEN is off\")\n"
     "set(CPACK_PACKAGE_DIRECTORY \"${WORK}\")\n")
execute_process(COMMAND "${CPACK}" --config "${WORK}/CPackConfig.cmake"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX REPLACE "[ \t\r\n]+" " " said "${out} ${err}")
file(GLOB packages "${WORK}/*.deb")
file(REMOVE_RECURSE "${WORK}")
if(status EQUAL 0)
  message(FATAL_ERROR "cpack made a package of a program without the hardening flags:\n${out}${err}")
endif()
if(NOT said MATCHES "without Debian's hardening flags \\(VELTROM_HARDEN is off\\)")
  message(FATAL_ERROR "cpack did not say why there is no package:\n${out}${err}")
endif()
if(packages)
  message(FATAL_ERROR "cpack left a package behind: ${packages}")
endif()
