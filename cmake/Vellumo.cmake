# Helpers shared by the subsystems' CMakeLists.

# vlm_library(NAME SUBSYSTEM_FOLDER LINKS ...)
# A subsystem is a static library made of every source in its folder.
function(vlm_library name)
    cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
        ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

# How long one test binary may run (a sanitized build runs several times slower).
set(VLM_TEST_TIMEOUT 600 CACHE STRING "Seconds that one test binary may run")

# vlm_test(NAME SOURCES ... LINKS ... [NEEDS BLITS CATALOGUE])
# A GoogleTest binary run headless under CTest. NEEDS names what must lie
# beside the binary (the blit library, the label-stock catalogue); the test
# main stops before the first test, saying why, when one of them is missing.
function(vlm_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;NEEDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/neededfiles.cpp)
    target_link_libraries(${name} PRIVATE vlm_testmain ${ARG_LINKS})
    if(BLITS IN_LIST ARG_NEEDS)
        target_compile_definitions(${name} PRIVATE VLM_TEST_NEEDS_BLITS=1)
        add_dependencies(${name} vlmimg)
    endif()
    if(CATALOGUE IN_LIST ARG_NEEDS)
        target_compile_definitions(${name} PRIVATE VLM_TEST_NEEDS_CATALOGUE=1)
        add_dependencies(${name} vlm_data)
    endif()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        TIMEOUT ${VLM_TEST_TIMEOUT})
endfunction()

# vlm_test_folder(NAME LINKS ... [NEEDS ...])
# One test binary of every *_test.cpp in the calling folder and its sub-folders.
function(vlm_test_folder name)
    cmake_parse_arguments(ARG "" "" "LINKS;NEEDS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp
                                                ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    vlm_test(${name} SOURCES ${sources} LINKS ${ARG_LINKS} NEEDS ${ARG_NEEDS})
endfunction()

# vlm_benchmark(NAME SOURCES ... LINKS ... [NEEDS CATALOGUE])
# A Google Benchmark binary in bench/, built by the "benchmarks" target only.
# The renderer binds the blits from the folder beside the running program,
# so every benchmark has a copy of libvlmimg.so beside it. NEEDS CATALOGUE:
# the benchmark opens a main window, which reads the label-stock catalogue
# that the build makes (data/), so that is made first.
function(vlm_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;NEEDS" ${ARGN})
    set(folder ${CMAKE_BINARY_DIR}/bench)
    set(library ${folder}/${CMAKE_SHARED_LIBRARY_PREFIX}vlmimg${CMAKE_SHARED_LIBRARY_SUFFIX})
    if(NOT TARGET vlm_bench_vlmimg)
        add_custom_command(OUTPUT ${library}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
            COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:vlmimg> ${library}
            DEPENDS vlmimg)
        add_custom_target(vlm_bench_vlmimg DEPENDS ${library})
    endif()
    add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder})
    target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_LINKS})
    add_dependencies(${name} vlm_bench_vlmimg)
    if(CATALOGUE IN_LIST ARG_NEEDS)
        add_dependencies(${name} vlm_data)
    endif()
    add_dependencies(benchmarks ${name})
endfunction()
