# Runs PROGRAM (through EMULATOR, when there is one) as a new user would: --help and -h print the usage that starts
# with "usage: NAME" on the standard output and end with status 0; an unknown option prints the problem and the
# usage on the standard error and ends with status 2, before doing any work (a benchmark would otherwise start).
foreach(case "--help|0" "-h|0" "--no-such-option|2")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 option)
  list(GET case 1 expected)
  execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${option} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err TIMEOUT 60)
  if(expected EQUAL 0)
    set(answer "${out}")
    set(other "${err}")
    set(pattern "^usage: ${NAME} ")
  else()
    set(answer "${err}")
    set(other "${out}")
    set(pattern "^unknown option: ${option}\r?\nusage: ${NAME} ")
  endif()
  if(NOT status STREQUAL expected OR NOT answer MATCHES "${pattern}" OR other MATCHES "usage:")
    message(FATAL_ERROR "${NAME} ${option}: status ${status} (expected ${expected})\n"
                        "standard output:\n${out}\nstandard error:\n${err}")
  endif()
endforeach()
