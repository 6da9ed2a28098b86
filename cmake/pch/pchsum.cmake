# Writes OUT: the SHA-256 of the compiler's identity and of HEADER
# preprocessed with ARGS (macros kept, no line markers, so no paths); the
# flags are hashed with SOURCE_ROOT and BINARY_ROOT left out.
execute_process(COMMAND "${COMPILER}" --version OUTPUT_VARIABLE _version RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "${COMPILER} --version: ${_rc}")
endif()
execute_process(COMMAND "${COMPILER}" ${ARGS} -x c++-header -E -dD -P "${HEADER}"
  OUTPUT_VARIABLE _text RESULT_VARIABLE _rc ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "preprocessing ${HEADER}: ${_err}")
endif()
# the flags as they are in every checkout: its own folders named relative
string(REPLACE "${BINARY_ROOT}" "<build>" _args "${ARGS}")
string(REPLACE "${SOURCE_ROOT}" "<source>" _args "${_args}")
string(SHA256 _sum "${_version}${_args}${_text}")
file(WRITE "${OUT}.tmp" "${_sum}\n")
file(RENAME "${OUT}.tmp" "${OUT}")
