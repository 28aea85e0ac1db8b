# Runs veltrane_hex generate twice with one seed and veltrane_hex report on the result: the files
# must be identical and the board fair.
foreach(run a b)
  execute_process(COMMAND ${HEX} generate --seed 21 --tiles 24 --out ${OUT}-${run}.prefab
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "veltrane_hex generate failed: ${rc}")
  endif()
endforeach()
file(READ ${OUT}-a.prefab first)
file(READ ${OUT}-b.prefab second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the same seed wrote two different boards")
endif()
execute_process(COMMAND ${HEX} report ${OUT}-a.prefab RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the generated board is not fair: ${out}")
endif()
