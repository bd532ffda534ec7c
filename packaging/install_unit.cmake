# Writes telvora@.service with the install prefix of this installation
# (`cmake --install --prefix`, or /usr in the package), under DESTDIR.
# Written straight to its place: installs into different prefixes from one
# build tree share no intermediate file.
foreach(dir TELVORA_SESSION_DIR TELVORA_BIN_DIR TELVORA_UNIT_DIR)
  if(NOT IS_ABSOLUTE "${${dir}}")
    set(${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
  endif()
endforeach()
set(TELVORA_SESSION "${TELVORA_SESSION_DIR}/telvora-session")
set(TELVORA_BIN "${TELVORA_BIN_DIR}/telvora")
set(unit "$ENV{DESTDIR}${TELVORA_UNIT_DIR}/telvora@.service")
message(STATUS "Installing: ${unit}")
configure_file("${TELVORA_UNIT_SOURCE}" "${unit}" @ONLY)
file(CHMOD "${unit}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${unit}")
