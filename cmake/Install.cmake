# cmake --install: the game, its generated data set, the desktop entry, icons, manual page
# and AppStream metadata under the prefix (DESTDIR honoured).
include(GNUInstallDirs)

# A build folder configured when games/ was the default for every prefix keeps that value in its
# cache, under the old description: it is taken for the default it was.
get_property(kv_old_help CACHE KV_INSTALL_GAMESDIR PROPERTY HELPSTRING)
if(KV_INSTALL_GAMESDIR STREQUAL "games" AND
   kv_old_help STREQUAL "Folder of the game's executable, relative to the prefix")
  unset(KV_INSTALL_GAMESDIR CACHE)
endif()
# Debian's policy and the FHS put games under games/, which is on the PATH for /usr and
# /usr/local only: under any other prefix (~/.local, /opt/...) the game goes into bin/. The
# choice is made when installing, since cmake --install --prefix may name another prefix than
# the configured one. A packager who wants one folder for every prefix says so here.
set(KV_INSTALL_GAMESDIR "" CACHE STRING
  "Folder of the game's executable, relative to the prefix (empty: games under /usr and /usr/local, else bin)")
set(KV_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/kolvaro2" CACHE STRING
  "Folder of the game's data set, relative to the prefix")
foreach(dir KV_INSTALL_GAMESDIR KV_INSTALL_DATADIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the prefix")
  endif()
endforeach()

# The game finds its data from its own place, so any prefix or DESTDIR works without a rebuild
# (games/ and bin/ lie at the same depth).
set(kv_exe_dir "${KV_INSTALL_GAMESDIR}")
if(kv_exe_dir STREQUAL "")
  set(kv_exe_dir "games")
endif()
file(RELATIVE_PATH kv_data_from_exe "/${kv_exe_dir}" "/${KV_INSTALL_DATADIR}")
target_compile_definitions(kolvaro2 PRIVATE KV_DATA_FROM_EXE="${kv_data_from_exe}")

set(kv_stage "${CMAKE_BINARY_DIR}/install-stage")
install(CODE "
  set(kv_gamesdir \"${KV_INSTALL_GAMESDIR}\")
  set(kv_desktop_entry \"${CMAKE_SOURCE_DIR}/dist/com.tarnhill.kolvaro2.desktop\")
  set(kv_applications_dir \"${CMAKE_INSTALL_DATADIR}/applications\")
  set(kv_stage \"${kv_stage}\")
")
install(SCRIPT cmake/InstallPlaces.cmake)
# kv_gamesdir is the install script's own variable, set by the script above.
install(TARGETS kolvaro2 RUNTIME DESTINATION "\${kv_gamesdir}")

if(TARGET mkdata)
  # Nothing generated is committed: the builder makes the data set and the icons into the
  # build folder at install time (again only when the builder changed), then they are
  # installed like any file.
  install(CODE "
    set(kv_builder \"$<TARGET_FILE:mkdata>\")
    file(TIMESTAMP \"\${kv_builder}\" kv_made UTC)
    set(kv_old \"\")
    if(EXISTS \"${kv_stage}/stamp\")
      file(READ \"${kv_stage}/stamp\" kv_old)
    endif()
    if(NOT kv_old STREQUAL kv_made)
      message(STATUS \"Generating the data set and icons: ${kv_stage}\")
      file(REMOVE_RECURSE \"${kv_stage}\")
      execute_process(COMMAND \"\${kv_builder}\" \"${kv_stage}/data\" RESULT_VARIABLE kv_rc OUTPUT_QUIET)
      if(kv_rc EQUAL 0)
        execute_process(COMMAND \"\${kv_builder}\" --icons \"${kv_stage}/icons\" RESULT_VARIABLE kv_rc)
      endif()
      if(NOT kv_rc EQUAL 0)
        message(FATAL_ERROR \"mkdata could not generate the data set (\${kv_rc})\")
      endif()
      file(WRITE \"${kv_stage}/stamp\" \"\${kv_made}\")
    endif()
  ")
  install(DIRECTORY "${kv_stage}/data/" DESTINATION ${KV_INSTALL_DATADIR})
  install(DIRECTORY "${kv_stage}/icons/" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()

install(FILES dist/com.tarnhill.kolvaro2.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES dist/kolvaro2.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# cmake --build build --target uninstall (make uninstall): removes what the last install put
# down, as install_manifest.txt lists it, under the same DESTDIR.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DKV_MANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
    -P ${CMAKE_SOURCE_DIR}/cmake/Uninstall.cmake
  COMMENT "Removing the installed files" VERBATIM)
