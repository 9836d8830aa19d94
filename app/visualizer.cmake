# The key file: its reader and writer and the making of keys.
add_library(veltrom_key_file STATIC
  ${CMAKE_CURRENT_LIST_DIR}/KeyFile.h
  ${CMAKE_CURRENT_LIST_DIR}/KeyFile.cpp
)
target_include_directories(veltrom_key_file PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(veltrom_key_file PUBLIC platform_core)
veltrom_harden(veltrom_key_file)

# The tree visualizer: the view, its layout and painting, the step and keyboard
# demonstrations and drive A:, over the key file. Free of Qt, so the tests drive it with a
# recording surface and a host of their own.
add_library(veltrom_view STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ViewNode.h
  ${CMAKE_CURRENT_LIST_DIR}/TreeLayout.h
  ${CMAKE_CURRENT_LIST_DIR}/TreeLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DriveA.h
  ${CMAKE_CURRENT_LIST_DIR}/DriveA.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Visualizer.h
  ${CMAKE_CURRENT_LIST_DIR}/Visualizer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StepDemo.h
  ${CMAKE_CURRENT_LIST_DIR}/StepDemo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyDemo.h
  ${CMAKE_CURRENT_LIST_DIR}/KeyDemo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TreeDescription.h
  ${CMAKE_CURRENT_LIST_DIR}/TreeDescription.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VeltromView.h
  ${CMAKE_CURRENT_LIST_DIR}/VeltromView.cpp
)
target_include_directories(veltrom_view PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(veltrom_view PUBLIC veltrom_key_file veltrom_tree platform_core)
veltrom_harden(veltrom_view)
# The view fuzz target is steered by the view's edges; the key-file reader and the tree have
# fuzz targets of their own and carry no coverage here.
veltrom_fuzz_coverage(veltrom_view edges)
