# pellamo_add_library(<folder> [SUBFOLDERS <names>...] [DEPENDS <targets>...]
#                     [PUBLIC_LIBS <libs>...])
#
# Every folder under src/ is one library (static, or shared with PELLAMO_SHARED_LAYERS) named pellamo_<folder> (slashes become
# underscores). Its sources are the .cpp/.h files of that folder and of the SUBFOLDERS named
# (other sub-folders are libraries of their own), so adding a file needs no CMake edit. A
# library links only the layers below it, which keeps the dependency direction honest.
function(pellamo_add_library folder)
    cmake_parse_arguments(ARG "" "" "SUBFOLDERS;DEPENDS;PUBLIC_LIBS;RESOURCES" ${ARGN})
    string(REPLACE "/" "_" name "${folder}")
    set(target pellamo_${name})
    set(patterns "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    foreach(subfolder IN LISTS ARG_SUBFOLDERS)
        list(APPEND patterns
            "${CMAKE_CURRENT_SOURCE_DIR}/${subfolder}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/${subfolder}/*.h")
    endforeach()
    file(GLOB sources CONFIGURE_DEPENDS ${patterns})
    # Headers are listed too, so AUTOMOC sees every Q_OBJECT header as soon as it is added.
    set(cpp_sources ${sources})
    list(FILTER cpp_sources INCLUDE REGEX "\\.cpp$")
    if(cpp_sources OR ARG_RESOURCES)
        add_library(${target} ${PELLAMO_LIBRARY_KIND} ${sources} ${ARG_RESOURCES})
        target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} ${ARG_PUBLIC_LIBS} PRIVATE pellamo_options)
        pellamo_rerun_automoc_on_new_files(${target})
    else()
        # A layer that has no code yet still takes its place in the chain.
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(${target} INTERFACE ${ARG_DEPENDS} ${ARG_PUBLIC_LIBS})
    endif()
    add_library(pellamo::${name} ALIAS ${target})
endfunction()

# With globbed sources, Ninja does not rerun AUTOMOC when a new header joins a target (the
# autogen step depends only on the files moc read last time), so a new Q_OBJECT class would
# link without its meta-object. When the target's file list differs from the last configure,
# drop the autogen stamp so the next build runs moc over the whole list again.
function(pellamo_rerun_automoc_on_new_files target)
    get_target_property(files ${target} SOURCES)
    string(SHA256 files_hash "${files}")
    set(hash_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.sha256")
    if(EXISTS "${hash_file}")
        file(READ "${hash_file}" previous_hash)
    else()
        set(previous_hash "")
    endif()
    if(NOT files_hash STREQUAL previous_hash)
        file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
        file(WRITE "${hash_file}" "${files_hash}")
    endif()
endfunction()

# pellamo_add_tests(<area> LIBS <targets>...)
#
# Every tests/<area>/tst_*.cpp becomes one QtTest executable and one CTest test named
# <area>_<file>. A test file declares its CTest label on a line of its own:
#     // ctest-label: net
# (unit when absent). Tests run offscreen and find the shared fixtures through
# PELLAMO_FIXTURES_DIR.
function(pellamo_add_tests area)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB test_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp")
    foreach(source IN LISTS test_sources)
        get_filename_component(base "${source}" NAME_WE)
        set(target ${area}_${base})
        add_executable(${target} "${source}")
        target_link_libraries(${target} PRIVATE ${ARG_LIBS} pellamo_testsupport Qt6::Test pellamo_options)
        file(STRINGS "${source}" label_lines REGEX "^// ctest-label: ")
        set(label unit)
        if(label_lines)
            list(GET label_lines 0 label_line)
            string(REGEX REPLACE "^// ctest-label: *" "" label "${label_line}")
        endif()
        set(environment
            "QT_QPA_PLATFORM=offscreen"
            "QTWEBENGINE_DISABLE_SANDBOX=1"
            "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
        file(STRINGS "${source}" env_lines REGEX "^// ctest-env: ")
        foreach(env_line IN LISTS env_lines)
            string(REGEX REPLACE "^// ctest-env: *" "" entry "${env_line}")
            list(APPEND environment "${entry}")
        endforeach()
        add_test(NAME ${target} COMMAND ${target})
        set_tests_properties(${target} PROPERTIES
            LABELS "${label}"
            TIMEOUT 600
            ENVIRONMENT "${environment}")
    endforeach()
endfunction()

# pellamo_add_tests_folder(<area> <library>): the tests of tests/<area>, built against <library>.
macro(pellamo_add_tests_folder area library)
    set(PELLAMO_TESTS_LIBRARY ${library})
    add_subdirectory(${area})
endmacro()
