# Shared target shapes: every folder of the system is one static library built from the
# sources it holds; tests are one executable per folder.

set(PERSONNEL_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wno-unused-parameter)

# Sources compile in batches (unity builds): the Qt and standard headers, which are most of
# each translation unit's work, are parsed once per batch instead of once per file. Names in
# anonymous namespaces and file statics must therefore be unique within a folder; a file that
# cannot share its batch sets SKIP_UNITY_BUILD_INCLUSION. Developers may turn batching off
# (-DPERSONNEL_UNITY=OFF) to check that every file includes what it uses.
option(PERSONNEL_UNITY "Compile each folder's sources in batches" ON)
# A batch includes its sources, so GCC takes each for a header and warns of every type from
# an anonymous namespace that a lambda or a class with linkage holds; compiled one by one
# they are main files, where the warning does not arise.
if(PERSONNEL_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND PERSONNEL_WARNINGS -Wno-subobject-linkage)
endif()
# Parsing the Qt headers is about 6 s of CPU a batch whatever the batch holds, so on a
# machine of few cores the fewer batches the faster: the report tests' 60 files took 115 s
# to compile in batches of 8 and 70 s in one. A batch of 32 takes about a gigabyte of memory.
set(PERSONNEL_UNITY_BATCH 32 CACHE STRING "Source files per unity batch")
set(PERSONNEL_TEST_TIMEOUT 2700 CACHE STRING "Seconds a test run may take before ctest ends it")

# Precompiled headers (off by default): each library and test executable would parse the Qt
# and standard headers its sources share once, into a precompiled header that every batch of
# the target loads. Measured on 2 cores from an empty cache, precompiling took about 40 s a
# target and a batch compiled no faster for loading the 170 MB result, so the cold build CI
# makes got slower; with a warm cache or a header change the balance may differ, which is why
# the option stays. Only headers named in angle brackets are listed, so that the generated
# header holds no path of the checkout and a clone in another folder still hits what the
# compiler cache holds (the launcher gives ccache the sloppiness precompiled headers need).
option(PERSONNEL_PCH "Precompile the Qt and standard headers each target's sources share" OFF)
set(PERSONNEL_PCH_CORE
    <algorithm> <array> <functional> <map> <memory> <optional> <utility> <vector>
    <QByteArray> <QCoreApplication> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash>
    <QList> <QObject> <QPointer> <QRegularExpression> <QSet> <QString> <QStringList> <QTimer>
    <QVariant>)
set(PERSONNEL_PCH_WIDGETS ${PERSONNEL_PCH_CORE}
    <QAbstractButton> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QEvent> <QFont>
    <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget> <QMainWindow> <QMdiSubWindow>
    <QPainter> <QPlainTextEdit> <QPrinter> <QPushButton> <QTreeWidget> <QWidget>)
set(PERSONNEL_PCH_TESTS ${PERSONNEL_PCH_WIDGETS}
    <QProcess> <QSignalSpy> <QTemporaryDir> <QTest>)

# personnel_precompile(<target> <list>)
# The target's sources load the precompiled headers of <list>. Only libraries and test
# executables have them: a program of one source would only pay for the precompiling.
function(personnel_precompile target list)
    if(PERSONNEL_PCH)
        target_precompile_headers(${target} PRIVATE ${${list}})
    endif()
endfunction()

# personnel_batches(<target>)
# The target's C++ sources, except those of personnel_alone(), compile in batches of
# PERSONNEL_UNITY_BATCH (or of the target's own property of that name) in the order the
# target lists them, as CMake's own unity build would batch them; but each batch names its
# sources by a path relative to itself, where CMake's names them by absolute paths. A clone in
# another folder then writes the same batches, and the compiler cache finds them by their text
# (its direct mode) instead of preprocessing each batch again to find that its output is
# already cached. Called once the folder is read, so that personnel_alone() may come before or
# after the target.
function(personnel_batches target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(size ${target} PERSONNEL_UNITY_BATCH)
    if(NOT size)
        set(size ${PERSONNEL_UNITY_BATCH})
    endif()
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_batches)
    set(batches "")
    set(text "")
    set(count 0)
    # The target's moc output joins its first batch: compiled on its own, it parsed the Qt
    # headers again for each of 46 targets, about a tenth of the build.
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
        set(mocs ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp)
        set_source_files_properties(${mocs} PROPERTIES HEADER_FILE_ONLY ON)
        file(RELATIVE_PATH path ${dir} ${mocs})
        string(APPEND text "#include \"${path}\"\n")
    endif()
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.cpp$")
            continue()
        endif()
        get_source_file_property(alone ${source} SKIP_UNITY_BUILD_INCLUSION)
        if(alone)
            continue()
        endif()
        get_filename_component(source ${source} ABSOLUTE)
        file(RELATIVE_PATH path ${dir} ${source})
        string(APPEND text "#include \"${path}\"\n")
        set_source_files_properties(${source} PROPERTIES HEADER_FILE_ONLY ON)
        math(EXPR count "${count} + 1")
        if(count EQUAL size)
            personnel_write_batch()
        endif()
    endforeach()
    if(text)
        personnel_write_batch()
    endif()
    if(batches)
        set_source_files_properties(${batches} PROPERTIES SKIP_AUTOGEN ON)
        target_sources(${target} PRIVATE ${batches})
    endif()
endfunction()

# The batch of personnel_batches() gathered so far, rewritten only when its text changes so
# that a reconfigure recompiles nothing.
macro(personnel_write_batch)
    list(LENGTH batches batch)
    set(file ${dir}/batch_${batch}.cpp)
    set(old "")
    if(EXISTS ${file})
        file(READ ${file} old)
    endif()
    if(NOT old STREQUAL text)
        file(WRITE ${file} "${text}")
    endif()
    list(APPEND batches ${file})
    set(text "")
    set(count 0)
endmacro()

# personnel_target(<target> KIND core|widgets)
# What every target of the system shares: warnings, batching and the Qt libraries of its kind.
function(personnel_target target)
    cmake_parse_arguments(ARG "" "KIND" "" ${ARGN})
    target_compile_options(${target} PRIVATE ${PERSONNEL_WARNINGS})
    if(PERSONNEL_UNITY)
        # (a deferred call reads its arguments when it runs: the target's name goes in now)
        cmake_language(EVAL CODE "cmake_language(DEFER CALL personnel_batches [[${target}]])")
    endif()
    if(PERSONNEL_MOC)
        set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${PERSONNEL_MOC})
    endif()
    if(ARG_KIND STREQUAL "widgets")
        target_link_libraries(${target} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport PkgConfig::ODBC)
    else()
        target_link_libraries(${target} PUBLIC Qt6::Core PkgConfig::ODBC)
    endif()
endfunction()

# A file that joins a folder re-runs CMake through the glob, but moc only looks again at
# the files it saw before; forgetting its timestamp on every configure makes it look at all.
function(personnel_rerun_moc target)
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
endfunction()

# The sources of the current folder and of its subfolders (a subsystem groups its screens in
# subfolders by family), in <var>; includes name headers without their subfolder, so every
# folder holding a header is put in <dirs_var>.
function(personnel_sources var dirs_var)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h *.qrc)
    set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
    foreach(source IN LISTS sources)
        if(source MATCHES "\\.h$")
            get_filename_component(dir ${source} DIRECTORY)
            list(APPEND dirs ${dir})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES dirs)
    set(${var} ${sources} PARENT_SCOPE)
    set(${dirs_var} ${dirs} PARENT_SCOPE)
endfunction()

# personnel_library(<target> KIND core|widgets [LINKS <targets>...])
# Builds the .cpp files of the current folder and its subfolders into a static library.
function(personnel_library target)
    cmake_parse_arguments(ARG "" "KIND" "LINKS" ${ARGN})
    personnel_sources(sources dirs)
    add_library(${target} STATIC ${sources})
    personnel_rerun_moc(${target})
    target_include_directories(${target} PUBLIC ${dirs})
    personnel_target(${target} KIND ${ARG_KIND})
    target_link_libraries(${target} PUBLIC ${ARG_LINKS})
    if(ARG_KIND STREQUAL "widgets")
        personnel_precompile(${target} PERSONNEL_PCH_WIDGETS)
    else()
        personnel_precompile(${target} PERSONNEL_PCH_CORE)
    endif()
endfunction()

# The tests' own code compiles without optimising: it is glue around the libraries, which
# are optimised as the program is, and the tests spend their time in those, the database and
# the outside programs; optimising it was a third of each test batch's compile time.
function(personnel_test_code target)
    target_compile_options(${target} PRIVATE -O0)
endfunction()

# ctest starts the runs it is told are long first. Without that a fresh clone (which has no
# timings of its own yet) starts them in the order the folders are listed, and on two cores a
# long PostgreSQL run started near the end can hold the whole run up. Seconds each run took
# in `.ci/run` on 2 cores; a run not named counts as short, and a renamed one only loses its
# place. Remeasure when a run grows: `ctest -j2` prints every run's time.
set(PERSONNEL_TEST_COSTS
    framework.postgres 117 reports.postgres.0 110 recruitment.postgres 103
    employee.postgres.1 98 reports.sqlite.0 97 employee.postgres.3 83 employee.postgres.0 70
    documents.postgres 70 framework.sqlite 65 documents.sqlite 59 absence.postgres.2 57
    training.postgres.0 56 admin.postgres.0 54 absence.postgres.1 53 payroll.postgres 52
    training.postgres.1 50 reports.postgres.2 50 files.postgres 49 employee.postgres.2 49
    charts.postgres 48 absence.postgres.0 45 reports.sqlite.2 45 training.postgres.2 44
    admin.postgres.1 37 tools.postgres.0 31 admin.sqlite.0 24 shell.sqlite 23
    recruitment.sqlite 22 charts.sqlite 20 designer.postgres 20 employee.sqlite.3 20
    reports.postgres.1 18 tools.postgres.1 17 absence.sqlite.2 17 files.sqlite 16
    employee.sqlite.1 15)

function(personnel_test_cost test)
    list(FIND PERSONNEL_TEST_COSTS ${test} at)
    if(at GREATER -1)
        math(EXPR at "${at} + 1")
        list(GET PERSONNEL_TEST_COSTS ${at} cost)
        set_tests_properties(${test} PROPERTIES COST ${cost})
    endif()
endfunction()

# personnel_test(<folder-name> LINKS <targets>... [POSTGRES] [SHARDS n])
# One test executable for the current folder; every tst_*.cpp registers its classes with the
# shared test main. With POSTGRES the same executable runs a second time against PostgreSQL.
# SHARDS splits each run into n ctest runs of every nth test class, which ctest runs side by
# side: a long folder then neither holds the end of the run up nor nears the time limit.
function(personnel_test name)
    cmake_parse_arguments(ARG "POSTGRES" "SHARDS" "LINKS" ${ARGN})
    personnel_sources(sources dirs)
    set(target test_${name})
    add_executable(${target} ${sources})
    personnel_rerun_moc(${target})
    target_include_directories(${target} PRIVATE ${dirs})
    personnel_target(${target} KIND widgets)
    target_link_libraries(${target} PRIVATE test_support ${ARG_LINKS})
    personnel_precompile(${target} PERSONNEL_PCH_TESTS)
    personnel_test_code(${target})
    if(NOT ARG_SHARDS)
        set(ARG_SHARDS 1)
    endif()
    set(engines sqlite)
    if(ARG_POSTGRES)
        list(APPEND engines postgres)
    endif()
    foreach(engine IN LISTS engines)
        # Qt's watchdog ends a test row after five minutes unless told otherwise: on cores held
        # busy several times over, the office suite's first start alone can take that long.
        # These bounds catch a hang, never a slow machine; an instrumented build may raise the
        # test's own bound (PERSONNEL_TEST_TIMEOUT).
        set(env "QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=1800000;PERSONNEL_TEST_ENGINE=${engine};PERSONNEL_SOURCE_DIR=${PROJECT_SOURCE_DIR};PERSONNEL_BUILD_DIR=${PROJECT_BINARY_DIR}")
        if(ARG_SHARDS EQUAL 1)
            add_test(NAME ${name}.${engine} COMMAND ${target})
            set_tests_properties(${name}.${engine} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${PERSONNEL_TEST_TIMEOUT})
            personnel_test_cost(${name}.${engine})
        else()
            math(EXPR last "${ARG_SHARDS} - 1")
            foreach(shard RANGE ${last})
                add_test(NAME ${name}.${engine}.${shard} COMMAND ${target} --shard ${shard}/${ARG_SHARDS})
                set_tests_properties(${name}.${engine}.${shard} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${PERSONNEL_TEST_TIMEOUT})
                personnel_test_cost(${name}.${engine}.${shard})
            endforeach()
        endif()
    endforeach()
endfunction()

# personnel_alone(<file>...)
# Files of the current folder (paths relative to it) compiled on their own, outside the batches, because a name
# local to them (in an anonymous namespace, or a file-scope using directive) is also used by
# a neighbour. Renaming the name and taking the file off this list makes the build faster.
function(personnel_alone)
    set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
