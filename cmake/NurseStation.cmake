# Precompiled Qt and standard headers: the ones most sources include, built
# once and used by every library and executable, which then parse only their
# own headers. QtTest stays out: its headers test the per-folder
# QT_TESTCASE_BUILDDIR, which would make the header unusable elsewhere. A
# source must still include what it uses (the lint checks each file without
# this header). If a target's flags ever make the header unusable, the
# compiler says "not used because ..." (-Winvalid-pch) and parses as before.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/nurse_pch.cpp CONTENT "")
add_library(nurse_pch OBJECT ${CMAKE_BINARY_DIR}/nurse_pch.cpp)
set_target_properties(nurse_pch PROPERTIES AUTOMOC OFF)
target_link_libraries(nurse_pch PRIVATE Qt6::Widgets Qt6::Sql)
target_precompile_headers(nurse_pch PRIVATE
  <QApplication> <QColor> <QDate> <QDateTime> <QDialog> <QFont> <QLabel> <QLineEdit>
  <QList> <QMap> <QObject> <QPixmap> <QPoint> <QPointer> <QPushButton> <QRect>
  <QRegularExpression> <QSize> <QSqlDatabase> <QString> <QStringList> <QTableWidget>
  <QTimer> <QVariant> <QVector> <QWidget>
  <cmath> <cstdint> <deque> <exception> <functional> <map> <memory> <optional>
  <stdexcept> <vector>)

function(nurse_use_pch target)
  target_precompile_headers(${target} REUSE_FROM nurse_pch)
endfunction()

# One library per subsystem folder. Sources are the folder's .cpp files, so that
# adding a window does not mean editing a shared list.
function(nurse_add_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${_src})
  # moc must scan again when a file joins or leaves the folder: an existing
  # build folder would otherwise keep its old list of headers.
  string(SHA1 _hash "${_src}")
  if(NOT "${_hash}" STREQUAL "${NURSE_SOURCES_${name}}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
    set(NURSE_SOURCES_${name} "${_hash}" CACHE INTERNAL "")
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  nurse_use_pch(${name})
endfunction()

# Every tst_*.cpp in a tests/<subsystem> folder is one test executable, run by
# CTest in a database of its own (see tests/support/TestDatabase). The
# folder's <name>_*.cpp files join the executable of tst_<name>.cpp, whose
# main runs their tests too.
function(nurse_add_tests folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(_t ${_tests})
    get_filename_component(_name ${_t} NAME_WE)
    string(REGEX REPLACE "^tst_" "" _stem ${_name})
    file(GLOB _parts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${_stem}_*.cpp)
    set(_target ${folder}_${_name})
    add_executable(${_target} ${_t} ${_parts})
    # As for the libraries: moc scans again when a part joins or leaves.
    string(SHA1 _hash "${_t};${_parts}")
    if(NOT "${_hash}" STREQUAL "${NURSE_SOURCES_${_target}}")
      file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${_target}_autogen/timestamp)
      set(NURSE_SOURCES_${_target} "${_hash}" CACHE INTERNAL "")
    endif()
    target_link_libraries(${_target} PRIVATE nurse_testsupport ${ARG_LIBS} Qt6::Test)
    nurse_use_pch(${_target})
    # A test's own sources are optimised lightly: their compile time is mostly
    # the compiler's front end, and -O2 adds a sixth to it (-O0 would not do:
    # the precompiled header is made optimised). The libraries under test keep
    # -O2. A test reports its failures by file and line, which needs no debug
    # info; a debugger build keeps line-level debug info for the tests.
    target_compile_options(${_target} PRIVATE -O1 $<$<CONFIG:RelWithDebInfo>:-g1>)
    add_test(NAME ${folder}/${_name} COMMAND ${_target})
    set_tests_properties(${folder}/${_name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;NURSE_TEST_NAME=${folder}_${_name}"
      TIMEOUT 300)
  endforeach()
endfunction()
