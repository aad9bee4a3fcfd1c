# The tests of the program's own diskette driver.  Included from this
# folder's CMakeLists.txt:
#   include(${CMAKE_CURRENT_SOURCE_DIR}/diskette_driver.cmake)
# The driver itself (diskette_driver.cpp, diskette_controller.cpp) is
# compiled once, into the disk library, whose block access routes floppy
# requests to it.
quillon_add_test(diskette_driver_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/diskette/diskette_driver_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/tests/diskette/diskette_rx50_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/tests/diskette/diskette_requests_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/tests/diskette/diskette_test_fixture.cpp
    LIBS disk)

# The driver end to end: chosen and set up through the menus, reading an
# RT-11 floppy's directory and writing its blocks.
include(${CMAKE_CURRENT_LIST_DIR}/tests/internal_driver/internal_driver_tests.cmake)
