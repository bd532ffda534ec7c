# The documents that go with the programs: the manual page, gzipped as
# Debian wants it (-n: no name or time inside, so the same source gives the
# same bytes), also under the names of the two programs it describes beside
# telvora, and in the package's doc directory the copyright file and the
# changelog. Made when CMake runs, so every build tree can install them.
find_program(TELVORA_GZIP gzip REQUIRED)
set(documents ${CMAKE_BINARY_DIR}/packaging)

function(telvora_gzip source target)
  execute_process(COMMAND ${TELVORA_GZIP} -n9 -c ${source} OUTPUT_FILE ${target} RESULT_VARIABLE status)
  if(status)
    message(FATAL_ERROR "gzip ${source}: ${status}")
  endif()
endfunction()

configure_file(packaging/telvora.1.in ${documents}/telvora.1 @ONLY)
telvora_gzip(${documents}/telvora.1 ${documents}/telvora.1.gz)
set(manual_pages ${documents}/telvora.1.gz)
foreach(program telvora-attach telvora-modem-sim)
  file(CREATE_LINK telvora.1.gz ${documents}/${program}.1.gz SYMBOLIC)
  list(APPEND manual_pages ${documents}/${program}.1.gz)
endforeach()
install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

configure_file(packaging/debian/changelog.in ${documents}/changelog @ONLY)
telvora_gzip(${documents}/changelog ${documents}/changelog.gz)
install(FILES packaging/debian/copyright ${documents}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES packaging/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
        RENAME telvora)
