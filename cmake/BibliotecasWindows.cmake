# The Windows build's client libraries: fbclient.dll (Firebird 3) and sqlite3.dll (the run history), built from
# Debian's sources by scripts/windows/ and kept in a cache outside the build folder; `make windows` passes their
# paths. Each is copied beside the Windows programs, where the test programs under wine load it from, and
# packaging/ puts it in the zip beside the programs.
set(QUELTA_FBCLIENT_DLL "" CACHE FILEPATH "fbclient.dll for Windows (scripts/windows/fbclient.sh prints it)")
set(QUELTA_SQLITE_DLL "" CACHE FILEPATH "sqlite3.dll for Windows (scripts/windows/sqlite3.sh prints it)")
set(QUELTA_DLLS_WINDOWS)
foreach(variavel QUELTA_FBCLIENT_DLL QUELTA_SQLITE_DLL)
  set(dll "${${variavel}}")
  if(dll STREQUAL "")
    message(STATUS "${variavel} not set: the Windows programs and the zip go without it (make windows sets it)")
  elseif(NOT EXISTS "${dll}")
    message(FATAL_ERROR "${variavel}: ${dll} does not exist")
  else()
    # Copied again whenever the cached file changes (a newer source package).
    get_filename_component(nome "${dll}" NAME)
    configure_file("${dll}" "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${nome}" COPYONLY)
    list(APPEND QUELTA_DLLS_WINDOWS "${dll}")
  endif()
endforeach()

# The cache those builds share, checked with a stand-in build on the host (no compiler, a few seconds).
if(QUELTA_BUILD_TESTS)
  add_test(NAME windows.cache_dlls COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/windows/testar-cache.sh)
endif()
