# Run by cmake --install before the executable is copied, when the prefix is known (it may
# differ from the configured one): picks the executable's folder and installs the desktop
# entry that starts it from there.
# In: kv_gamesdir (empty for the default), kv_desktop_entry (the entry's source), kv_stage,
# kv_applications_dir (the entry's folder, relative to the prefix or absolute).
# Out: kv_gamesdir, the folder relative to the prefix.

# The install script runs with no policies set; this file is included in a scope of its own.
cmake_policy(VERSION 3.25)

cmake_path(SET kv_prefix NORMALIZE "${CMAKE_INSTALL_PREFIX}/")
# Debian's PATH holds /usr/games and /usr/local/games, and no other prefix's games/: a game
# under ~/.local or /opt goes into bin/, the folder its users put on their PATH.
if(kv_gamesdir STREQUAL "")
  if(kv_prefix STREQUAL "/usr/" OR kv_prefix STREQUAL "/usr/local/")
    set(kv_gamesdir "games")
  else()
    set(kv_gamesdir "bin")
  endif()
endif()

# A desktop session's PATH may lack even bin/ of the user's own prefix (only a login shell
# adds ~/.local/bin), so an executable outside the system's PATH is started by its full path.
cmake_path(SET kv_exe_dir NORMALIZE "${kv_prefix}${kv_gamesdir}")
set(kv_system_path /usr/local/bin /usr/bin /bin /usr/local/games /usr/games)
file(READ "${kv_desktop_entry}" kv_entry)
if(NOT kv_exe_dir IN_LIST kv_system_path)
  set(kv_exe "${kv_exe_dir}/kolvaro2")
  if(kv_exe MATCHES "[\n\r\t]")
    message(FATAL_ERROR "The desktop entry cannot name an executable whose path holds a control character: ${kv_exe}")
  endif()
  # Exec quotes a path with reserved characters and escapes \ " ` $ inside the quotes; % is
  # a field code's mark; then the value's own escaping doubles every backslash.
  set(kv_exec "${kv_exe}")
  if(kv_exec MATCHES "[ \"'\\\\<>~|&;$*?#()`]")
    string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" kv_exec "${kv_exec}")
    set(kv_exec "\"${kv_exec}\"")
  endif()
  string(REPLACE "%" "%%" kv_exec "${kv_exec}")
  string(REPLACE "\\" "\\\\" kv_exec "${kv_exec}")
  string(REPLACE "\\" "\\\\" kv_tryexec "${kv_exe}")
  string(REPLACE "\nExec=kolvaro2\n" "\nTryExec=${kv_tryexec}\nExec=${kv_exec}\n" kv_new "${kv_entry}")
  if(kv_new STREQUAL kv_entry)
    message(FATAL_ERROR "${kv_desktop_entry} has no line Exec=kolvaro2")
  endif()
  set(kv_entry "${kv_new}")
endif()

# Staged under a name of its own per prefix: installs into two prefixes may run at once.
string(MD5 kv_key "${kv_exe_dir}")
set(kv_entry_file "${kv_stage}/desktop-${kv_key}/com.tarnhill.kolvaro2.desktop")
file(WRITE "${kv_entry_file}" "${kv_entry}")
if(NOT IS_ABSOLUTE "${kv_applications_dir}")
  set(kv_applications_dir "${kv_prefix}${kv_applications_dir}")
endif()
file(INSTALL DESTINATION "${kv_applications_dir}" TYPE FILE FILES "${kv_entry_file}")
