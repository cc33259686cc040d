# A configuration over a build folder of an earlier one leaves no link that
# the layers no longer name: a header and a folder planted in two roots are
# gone, the links the layers name are there. Run as
# cmake -DQUELLE=<source> -DZIEL=<scratch build> -DGENERATOR=<gen> -P alte_verweise.cmake.
file(REMOVE_RECURSE ${ZIEL})
set(gepflanzt ${ZIEL}/layers/mix/lab/stammdaten/terrix.h ${ZIEL}/layers/support/platform/win/model.h
    ${ZIEL}/layers/planning/mix)
file(MAKE_DIRECTORY ${ZIEL}/layers/mix/lab/stammdaten ${ZIEL}/layers/support/platform/win
     ${ZIEL}/layers/planning)
file(CREATE_LINK ${QUELLE}/lab/terrix.h ${ZIEL}/layers/mix/lab/stammdaten/terrix.h SYMBOLIC)
file(CREATE_LINK ${QUELLE}/platform/win/model.h ${ZIEL}/layers/support/platform/win/model.h SYMBOLIC)
file(CREATE_LINK ${QUELLE}/mix ${ZIEL}/layers/planning/mix SYMBOLIC)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${QUELLE} -B ${ZIEL} -G ${GENERATOR}
                        -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=OFF
                RESULT_VARIABLE ergebnis OUTPUT_QUIET ERROR_VARIABLE fehler)
if(NOT ergebnis EQUAL 0)
  message(FATAL_ERROR "the configuration failed: ${fehler}")
endif()
set(uebrig)
foreach(link ${gepflanzt})
  if(IS_SYMLINK ${link} OR EXISTS ${link})
    list(APPEND uebrig ${link})
  endif()
endforeach()
foreach(link ${ZIEL}/layers/mix/labdata ${ZIEL}/layers/support/tool
             ${ZIEL}/layers/planning/plandata)
  if(NOT IS_SYMLINK ${link})
    message(FATAL_ERROR "a link the layers name is missing: ${link}")
  endif()
endforeach()
if(NOT EXISTS ${QUELLE}/lab/terrix.h OR NOT EXISTS ${QUELLE}/mix/kornat.h)
  message(FATAL_ERROR "a link's target went with it")
endif()
file(REMOVE_RECURSE ${ZIEL})
if(uebrig)
  list(JOIN uebrig "\n  " text)
  message(FATAL_ERROR "links of an earlier configuration are left:\n  ${text}")
endif()
