# Shared target shapes: every folder of the system is one static library built from the
# sources it holds, with one precompiled header shared by all libraries of its kind.

set(PERSONNEL_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wno-unused-parameter)

# Donor targets whose precompiled headers every library reuses; a clean build then parses
# the Qt and ODBC headers twice in all instead of once per folder.
add_library(pch_core STATIC ${PROJECT_SOURCE_DIR}/cmake/pch/empty.cpp)
target_link_libraries(pch_core PUBLIC Qt6::Core PkgConfig::ODBC)
target_compile_options(pch_core PRIVATE ${PERSONNEL_WARNINGS})
target_precompile_headers(pch_core PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/core.h)
set_target_properties(pch_core PROPERTIES AUTOMOC OFF)

add_library(pch_widgets STATIC ${PROJECT_SOURCE_DIR}/cmake/pch/empty.cpp)
target_link_libraries(pch_widgets PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport PkgConfig::ODBC)
target_compile_options(pch_widgets PRIVATE ${PERSONNEL_WARNINGS})
target_precompile_headers(pch_widgets PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/widgets.h)
set_target_properties(pch_widgets PROPERTIES AUTOMOC OFF)

# A file that joins a folder re-runs CMake through the glob, but moc only looks again at
# the files it saw before; forgetting its timestamp on every configure makes it look at all.
function(personnel_rerun_moc target)
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
endfunction()

# personnel_library(<target> KIND core|widgets [LINKS <targets>...])
# Builds the .cpp files of the current folder into a static library.
function(personnel_library target)
    cmake_parse_arguments(ARG "" "KIND" "LINKS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS *.cpp *.h *.qrc)
    add_library(${target} STATIC ${sources})
    personnel_rerun_moc(${target})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_options(${target} PRIVATE ${PERSONNEL_WARNINGS})
    if(ARG_KIND STREQUAL "widgets")
        target_link_libraries(${target} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport PkgConfig::ODBC)
        target_precompile_headers(${target} REUSE_FROM pch_widgets)
    else()
        target_link_libraries(${target} PUBLIC Qt6::Core PkgConfig::ODBC)
        target_precompile_headers(${target} REUSE_FROM pch_core)
    endif()
    target_link_libraries(${target} PUBLIC ${ARG_LINKS})
endfunction()

# personnel_test(<folder-name> LINKS <targets>... [POSTGRES])
# One test executable for the current folder; every tst_*.cpp registers its classes with the
# shared test main. With POSTGRES the same executable runs a second time against PostgreSQL.
function(personnel_test name)
    cmake_parse_arguments(ARG "POSTGRES" "" "LINKS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS *.cpp *.h)
    set(target test_${name})
    add_executable(${target} ${sources})
    personnel_rerun_moc(${target})
    target_compile_options(${target} PRIVATE ${PERSONNEL_WARNINGS})
    target_link_libraries(${target} PRIVATE test_support ${ARG_LINKS})
    target_precompile_headers(${target} REUSE_FROM pch_widgets)
    set(env "QT_QPA_PLATFORM=offscreen;PERSONNEL_TEST_ENGINE=sqlite;PERSONNEL_SOURCE_DIR=${PROJECT_SOURCE_DIR};PERSONNEL_BUILD_DIR=${PROJECT_BINARY_DIR}")
    add_test(NAME ${name}.sqlite COMMAND ${target})
    set_tests_properties(${name}.sqlite PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
    if(ARG_POSTGRES)
        string(REPLACE "ENGINE=sqlite" "ENGINE=postgres" env_pg "${env}")
        add_test(NAME ${name}.postgres COMMAND ${target})
        set_tests_properties(${name}.postgres PROPERTIES ENVIRONMENT "${env_pg}" TIMEOUT 600)
    endif()
endfunction()
