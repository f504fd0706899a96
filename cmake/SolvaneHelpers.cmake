# Common settings for the project's own libraries.
function(solvane_library name)
    add_library(${name} STATIC ${ARGN})
    target_link_libraries(${name} PUBLIC solvane_juce)
    target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# Adds a GoogleTest program and registers its cases with CTest.
function(solvane_test name)
    cmake_parse_arguments(T "XVFB" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock solvane_test_main)
    if(T_XVFB)
        add_test(NAME ${name} COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${name}>)
    else()
        add_test(NAME ${name} COMMAND ${name})
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()
