# SPDX-License-Identifier: GPL-3.0-or-later

# One test executable per class or behaviour. Every test runs on the offscreen platform
# with a settings folder of its own, so no test sees another's settings or the user's.
set(QUORVEL_TEST_BIN ${CMAKE_BINARY_DIR}/tests/bin)
# No test reaches the machine's own buses: the desktop services a run talks to are mocks
# on a bus the test starts itself, or absent, as on a machine without them.
set(QUORVEL_TEST_NO_BUS
    "DBUS_SYSTEM_BUS_ADDRESS=unix:path=${CMAKE_BINARY_DIR}/tests/no-bus"
    "DBUS_SESSION_BUS_ADDRESS=unix:path=${CMAKE_BINARY_DIR}/tests/no-bus")

function(quorvel_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QUORVEL_TEST_BIN})
  target_link_libraries(${name} PRIVATE ${T_LIBS} quorvel_testsupport quorvel_test_english Qt6::Test)
  quorvel_warnings(${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  set(config_home ${CMAKE_BINARY_DIR}/tests/config/${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${config_home};QUORVEL_PROGRAM_DIR=${QUORVEL_PROGRAM_DIR};${QUORVEL_TEST_NO_BUS}")
endfunction()
