# The settings every target of the tree shares, and helpers that keep every layer's CMakeLists.txt to a few lines.

# tarvos_options: linked PRIVATE by every target of the tree; nothing is set for the whole directory.
add_library(tarvos_options INTERFACE)
target_compile_features(tarvos_options INTERFACE cxx_std_20)
# Everything is included relative to the top of the tree: #include "platform/win/codec.h"
target_include_directories(tarvos_options INTERFACE ${CMAKE_SOURCE_DIR})
target_compile_definitions(tarvos_options INTERFACE QT_NO_KEYWORDS QT_NO_CAST_FROM_BYTEARRAY
    # A Debug build checks indices and preconditions in the standard library as Qt's headers do in theirs.
    $<$<CONFIG:Debug>:_GLIBCXX_ASSERTIONS>)
# Our own code builds without a warning. Qt, GoogleTest and the other packages come in as system headers,
# whose warnings the compiler keeps to itself; the code that moc generates is exempt (tarvos_automoc).
target_compile_options(tarvos_options INTERFACE
    -Wall -Wextra -Wno-unused-parameter -Wshadow -Wnon-virtual-dtor -Werror)

# Sanitizer builds: every target, the shared libraries and helper programs included, so that a library loaded
# at run time never meets a program without the sanitizer runtime. A finding ends the program.
# -DTARVOS_SANITIZE=thread builds the tree for the thread sanitizer, which no other runtime can join.
if(TARVOS_SANITIZE MATCHES "thread" AND TARVOS_SANITIZE MATCHES "address|leak|memory")
    message(FATAL_ERROR "TARVOS_SANITIZE=${TARVOS_SANITIZE}: thread cannot be combined with address, leak or memory")
endif()
if(TARVOS_SANITIZE)
    set(sanitize -fsanitize=${TARVOS_SANITIZE})
    target_compile_options(tarvos_options INTERFACE ${sanitize} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(tarvos_options INTERFACE ${sanitize})
    # g++ warns that the thread sanitizer does not model memory fences; the tree's one fence orders reads of
    # memory that another process writes, which the sanitizer cannot watch either.
    if(TARVOS_SANITIZE MATCHES "thread" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(tarvos_options INTERFACE -Wno-tsan)
    endif()
    # The runtime's settings, built into every program.
    set(options ${CMAKE_SOURCE_DIR}/cmake/sanitizer_options.cpp)
    target_sources(tarvos_options INTERFACE $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${options}>)
endif()

# Shared libraries resolve every symbol when they are linked, except under clang's sanitizers: their runtime
# lives in the program that loads the library.
set(TARVOS_NO_UNDEFINED -Wl,--no-undefined)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND (TARVOS_SANITIZE OR TARVOS_FUZZ))
    set(TARVOS_NO_UNDEFINED "")
endif()

# Debug information: as the build type says by default; CI's legs ask for line tables only
# (-DTARVOS_DEBUG_INFO=-g1), which keep backtraces and sanitizer reports readable and cost far less to compile
# and link. It comes after the build type's -g on the command line, so it wins.
set(TARVOS_DEBUG_INFO "" CACHE STRING "Debug-information option for every target, e.g. -g1 (empty: the build type's)")
if(TARVOS_DEBUG_INFO)
    target_compile_options(tarvos_options INTERFACE ${TARVOS_DEBUG_INFO})
endif()

# tarvos_unity(<target>): the target's files are compiled in batches (a unity build), which shares the work on
# the headers they have in common; -DTARVOS_UNITY=OFF compiles each file on its own. A file may rely on no
# declaration of another file of its batch; file-local names are unique within their library or test program.
option(TARVOS_UNITY "Compile the files of each library in batches (unity build)" ON)
function(tarvos_unity target)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ${TARVOS_UNITY} UNITY_BUILD_BATCH_SIZE 8)
    # g++ takes a file of a batch for a header, and a test fixture in a file's anonymous namespace for a type
    # that other files would see differently: in a batch it is still the one file's own.
    if(TARVOS_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
endfunction()

# tarvos_precompile(<target>): the standard library and Qt headers of cmake/precompiled.h, compiled once for the
# target instead of once per file.
function(tarvos_precompile target)
    target_precompile_headers(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${CMAKE_SOURCE_DIR}/cmake/precompiled.h>)
endfunction()

# tarvos_automoc(<target>): runs moc for the target. The generated code is compiled without -Werror:
# it is not ours to fix.
function(tarvos_automoc target)
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
                                PROPERTIES COMPILE_OPTIONS -Wno-error)
endfunction()

# tarvos_add_layer(<target> [DEPS <libs>...] [PRIVATE_DEPS <libs>...])
# A static library of every .cpp below the calling folder (sub-folders included, except those with a
# CMakeLists.txt of their own: each of them is a library of its own). DEPS are the libraries its headers need
# (passed on to whoever links the layer), PRIVATE_DEPS those only its sources need.
function(tarvos_add_layer target)
    cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(list ${own_lists})
        get_filename_component(folder ${list} DIRECTORY)
        list(FILTER sources EXCLUDE REGEX "^${folder}/")
    endforeach()
    add_library(${target} STATIC ${sources})
    tarvos_unity(${target})
    tarvos_automoc(${target})
    tarvos_precompile(${target})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS} tarvos_options)
endfunction()

# tarvos_add_test(<target> [GUI] [DEPS <libs>...])
# One test executable of every .cpp in the calling folder. GUI tests run with a QApplication on the
# offscreen platform, the others with a QCoreApplication; each test runs in a fresh private home.
function(tarvos_add_test target)
    cmake_parse_arguments(ARG "GUI" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_executable(${target} ${sources})
    tarvos_unity(${target})
    tarvos_automoc(${target})
    tarvos_precompile(${target})
    if(ARG_GUI)
        target_link_libraries(${target} PRIVATE test_main_gui)
    else()
        target_link_libraries(${target} PRIVATE test_main_core)
    endif()
    target_link_libraries(${target} PRIVATE test_support ${ARG_DEPS} GTest::gtest GTest::gmock tarvos_options)
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES TIMEOUT 300 LABELS gtest ENVIRONMENT "TARVOS_TEST_ARTIFACTS=${CMAKE_BINARY_DIR}/artifacts")
endfunction()
