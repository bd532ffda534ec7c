# The layering check against a planted tree: each way around the layers is
# named at its line, and what the layering allows passes.
#     cmake -DCHECK=<check_layering.cmake> -DWORK_DIR=<directory> -P check_layering_test.cmake
cmake_minimum_required(VERSION 3.25)

# file | its lines, "@@" between them and (OPEN) for a "[", which a CMake list
# may not hold | what the check says of it ("LINE: text", "@@" between
# several), or "-" when it says nothing.
set(cases
  [=[core/up.cpp|#include "app/x.h"|1: core/ may not include app/ (it may use core, platform)]=]
  [=[core/relative.cpp|#include "../app/x.h"|1: a path with .. or from /]=]
  [=[core/through.cpp|#include "core/../app/x.h"|1: a path with .. or from /]=]
  [=[core/absolute.cpp|#include "/usr/include/app/x.h"|1: a path with .. or from /]=]
  [=[core/angle.cpp|#include <app/x.h>|1: the program's own headers are included in quotes@@1: core/ may not include app/]=]
  [=[core/angle_down.cpp|#include <platform/clock.h>|1: the program's own headers are included in quotes]=]
  [=[platform/shared.cpp|#include "platform/clock.h"@@#include "platform/posix/x.h"|2: platform/ may not include platform/posix/ (it may use platform)]=]
  [=[platform/beside.cpp|#include "posix/x.h"|1: this names a file beside the including one]=]
  [=[platform/posix/x.h|#include "platform/sim/y.h"|1: platform/posix/ may not include platform/sim/ (it may use platform/posix, platform)]=]
  [=[platform/sim/y.h|#include "platform/posix/x.h"|1: platform/sim/ may not include platform/posix/]=]
  [=[platform/sim/own.cpp|#include "platform/sim/y.h"@@#include "platform/clock.h"|-]=]
  [=[platform/posix/deeper/own.cpp|#include "platform/posix/x.h"@@#include "platform/clock.h"|-]=]
  [=[app/real.cpp|#include "platform/posix/x.h"|1: app/ may not include platform/posix/]=]
  [=[app/outside.cpp|#include "tests/support/z.h"|1: app/ may not include tests/, which is outside the program]=]
  [=[app/fine.cpp|#include "core/x.h"@@#include "app/loop/w.h"@@#include <string>|-]=]
  [=[screens/after_bracket.h|// a half-open (OPEN)0, 5) range, then@@#include "app/x.h"|2: screens/ may not include app/]=]
  [=[tests/support/z.h|#include "platform/posix/x.h"@@#include "platform/sim/y.h"@@#include <gtest/gtest.h>|-]=]
  [=[tests/relative_test.cpp|#include "../core/x.h"|1: a path with .. or from /]=]
  [=[fuzz/bare.cpp|#include "x.h"|1: this names no folder of the repository]=]
)

string(RANDOM LENGTH 12 suffix)
set(tree ${WORK_DIR}/check-layering-${suffix})
set(failures "")
set(expectedCount 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 file)
  list(GET fields 1 content)
  string(REPLACE "@@" "\n" content "${content}")
  string(REPLACE "(OPEN)" "[" content "${content}")
  file(WRITE ${tree}/${file} "${content}\n")
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  string(APPEND failures "the check passed the planted tree\n")
endif()
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 file)
  list(GET fields 2 said)
  if(said STREQUAL "-")
    string(FIND "${output}" "${file}:" at)
    if(NOT at EQUAL -1)
      string(APPEND failures "${file} is allowed, yet the check names it\n")
    endif()
    continue()
  endif()
  string(REPLACE "@@" ";" messages "${said}")
  foreach(message IN LISTS messages)
    math(EXPR expectedCount "${expectedCount} + 1")
    string(FIND "${output}" "${file}:${message}" at)
    if(at EQUAL -1)
      string(APPEND failures "not said: ${file}:${message}\n")
    endif()
  endforeach()
endforeach()
string(FIND "${output}" "${expectedCount} include(s) run against the layering" at)
if(at EQUAL -1)
  string(APPEND failures "the check does not count ${expectedCount} offences\n")
endif()

# With the offending files gone, what is left passes.
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 file)
  list(GET fields 2 said)
  if(NOT said STREQUAL "-")
    file(REMOVE ${tree}/${file})
  endif()
endforeach()
file(WRITE ${tree}/platform/posix/x.h "#pragma once\n")
file(WRITE ${tree}/platform/sim/y.h "#pragma once\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
  RESULT_VARIABLE result OUTPUT_VARIABLE allowedOutput ERROR_VARIABLE allowedOutput)
if(NOT result EQUAL 0)
  string(APPEND failures "the check refuses what the layering allows:\n${allowedOutput}")
endif()

file(REMOVE_RECURSE ${tree})
if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}The check said:\n${output}")
endif()
message("The check names each planted include and passes the allowed ones")
