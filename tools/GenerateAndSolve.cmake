# Runs `veltrane_levels generate` twice with one seed on a full portrait board, then the report on
# the result: the files must be identical and the level clearable within its budget.
foreach(run a b)
  execute_process(COMMAND ${LEVELS} generate --seed 11 --cars 30 --min-depth 8 --max-depth 12
                          --min-wrong-first-taps 12 --quiet --out ${OUT}-${run}.prefab
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "veltrane_levels generate failed: ${rc}")
  endif()
endforeach()
file(READ ${OUT}-a.prefab first)
file(READ ${OUT}-b.prefab second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the same seed wrote two different levels")
endif()
execute_process(COMMAND ${LEVELS} report ${OUT}-a.prefab RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "  30   30  ")
  message(FATAL_ERROR "the generated level is not cleared with par 30:\n${out}")
endif()
