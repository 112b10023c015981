# SPDX-License-Identifier: GPL-3.0-or-later

# The hardening Debian builds its packages with, on everything this project compiles and
# links (Qt and the system libraries come prebuilt): position-independent executables,
# stack protection, fortified libc calls and a read-only relocation table bound at start.
# hardening-check verifies the built program (tests/desktop).
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong)
add_link_options(LINKER:-z,relro,-z,now)

# Fortified calls need an optimised build, and a packager's own flags (dpkg-buildflags)
# may already choose a level. The sanitizers replace those calls with their own checks.
if(NOT QUORVEL_SANITIZE AND NOT "${CMAKE_CXX_FLAGS} ${CMAKE_C_FLAGS}" MATCHES "_FORTIFY_SOURCE")
  add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()
