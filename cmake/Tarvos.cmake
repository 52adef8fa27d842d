# Helpers that keep every layer's CMakeLists.txt to a few lines.

# tarvos_add_layer(<target> [DEPS <libs>...])
# A static library of every .cpp below the calling folder (sub-folders included).
function(tarvos_add_layer target)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    add_library(${target} STATIC ${sources})
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# tarvos_add_test(<target> [GUI] [DEPS <libs>...])
# One test executable of every .cpp in the calling folder. GUI tests run with a QApplication on the
# offscreen platform, the others with a QCoreApplication; each test runs in a fresh private home.
function(tarvos_add_test target)
    cmake_parse_arguments(ARG "GUI" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_executable(${target} ${sources})
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    if(ARG_GUI)
        target_link_libraries(${target} PRIVATE test_main_gui)
    else()
        target_link_libraries(${target} PRIVATE test_main_core)
    endif()
    target_link_libraries(${target} PRIVATE test_support ${ARG_DEPS} GTest::gtest GTest::gmock)
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES TIMEOUT 300 ENVIRONMENT "TARVOS_TEST_ARTIFACTS=${CMAKE_BINARY_DIR}/artifacts")
endfunction()
