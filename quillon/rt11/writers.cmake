# --- Copying, moving, deleting and initializing (library rt11_writers).
# They ask and report through the UI kit, and reload the RT panel.
add_library(rt11_writers STATIC
    ${CMAKE_CURRENT_LIST_DIR}/rt_batch_names.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rt_change_guard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rt_copy_in.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rt_copy_out.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rt_delete.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rt_file_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rt_initialize.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rt_progress.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rt_reload.cpp
    ${CMAKE_CURRENT_LIST_DIR}/user_stop.cpp)
target_link_libraries(rt11_writers PUBLIC rt11 rt11_panel disk_options error_text uikit disk platform)
