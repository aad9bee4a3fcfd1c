# --- Tests of copying, moving, deleting and initializing, with the
# independent directory checker they read every written volume with.
add_library(rt11_writers_test_support STATIC
    ${CMAKE_CURRENT_LIST_DIR}/volume_check.cpp
    ${CMAKE_CURRENT_LIST_DIR}/writers_fixture.cpp)
target_link_libraries(rt11_writers_test_support PUBLIC rt11_test_support rt11_writers GTest::gtest)

quillon_add_test(rt11_writers_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/copy_in_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/replace_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/copy_out_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/delete_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/initialize_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/names_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/file_commands_test.cpp
    LIBS rt11_writers_test_support)
