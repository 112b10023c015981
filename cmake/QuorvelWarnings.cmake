# Strict warnings on the project's own code only; Qt and the C libraries come in as
# system headers through their imported targets.
function(quorvel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
