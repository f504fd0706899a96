# Common settings for the project's own libraries and tests.

option(SOLVANE_PCH "Precompile the framework headers" ON)

# Flags every library of ours shares; with SOLVANE_FUZZ the libraries also carry libFuzzer's
# coverage, so the fuzz targets link the very objects the test programs link.
function(solvane_code_options name)
    target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
    if(SOLVANE_FUZZ)
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
endfunction()

# Two precompiled headers serve the whole tree: one for the libraries, one for the test
# programs (different code-generation flags, so they cannot share one).
if(SOLVANE_PCH)
    add_library(solvane_pch_lib STATIC ${CMAKE_CURRENT_LIST_DIR}/pch/PchAnchorLib.cpp)
    target_link_libraries(solvane_pch_lib PUBLIC solvane_juce)
    solvane_code_options(solvane_pch_lib)
    target_precompile_headers(solvane_pch_lib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/pch/SolvanePch.h)
endif()

function(solvane_library name)
    add_library(${name} STATIC ${ARGN})
    target_link_libraries(${name} PUBLIC solvane_juce)
    solvane_code_options(${name})
    if(SOLVANE_PCH)
        target_precompile_headers(${name} REUSE_FROM solvane_pch_lib)
    endif()
endfunction()

# What a layer's sources see: a folder in the build tree of links to the layer's own folders, so
# each is included by name ("compact/CompactModel.h") while its siblings stay out of reach.
# <name>_headers carries it, with the layers below (BELOW), to whoever builds on the layer.
function(solvane_layer_view name)
    cmake_parse_arguments(L "" "ROOT" "FOLDERS;BELOW" ${ARGN})
    set(view ${CMAKE_BINARY_DIR}/layers/${name})
    file(MAKE_DIRECTORY ${view})
    foreach(folder ${L_FOLDERS})
        if(NOT IS_SYMLINK ${view}/${folder})
            file(CREATE_LINK ${L_ROOT}/${folder} ${view}/${folder} SYMBOLIC)
        endif()
    endforeach()
    add_library(${name}_headers INTERFACE)
    target_include_directories(${name}_headers INTERFACE ${view})
    target_link_libraries(${name}_headers INTERFACE ${L_BELOW})
endfunction()

# One layer of the model libraries (the shared folders, or one model's folder): every source below
# its folders, compiled as an object library whose include paths reach only the layer itself and
# the layers below, so a model that includes another model's header, or shared code that includes
# a model's, fails to build. The library it belongs to takes the objects.
function(solvane_layer name)
    cmake_parse_arguments(L "" "ROOT" "FOLDERS;BELOW" ${ARGN})
    solvane_layer_view(${name} ROOT ${L_ROOT} FOLDERS ${L_FOLDERS} BELOW ${L_BELOW})
    set(sources)
    foreach(folder ${L_FOLDERS})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${L_ROOT}/${folder}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    add_library(${name} OBJECT ${sources})
    target_link_libraries(${name} PUBLIC ${name}_headers solvane_juce)
    solvane_code_options(${name})
    if(SOLVANE_PCH)
        target_precompile_headers(${name} REUSE_FROM solvane_pch_lib)
    endif()
endfunction()

# A model's layer, made by solvane_layer on top of BELOW; only the device table's library and the
# tests see its headers (through solvane_model_headers).
function(solvane_model_layer name)
    solvane_layer(${name} ${ARGN})
    target_link_libraries(solvane_model_headers INTERFACE ${name}_headers)
endfunction()

# Scales every test's time limit: a much slower machine raises it, and a measurement of the tests'
# own times sets it far out of the way (1000).
set(SOLVANE_TEST_TIMEOUT_PERCENT 100 CACHE STRING "Every CTest entry's time limit, in percent of its own")

# Adds a GoogleTest program and registers its cases with CTest. SHARDS n splits a long program
# into n CTest entries (GoogleTest's own sharding), which run side by side. TIMEOUT is each entry's
# time limit in seconds (default 300): about two and a half times what the entry took in a whole-suite run
# at -j4 on a busy 8-core machine (load about 25), and at least five minutes (a screen test of 20 s there
# took 100 s at a load of 57), so a slow, busy CI machine passes and a hang fails in minutes. The program's watchdog
# (tests/common/TestWatchdog.h) ends it a little before CTest would, naming the test and the wait it hung in.
function(solvane_test name)
    cmake_parse_arguments(T "XVFB;NO_PCH" "SHARDS;TIMEOUT" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock solvane_test_main)
    if(SOLVANE_PCH AND NOT T_NO_PCH)
        target_precompile_headers(${name} REUSE_FROM solvane_pch_test)
    endif()
    set(command ${name})
    if(T_XVFB)
        set(command ${SOLVANE_WITH_XVFB} $<TARGET_FILE:${name}>)
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    math(EXPR T_TIMEOUT "${T_TIMEOUT} * ${SOLVANE_TEST_TIMEOUT_PERCENT} / 100")
    # The watchdog's limit: a twentieth earlier, at least 30 s, so its report (stacks take up to 20 s) comes
    # before CTest's kill.
    math(EXPR margin "${T_TIMEOUT} / 20")
    if(margin LESS 30)
        set(margin 30)
    endif()
    math(EXPR watchdog "${T_TIMEOUT} - ${margin}")
    # Our code is built not to recover from undefined behaviour; halt_on_error would also end a run
    # on what JUCE's own sources report (they are built to recover), so the runtime is told not to.
    set(environment "UBSAN_OPTIONS=print_stacktrace=1;SOLVANE_TEST_TIME_LIMIT=${watchdog}")
    if(NOT T_SHARDS OR T_SHARDS LESS 2)
        add_test(NAME ${name} COMMAND ${command})
        set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${environment}")
        return()
    endif()
    math(EXPR last "${T_SHARDS} - 1")
    foreach(shard RANGE ${last})
        add_test(NAME ${name}_${shard} COMMAND ${command})
        set_tests_properties(${name}_${shard} PROPERTIES TIMEOUT ${T_TIMEOUT}
                             ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
endfunction()
