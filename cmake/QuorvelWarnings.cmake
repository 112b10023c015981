# SPDX-License-Identifier: GPL-3.0-or-later

# Strict warnings on the project's own code only; Qt and the C libraries come in as
# system headers through their imported targets. Warnings stop the build only where asked
# (test.sh and CI turn QUORVEL_WERROR on): a newer compiler's new warning must not break a
# packager's build of a release.
option(QUORVEL_WERROR "Treat the project's own compiler warnings as errors" OFF)

function(quorvel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow)
  if(QUORVEL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
