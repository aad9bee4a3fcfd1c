# The program's own diskette driver (library diskette_driver) and its tests.
# Included from this folder's CMakeLists.txt:
#   include(${CMAKE_CURRENT_SOURCE_DIR}/diskette_driver.cmake)
add_library(diskette_driver STATIC
    ${CMAKE_CURRENT_LIST_DIR}/diskette_driver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/diskette_controller.cpp)
target_link_libraries(diskette_driver PUBLIC platform)

quillon_add_test(diskette_driver_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/diskette/diskette_driver_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/tests/diskette/diskette_rx50_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/tests/diskette/diskette_requests_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/tests/diskette/diskette_test_fixture.cpp
    LIBS diskette_driver disk)
