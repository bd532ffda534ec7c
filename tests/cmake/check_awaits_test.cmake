# The await check against a planted file: each await in a condition or in a
# branch of an expression is named, an await beside or before them is not.
#     cmake -DCHECK=<check_awaits.cmake> -DWORK_DIR=<directory> -P check_awaits_test.cmake
cmake_minimum_required(VERSION 3.25)

string(RANDOM LENGTH 12 suffix)
set(tree ${WORK_DIR}/check-awaits-${suffix})
file(WRITE ${tree}/core/planted.cpp [=[
    if (co_await asked()) quit();
    while (!co_await answered(deadlineAfter(2))) retry();
    switch (co_await choice()) {}
    if (rings == 0 && co_await rang()) ++rings;
    if (open) co_await hangUp();
    if (bool sent = co_await send(); sent) co_return;
    bool accepted = co_await runForm(rules);
    co_return marked() || co_await meant();
    result = leaves ? co_await moveOn(key) : refused();
    result = stays ? refused() : co_await moveBack(key);
    case LoopEntry::dialOut: co_return co_await runDialOut();
    EXPECT_EQ(std::string(), co_await name());
]=])

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(REMOVE_RECURSE ${tree})
set(failures "")
if(result EQUAL 0)
  string(APPEND failures "the check passed the planted file\n")
endif()
foreach(named "asked()" "answered(" "choice()" "rang()" "meant()" "moveOn(" "moveBack(")
  string(FIND "${output}" "${named}" at)
  if(at EQUAL -1)
    string(APPEND failures "not named: ${named}\n")
  endif()
endforeach()
foreach(sound "hangUp()" "send()" "runForm(" "runDialOut()" "name()")
  string(FIND "${output}" "${sound}" at)
  if(NOT at EQUAL -1)
    string(APPEND failures "named, yet sound: ${sound}\n")
  endif()
endforeach()
if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}The check said:\n${output}")
endif()
message("The check names each await in a condition or a branch and no other")
