# Warning flags for the project's own targets (not for third-party code).
function(veltrane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
endfunction()
