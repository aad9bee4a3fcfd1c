# The RT-11 fuzz targets, built with clang's libFuzzer under
# AddressSanitizer and UndefinedBehaviorSanitizer whatever compiler builds
# the rest.  Every source a target needs is compiled here by clang into its
# own folder; its test runs it for a short, fixed time from a folder where
# it may write its scratch files.
find_program(QUILLON_CLANGXX NAMES clang++ clang++-14)
set(QUILLON_RT11_TESTS_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "")

# The absolute source files of a library target.
function(quillon_target_sources_abs target out)
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    set(result)
    foreach(source ${sources})
        if(IS_ABSOLUTE ${source})
            list(APPEND result ${source})
        else()
            list(APPEND result ${dir}/${source})
        endif()
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# quillon_rt11_fuzz_target(<name> SOURCES <files in this folder...> LIBS <libraries...> [SECONDS <n>])
# The fuzz target <name> (build/tests/<name>) and its test, made of the
# given files and exactly the sources of the given libraries; the test runs
# it for SECONDS (20 when not given).  It must run
# once every folder has defined its libraries: call it deferred to the end
# of the top-level folder (quillon_rt11_defer_fuzz_target).
function(quillon_rt11_fuzz_target name)
    cmake_parse_arguments(F "" "SECONDS" "SOURCES;LIBS" ${ARGN})
    if(NOT F_SECONDS)
        set(F_SECONDS 20)
    endif()
    set(CURSES_NEED_WIDE TRUE)
    find_package(Curses REQUIRED)
    set(fuzz_sources)
    foreach(source ${F_SOURCES})
        if(IS_ABSOLUTE ${source})
            list(APPEND fuzz_sources ${source})
        else()
            list(APPEND fuzz_sources ${QUILLON_RT11_TESTS_DIR}/${source})
        endif()
    endforeach()
    foreach(lib ${F_LIBS})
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
    # The targets share one folder of objects: a source that several of
    # them need is compiled once (the flags are the same for all).
    set(object_dir ${CMAKE_BINARY_DIR}/quillon/rt11/tests/fuzz_objects)
    get_property(compiled GLOBAL PROPERTY QUILLON_FUZZ_OBJECTS)
    set(fuzz_objects)
    foreach(source ${fuzz_sources})
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${source})
        string(REPLACE "/" "_" object ${rel})
        set(object ${object_dir}/${object}.o)
        list(APPEND fuzz_objects ${object})
        if(object IN_LIST compiled)
            continue()
        endif()
        list(APPEND compiled ${object})
        add_custom_command(OUTPUT ${object}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${object_dir}
            COMMAND ${QUILLON_CLANGXX} ${fuzz_flags} -MD -MF ${object}.d -c ${source} -o ${object}
            DEPENDS ${source}
            DEPFILE ${object}.d
            COMMENT "clang (fuzz) ${rel}"
            VERBATIM)
    endforeach()
    set_property(GLOBAL PROPERTY QUILLON_FUZZ_OBJECTS ${compiled})
    set(fuzz_binary ${CMAKE_BINARY_DIR}/tests/${name})
    add_custom_command(OUTPUT ${fuzz_binary}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/tests
        COMMAND ${QUILLON_CLANGXX} -fsanitize=fuzzer,address,undefined ${fuzz_objects} ${CURSES_LIBRARIES}
                -o ${fuzz_binary}
        DEPENDS ${fuzz_objects}
        COMMENT "Linking the fuzz target ${name}"
        VERBATIM)
    add_custom_target(${name} ALL DEPENDS ${fuzz_binary})
    set(run_dir ${CMAKE_BINARY_DIR}/quillon/rt11/tests/${name}_run)
    file(MAKE_DIRECTORY ${run_dir})
    add_test(NAME ${name}
        COMMAND ${fuzz_binary} -seed=1 -max_total_time=${F_SECONDS} -rss_limit_mb=2048 -print_final_stats=1
        WORKING_DIRECTORY ${run_dir})
    set_tests_properties(${name} PROPERTIES TIMEOUT 120)
endfunction()

# Schedules quillon_rt11_fuzz_target with these arguments for the end of
# the top-level folder; without clang there is no fuzz target.  A deferred
# call reads its variables when it runs, so the arguments are written into
# it now.
function(quillon_rt11_defer_fuzz_target)
    if(QUILLON_CLANGXX)
        cmake_language(EVAL CODE
            "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL quillon_rt11_fuzz_target ${ARGN})")
    endif()
endfunction()
