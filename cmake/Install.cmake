# cmake --install: the game, its generated data set, the desktop entry, icons, manual page
# and AppStream metadata under the prefix (DESTDIR honoured).
include(GNUInstallDirs)

# Debian's policy and the FHS put games under games/ (on every user's PATH on Debian); a
# packager who wants bin/ says so here.
set(KV_INSTALL_GAMESDIR "games" CACHE STRING "Folder of the game's executable, relative to the prefix")
set(KV_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/kolvaro2" CACHE STRING
  "Folder of the game's data set, relative to the prefix")
foreach(dir KV_INSTALL_GAMESDIR KV_INSTALL_DATADIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the prefix")
  endif()
endforeach()

# The game finds its data from its own place, so any prefix or DESTDIR works without a rebuild.
file(RELATIVE_PATH kv_data_from_exe "/${KV_INSTALL_GAMESDIR}" "/${KV_INSTALL_DATADIR}")
target_compile_definitions(kolvaro2 PRIVATE KV_DATA_FROM_EXE="${kv_data_from_exe}")

install(TARGETS kolvaro2 RUNTIME DESTINATION ${KV_INSTALL_GAMESDIR})

if(TARGET mkdata)
  # Nothing generated is committed: the builder makes the data set and the icons into the
  # build folder at install time (again only when the builder changed), then they are
  # installed like any file.
  set(kv_stage "${CMAKE_BINARY_DIR}/install-stage")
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

install(FILES dist/com.tarnhill.kolvaro2.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/com.tarnhill.kolvaro2.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES dist/kolvaro2.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
