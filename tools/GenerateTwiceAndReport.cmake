# Runs a level tool's generate command twice with one seed, then its report on the result: the two
# files must be identical and the report must pass (and print a match for EXPECT, when given).
#   cmake -DTOOL=<executable> -DOUT=<path, no extension> "-DGENERATE=<generate's options>"
#         [-DEXPECT=<regular expression>] -P GenerateTwiceAndReport.cmake
separate_arguments(options UNIX_COMMAND "${GENERATE}")
foreach(run a b)
  execute_process(COMMAND ${TOOL} generate ${options} --out ${OUT}-${run}.prefab
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${TOOL} generate failed: ${rc}")
  endif()
endforeach()
file(READ ${OUT}-a.prefab first)
file(READ ${OUT}-b.prefab second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the same seed wrote two different levels")
endif()
execute_process(COMMAND ${TOOL} report ${OUT}-a.prefab RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR (DEFINED EXPECT AND NOT out MATCHES "${EXPECT}"))
  message(FATAL_ERROR "the generated level does not pass the report (expected: '${EXPECT}'):\n${out}")
endif()
