# Run by CPack after it has installed the package's files and before it packs them: the
# program in a Debian package is built with Debian's hardening flags, or there is no package.
# CPACK_VELTROM_UNHARDENED says why the build has not got them (empty when it has).
if(CPACK_VELTROM_UNHARDENED)
  message(FATAL_ERROR "veltrom: no package of a program built without Debian's hardening flags "
                      "(${CPACK_VELTROM_UNHARDENED})")
endif()
