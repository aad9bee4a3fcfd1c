# --- Tests of copying, moving, deleting and initializing, with the
# independent directory checker they read every written volume with.
add_library(rt11_writers_test_support STATIC
    ${CMAKE_CURRENT_LIST_DIR}/volume_check.cpp
    ${CMAKE_CURRENT_LIST_DIR}/writers_fixture.cpp)
target_link_libraries(rt11_writers_test_support PUBLIC rt11_test_support rt11_device_test_support rt11_writers test_support GTest::gtest)

quillon_add_test(rt11_writers_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/copy_in_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/replace_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/copy_out_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/delete_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/initialize_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/file_commands_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/write_safety_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/segment_split_test.cpp
    LIBS rt11_writers_test_support)

# The writers' fuzz target (see fuzz_target.cmake), built from every
# source of the libraries the writers stand on.  A longer run, from a
# folder where it may write its scratch files:
#   mkdir -p corpus && /path/to/build/tests/rt11_writers_fuzz -max_total_time=3600 corpus
quillon_rt11_defer_fuzz_target(rt11_writers_fuzz
    SOURCES writers_fuzz.cpp volume_builder.cpp volume_check.cpp ${CMAKE_SOURCE_DIR}/rt11/tests/failing_device.cpp ${CMAKE_SOURCE_DIR}/rt11/tests/image_files.cpp
    LIBS rt11 disk rt11_engine platform)
