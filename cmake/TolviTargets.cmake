# Helpers that make every library and test target the same way.
include_guard(GLOBAL)
include(CMakeParseArguments)

set(TOLVI_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-deprecated-copy -Wno-missing-field-initializers)
# Our own code builds without warnings, so a new one fails at once; third-party headers are
# included as system headers and stay out of it.
if(TOLVI_WARNINGS_AS_ERRORS)
    list(APPEND TOLVI_WARNINGS -Werror)
endif()
# Test code builds without optimisation: the heavy work it calls runs in the optimised libraries,
# and optimising a test unit took a third longer to compile (a quarter of the test build).
set(TOLVI_TEST_OPTIONS ${TOLVI_WARNINGS} -O0)

# tolvi_subfolders(OUT DIR): the names of DIR's immediate subfolders, sorted, so a library or a
# test loop picks up a new folder without anyone editing a list.
function(tolvi_subfolders out dir)
    set(result "")
    if(IS_DIRECTORY ${dir})
        file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*)
        foreach(child IN LISTS children)
            if(IS_DIRECTORY ${dir}/${child})
                list(APPEND result ${child})
            endif()
        endforeach()
        list(SORT result)
    endif()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# add_tolvi_library(NAME [DEPENDS lib...] [PUBLIC_LINK lib...] [SOURCES file...] [GLOB_DIRS dir...]
#                   [PCH header...])
# A static library Tolvi::<NAME>; sources are the listed files plus every .cpp/.h under GLOB_DIRS.
# PCH headers are precompiled only with TOLVI_USE_PCH; measured, they cost the libraries more
# than they save.
function(add_tolvi_library name)
    cmake_parse_arguments(ARG "" "" "DEPENDS;PUBLIC_LINK;SOURCES;GLOB_DIRS;PCH" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "add_tolvi_library(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    set(sources ${ARG_SOURCES})
    foreach(dir IN LISTS ARG_GLOB_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
        list(APPEND sources ${found})
    endforeach()
    list(FILTER sources EXCLUDE REGEX "/tests/")
    # A library with no sources yet still links as an interface-free static archive.
    if(NOT sources)
        set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
        file(WRITE ${stub} "// placeholder translation unit for an empty library\n")
        set(sources ${stub})
    endif()
    add_library(${name} STATIC ${sources})
    add_library(Tolvi::${name} ALIAS ${name})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${TOLVI_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} ${ARG_PUBLIC_LINK})
    if(ARG_PCH AND TOLVI_USE_PCH)
        target_precompile_headers(${name} PRIVATE ${ARG_PCH})
    endif()
endfunction()

# add_tolvi_test(NAME DEPENDS lib... [SOURCES file...] [GLOB_DIRS dir...] [ONE_PROCESS])
# One GoogleTest executable, its cases discovered into CTest; with ONE_PROCESS the executable is
# one CTest test.
function(add_tolvi_test name)
    cmake_parse_arguments(ARG "ONE_PROCESS" "" "DEPENDS;SOURCES;GLOB_DIRS" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "add_tolvi_test(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    set(sources ${ARG_SOURCES})
    foreach(dir IN LISTS ARG_GLOB_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_compile_options(${name} PRIVATE ${TOLVI_TEST_OPTIONS})
    # The test units of one executable parse and instantiate the same model and ORM templates;
    # compiled in batches, they share that work.
    if(TOLVI_UNITY_TESTS)
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON
            UNITY_BUILD_BATCH_SIZE ${TOLVI_UNITY_TEST_BATCH})
        # A fixture in a unit's anonymous namespace is no header's type here.
        target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} tolvi_test_main GTest::gtest GTest::gmock)
    if(TOLVI_USE_PCH)
        target_precompile_headers(${name} REUSE_FROM tolvi_test_main)
    endif()
    set(environment "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=UTC;NO_PROXY=127.0.0.1,localhost;no_proxy=127.0.0.1,localhost")
    if(ARG_ONE_PROCESS)
        # Cases that share a server started once for the executable run as one CTest test.
        add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
        return()
    endif()
    # No ENVIRONMENT here: the discovered tests' properties keep only the first variable of a
    # list, and the test entry point sets them all itself.
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
        DISCOVERY_TIMEOUT 60)
endfunction()
