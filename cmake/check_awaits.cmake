# Names every co_await in the condition of an if, while or switch, and every
# one after ||, && or ? in an expression. GCC 12 miscompiles both: in a
# condition the awaited task is gone when its step resumes, and the step
# jumps to nowhere; after ||, && or ? the await runs whatever the left side
# says. Await into a variable first, then test it.
# Run by ctest:
#     cmake -DSOURCE_DIR=<repository> -P cmake/check_awaits.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

# The condition after "keyword (" at the start of rest, up to its closing
# parenthesis and without an if's init-statement or a for's first part
# (awaiting there is sound),
# and what follows the condition.
function(split_condition rest condition_var body_var)
  string(LENGTH "${rest}" length)
  set(depth 1)
  set(at 0)
  while(depth GREATER 0 AND at LESS length)
    string(SUBSTRING "${rest}" ${at} 1 character)
    if(character STREQUAL "(")
      math(EXPR depth "${depth} + 1")
    elseif(character STREQUAL ")")
      math(EXPR depth "${depth} - 1")
    endif()
    math(EXPR at "${at} + 1")
  endwhile()
  string(SUBSTRING "${rest}" 0 ${at} condition)
  string(SUBSTRING "${rest}" ${at} -1 body)
  string(REGEX REPLACE "^[^;]*;" "" condition "${condition}")
  set(${condition_var} "${condition}" PARENT_SCOPE)
  set(${body_var} "${body}" PARENT_SCOPE)
endfunction()

set(offences 0)
foreach(folder ${TELVORA_TOP_FOLDERS})
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source ${sources})
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
    file(STRINGS ${source} lines REGEX "co_await")
    foreach(line IN LISTS lines)
      set(body "${line}")
      if(line MATCHES "^[ \t}]*(else[ \t]+)?(if|while|switch|for)[ \t]*\\((.*)$")
        split_condition("${CMAKE_MATCH_3}" condition body)
        if(condition MATCHES "co_await")
          message("${shown}: an await in a condition: ${line}")
          math(EXPR offences "${offences} + 1")
          continue()
        endif()
      endif()
      if(body MATCHES "(\\|\\||&&|\\?)[^;]*co_await" OR body MATCHES "[^:]:[ \t]*co_await")
        message("${shown}: an await in a branch of an expression: ${line}")
        math(EXPR offences "${offences} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(offences GREATER 0)
  message(FATAL_ERROR "${offences} awaits in conditions or branches")
endif()
