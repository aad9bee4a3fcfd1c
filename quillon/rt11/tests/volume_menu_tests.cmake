# --- Tests of the Volume menu: renaming, protecting, squeezing, checking
# and repairing, read back with the independent directory checker.
quillon_add_test(rt11_volume_menu_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/volume_menu_fixture.cpp
        ${CMAKE_CURRENT_LIST_DIR}/volume_files_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/volume_check_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/volume_squeeze_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/report_window_test.cpp
    LIBS rt11_volume_menu rt11_writers_test_support)
