# One short pass of a benchmark program: of each benchmark only its
# smallest size (the first argument), each with its smallest number of
# iterations. Fails when the program does not end normally or a benchmark
# reports an error, so that a benchmark that cannot run fails the run of the
# tests instead of showing no figure.
#   cmake -DPROGRAMM=<benchmark program> -P kurzlauf.cmake
if(NOT PROGRAMM)
  message(FATAL_ERROR "kurzlauf.cmake: PROGRAMM fehlt")
endif()
execute_process(
  COMMAND "${PROGRAMM}" --benchmark_list_tests=true
  RESULT_VARIABLE ergebnis
  OUTPUT_VARIABLE liste
  ERROR_VARIABLE fehlerausgabe)
if(NOT ergebnis EQUAL 0)
  message(FATAL_ERROR "${PROGRAMM} endete mit ${ergebnis}\n${fehlerausgabe}")
endif()
# per benchmark (the name before the first "/") the runs of its smallest
# first argument; runs without a numeric argument all
string(REGEX MATCHALL "[^\n]+" laeufe "${liste}")
set(namen "")
foreach(lauf IN LISTS laeufe)
  if(lauf MATCHES "^([^/]+)/([0-9]+)(/|$)")
    set(name "${CMAKE_MATCH_1}")
    set(groesse "${CMAKE_MATCH_2}")
    if(NOT DEFINED kleinste_${name} OR groesse LESS kleinste_${name})
      set(kleinste_${name} "${groesse}")
    endif()
  endif()
endforeach()
set(auswahl "")
foreach(lauf IN LISTS laeufe)
  if(lauf MATCHES "^([^/]+)/([0-9]+)(/|$)")
    if(NOT CMAKE_MATCH_2 EQUAL kleinste_${CMAKE_MATCH_1})
      continue()
    endif()
  endif()
  list(APPEND auswahl "${lauf}")
endforeach()
if(NOT auswahl)
  message(FATAL_ERROR "${PROGRAMM} nennt keinen Benchmark")
endif()
list(JOIN auswahl "|" filter)
execute_process(
  COMMAND "${PROGRAMM}" "--benchmark_filter=^(${filter})$" --benchmark_min_time=0 --benchmark_format=json
  RESULT_VARIABLE ergebnis
  OUTPUT_VARIABLE ausgabe
  ERROR_VARIABLE fehlerausgabe)
if(NOT ergebnis EQUAL 0)
  message(FATAL_ERROR "${PROGRAMM} endete mit ${ergebnis}\n${fehlerausgabe}")
endif()
if(NOT ausgabe MATCHES "\"benchmarks\"")
  message(FATAL_ERROR "${PROGRAMM} lieferte keine Messwerte\n${fehlerausgabe}")
endif()
if(ausgabe MATCHES "\"error_occurred\": *true")
  string(REGEX MATCHALL "\"name\": \"[^\"]*\"|\"error_message\": \"[^\"]*\"" stellen "${ausgabe}")
  string(REPLACE ";" "\n" stellen "${stellen}")
  message(FATAL_ERROR "${PROGRAMM}: ein Benchmark meldete einen Fehler\n${stellen}\n${fehlerausgabe}")
endif()
list(LENGTH auswahl anzahl)
string(REGEX MATCHALL "\"run_name\"" gelaufen "${ausgabe}")
list(LENGTH gelaufen gelaufen)
if(gelaufen LESS anzahl)
  message(FATAL_ERROR "${PROGRAMM}: ${gelaufen} von ${anzahl} Benchmarks liefen\n${fehlerausgabe}")
endif()
