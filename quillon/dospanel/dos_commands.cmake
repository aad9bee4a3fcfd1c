# --- The DOS panel's commands (library dos_commands): DOS-INFO, the drive
# menu, making and deleting directories and files, copying or moving files
# into the RT-11 volume, and opening a volume file as the work disk.  Tests
# in tests/commands/.
add_library(dos_commands STATIC
    ${CMAKE_CURRENT_LIST_DIR}/dos_drive_menu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dos_file_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dos_info.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dos_open_volume.cpp)
target_link_libraries(dos_commands PUBLIC dospanel rt11_writers disk_options uikit platform)

file(GLOB dos_commands_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tests/commands/*.cpp)
if(dos_commands_test_sources AND TARGET rt11_writers_test_support)
    quillon_add_test(dos_commands_tests SOURCES ${dos_commands_test_sources}
        LIBS dos_commands rt11_writers_test_support)
endif()
