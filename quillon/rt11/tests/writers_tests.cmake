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
        ${CMAKE_CURRENT_LIST_DIR}/segment_split_test.cpp
    LIBS rt11_writers_test_support)

# The writers' fuzz target, built like the loader's (see CMakeLists.txt
# here) from every source of the libraries the writers stand on.  A longer
# run, from a folder where it may write its scratch files:
#   mkdir -p corpus && /path/to/build/tests/rt11_writers_fuzz -max_total_time=3600 corpus
function(quillon_rt11_writers_fuzz_target)
    set(CURSES_NEED_WIDE TRUE)
    find_package(Curses REQUIRED)
    set(fuzz_sources
        ${QUILLON_RT11_TESTS_DIR}/writers_fuzz.cpp
        ${QUILLON_RT11_TESTS_DIR}/volume_builder.cpp
        ${QUILLON_RT11_TESTS_DIR}/volume_check.cpp)
    foreach(lib rt11 rt11_panel rt11_writers disk_options error_text disk uikit platform)
        quillon_target_sources_abs(${lib} lib_sources)
        list(APPEND fuzz_sources ${lib_sources})
    endforeach()
    list(REMOVE_DUPLICATES fuzz_sources)

    set(fuzz_flags -std=c++20 -g -O1 -fno-omit-frame-pointer
        -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
        -I${CMAKE_SOURCE_DIR} ${CURSES_CFLAGS})
    foreach(dir ${CURSES_INCLUDE_DIRS})
        list(APPEND fuzz_flags -I${dir})
    endforeach()
    set(object_dir ${CMAKE_BINARY_DIR}/quillon/rt11/tests/writers_fuzz_objects)
    set(fuzz_objects)
    foreach(source ${fuzz_sources})
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${source})
        string(REPLACE "/" "_" object ${rel})
        set(object ${object_dir}/${object}.o)
        add_custom_command(OUTPUT ${object}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${object_dir}
            COMMAND ${QUILLON_CLANGXX} ${fuzz_flags} -c ${source} -o ${object}
            DEPENDS ${source}
            IMPLICIT_DEPENDS CXX ${source}
            COMMENT "clang (fuzz) ${rel}"
            VERBATIM)
        list(APPEND fuzz_objects ${object})
    endforeach()
    set(fuzz_binary ${CMAKE_BINARY_DIR}/tests/rt11_writers_fuzz)
    add_custom_command(OUTPUT ${fuzz_binary}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/tests
        COMMAND ${QUILLON_CLANGXX} -fsanitize=fuzzer,address,undefined ${fuzz_objects} ${CURSES_LIBRARIES}
                -o ${fuzz_binary}
        DEPENDS ${fuzz_objects}
        COMMENT "Linking the writers' fuzz target"
        VERBATIM)
    add_custom_target(rt11_writers_fuzz ALL DEPENDS ${fuzz_binary})
    set(fuzz_dir ${CMAKE_BINARY_DIR}/quillon/rt11/tests/writers_fuzz_run)
    file(MAKE_DIRECTORY ${fuzz_dir})
    add_test(NAME rt11_writers_fuzz
        COMMAND ${fuzz_binary} -seed=1 -max_total_time=20 -rss_limit_mb=2048 -print_final_stats=1
        WORKING_DIRECTORY ${fuzz_dir})
    set_tests_properties(rt11_writers_fuzz PROPERTIES TIMEOUT 120)
endfunction()

if(QUILLON_CLANGXX)
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL quillon_rt11_writers_fuzz_target)
endif()
