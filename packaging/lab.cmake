# Veltrom Lab in the same package as the classic program: its executable, desktop entry,
# icons, AppStream metadata and manual page, in the install component "veltrom". Included
# by packaging/CMakeLists.txt after its own rules; the lessons are installed by lab/lessons.

set(VELTROM_LAB_APPSTREAM_ID "io.github.veltrom.lab")
set(VELTROM_LAB_SCREENSHOT_URL
    "https://raw.githubusercontent.com/veltrom/veltrom/main/packaging/lab-screenshot.png" CACHE STRING
    "Where the lab's AppStream metadata finds its screenshot, a published copy of packaging/lab-screenshot.png")

if(TARGET veltrom-lab)
  install(TARGETS veltrom-lab RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${component})
  if(CMAKE_OBJCOPY)
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/veltrom-lab\"
                        RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
          message(FATAL_ERROR \"objcopy could not remove the notes of veltrom-lab\")
        endif()
      endif()"
      COMPONENT ${component})
  endif()
endif()

install(FILES veltrom-lab.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT ${component})
# The lesson files' type (*.lesson, text/x-veltrom-lesson), which the desktop entry opens.
install(FILES veltrom-lab.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages COMPONENT ${component})
foreach(size 16 32 48 64 128 256)
  install(FILES icons/veltrom-lab-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME veltrom-lab.png COMPONENT ${component})
endforeach()
install(FILES icons/veltrom-lab.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT ${component})

configure_file(veltrom-lab.metainfo.xml.in veltrom-lab.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/veltrom-lab.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT ${component})

# The manual page, compressed as the classic one is (gzip -9n: the same bytes every build).
configure_file(veltrom-lab.1.in veltrom-lab.1 @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/compressed-lab/veltrom-lab.1.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/compressed-lab
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_BINARY_DIR}/veltrom-lab.1
          ${CMAKE_CURRENT_BINARY_DIR}/compressed-lab/veltrom-lab.1
  COMMAND gzip -9nf ${CMAKE_CURRENT_BINARY_DIR}/compressed-lab/veltrom-lab.1
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/veltrom-lab.1
  COMMENT "Compressing the lab's manual page"
  VERBATIM)
add_custom_target(veltrom-lab-compressed ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/compressed-lab/veltrom-lab.1.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/compressed-lab/veltrom-lab.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
