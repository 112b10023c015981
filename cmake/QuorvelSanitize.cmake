# SPDX-License-Identifier: GPL-3.0-or-later

# -DQUORVEL_SANITIZE=address,undefined or =thread builds everything of the project's own
# with those sanitizers (Qt and the system libraries stay as they are). scripts/sanitize.sh
# makes such a build in a tree of its own and runs the tests that suit it.
set(QUORVEL_SANITIZE "" CACHE STRING "Sanitizers to build with: address,undefined or thread")
if(QUORVEL_SANITIZE)
  if(NOT QUORVEL_SANITIZE MATCHES "^(address,undefined|undefined,address|address|undefined|thread)$")
    message(FATAL_ERROR "QUORVEL_SANITIZE: address,undefined or thread, not ${QUORVEL_SANITIZE}")
  endif()
  add_compile_options(-fsanitize=${QUORVEL_SANITIZE} -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${QUORVEL_SANITIZE})
endif()
