# --- The Volume menu: rename, protect and unprotect files, squeeze, check
# and repair the volume (library rt11_volume_menu).  Its changes go through
# the writers' change guard.
add_library(rt11_volume_menu STATIC
    ${CMAKE_CURRENT_LIST_DIR}/rt_protect.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rt_rename.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rt_repair_preview.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rt_report_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rt_volume_check.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rt_volume_menu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rt_volume_squeeze.cpp)
target_link_libraries(rt11_volume_menu PUBLIC rt11_writers rt11_panel rt11 uikit disk platform)
