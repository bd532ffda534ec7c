# Checks every #include of the repository and names each offending line:
# - the program's folders include only what layers.cmake lets them;
# - a file is named from the top of the repository ("core/config.h"): never
#   with "..", nor from beside the including file ("posix/x.h" in
#   platform/), since the compiler looks there before the include view;
# - the program's own headers are included in quotes, not angle brackets.
# Run by ctest:
#     cmake -DSOURCE_DIR=<repository> -P cmake/check_layering.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

# The layer a path of the repository lies in: the longest one; empty when none.
function(layer_of path result)
  set(found "")
  foreach(layer ${TELVORA_LAYERS})
    string(FIND "${path}/" "${layer}/" at)
    string(LENGTH "${layer}" length)
    string(LENGTH "${found}" foundLength)
    if(at EQUAL 0 AND length GREATER foundLength)
      set(found ${layer})
    endif()
  endforeach()
  set(${result} "${found}" PARENT_SCOPE)
endfunction()

set(offences 0)
macro(offend text)
  message("${shown}:${number}: ${text}: ${line}")
  math(EXPR offences "${offences} + 1")
endmacro()

foreach(top ${TELVORA_TOP_FOLDERS})
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${top}/*.h ${SOURCE_DIR}/${top}/*.cpp ${SOURCE_DIR}/${top}/*.h.in)
  foreach(source ${sources})
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
    get_filename_component(folder ${source} DIRECTORY)
    layer_of(${shown} layer)
    set(allowed ${layer} ${TELVORA_LAYER_USES_${layer}})
    list(JOIN allowed ", " allowedText)

    # One list element a line: the characters that CMake lists treat
    # specially (an unbalanced "[" would join the lines after it) go first.
    file(READ ${source} text)
    string(REGEX REPLACE "[][;\\]" " " text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"]")
        continue()
      endif()
      set(quoted ${CMAKE_MATCH_1})
      set(path ${CMAKE_MATCH_2})
      string(REGEX REPLACE "/.*" "" first "${path}")
      set(inRepository FALSE)
      if(path MATCHES "/" AND first IN_LIST TELVORA_TOP_FOLDERS)
        set(inRepository TRUE)
      endif()

      if(quoted STREQUAL "<")
        if(NOT inRepository)
          continue()  # a system or library header
        endif()
        offend("the program's own headers are included in quotes, not angle brackets")
      elseif(path MATCHES "(^|/)\\.\\.(/|$)" OR path MATCHES "^/")
        offend("a path with .. or from / reaches past the include view; name the file from the top of the repository")
        continue()
      elseif(EXISTS ${folder}/${path})
        offend("this names a file beside the including one, past the include view; name it from the top of the repository")
        continue()
      elseif(NOT inRepository)
        offend("this names no folder of the repository; name the file from the top of it (folder/file)")
        continue()
      endif()

      if(layer STREQUAL "")
        continue()  # outside the program: anything
      endif()
      layer_of(${path} used)
      if(used STREQUAL "")
        offend("${layer}/ may not include ${first}/, which is outside the program")
      elseif(NOT used IN_LIST allowed)
        offend("${layer}/ may not include ${used}/ (it may use ${allowedText})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(offences GREATER 0)
  message(FATAL_ERROR "${offences} include(s) run against the layering")
endif()
list(JOIN TELVORA_LAYERS ", " layersText)
list(JOIN TELVORA_OUTSIDE_FOLDERS ", " outsideText)
message("The includes of ${layersText} follow the layering, and those of ${outsideText} are named from the top")
