# The application shell: the application, the frame, the document and the about box, the
# resources, and the executable `veltrom`.

# The resources, read by the platform layer from the program: tables as JSON, pictures as XPM.
# The version resource takes the project's version.
find_package(Qt6 REQUIRED COMPONENTS Core)
set(veltrom_res ${CMAKE_CURRENT_LIST_DIR}/res)
configure_file(${veltrom_res}/version.json.in ${CMAKE_CURRENT_BINARY_DIR}/res/version.json @ONLY)
set(veltrom_resource_files
  strings.json menu128.json accel128.json toolbar128.json dialog100.json icons.json
  images/toolbar128.xpm images/icon128_32.xpm images/icon128_16.xpm)
set(veltrom_qrc "<RCC>\n  <qresource prefix=\"/res\">\n")
foreach(file IN LISTS veltrom_resource_files)
  string(APPEND veltrom_qrc "    <file alias=\"${file}\">${veltrom_res}/${file}</file>\n")
endforeach()
string(APPEND veltrom_qrc "    <file alias=\"version.json\">${CMAKE_CURRENT_BINARY_DIR}/res/version.json</file>\n")
string(APPEND veltrom_qrc "  </qresource>\n</RCC>\n")
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/res/veltrom.qrc CONTENT "${veltrom_qrc}")
# An object library, so that the embedded files register themselves in every program linking it.
qt_add_resources(veltrom_resource_sources ${CMAKE_CURRENT_BINARY_DIR}/res/veltrom.qrc)
add_library(veltrom_resources OBJECT ${veltrom_resource_sources})
veltrom_harden(veltrom_resources)
target_link_libraries(veltrom_resources PUBLIC Qt6::Core)

# The shell classes without the view, so that tests can pair them with a view of their own.
add_library(veltrom_shell STATIC
  ${CMAKE_CURRENT_LIST_DIR}/MainFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/MainFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VeltromDoc.h
  ${CMAKE_CURRENT_LIST_DIR}/VeltromDoc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AboutDlg.h
  ${CMAKE_CURRENT_LIST_DIR}/AboutDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppInfo.h
  ${CMAKE_CURRENT_LIST_DIR}/AppInfo.cpp
)
target_include_directories(veltrom_shell PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(veltrom_shell PUBLIC platform_core)
veltrom_harden(veltrom_shell)
target_compile_definitions(veltrom_shell PUBLIC VELTROM_VERSION="${PROJECT_VERSION}")

add_executable(veltrom
  ${CMAKE_CURRENT_LIST_DIR}/VeltromApp.h
  ${CMAKE_CURRENT_LIST_DIR}/VeltromApp.cpp
)
target_link_libraries(veltrom PRIVATE veltrom_shell veltrom_view platform_main platform_qt
                                      veltrom_resources)
veltrom_harden(veltrom)
