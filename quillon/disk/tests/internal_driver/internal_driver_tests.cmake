# The program's own diskette driver end to end: the options menu sets it
# up, the work disk menu chooses the drive, the RT panel loads a floppy's
# directory through it and block writes land on the emulated medium.
# Included from ../../diskette_driver.cmake.
quillon_add_test(internal_driver_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/internal_driver_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/../options/options_fixture.cpp
    LIBS disk_options rt11_panel rt11_test_support rt11_device_test_support test_support)
