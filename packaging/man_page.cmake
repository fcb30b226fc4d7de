# Makes the compressed manual page of one program from its own --help and --version, with
# help2man. Run as a script ('cmake -D... -P man_page.cmake'):
#   HELP2MAN     help2man
#   GZIP         gzip
#   BIN_DIR      the build's program folder (the program runs from there)
#   PROGRAM      the program's file name in BIN_DIR
#   SUMMARY      the one line of the page's NAME section
#   DATA_DIR     the installed data folder; the page names it where the program, run from
#                BIN_DIR, names BIN_DIR for its help file
#   WORK_DIR     a folder of this build for the run's home and the page before compression
#   OUTPUT       the .1.gz to write
#   COMMANDS     ON: the program takes commands, listed under "Commands:" in its --help; the
#                page adds each command's own --help
cmake_minimum_required(VERSION 3.25)

set(home "${WORK_DIR}/home")
file(REMOVE_RECURSE "${home}")
file(MAKE_DIRECTORY "${home}")
# The program is started by its name alone, so its usage names no build folder, with a home
# of its own, so the page shows where a user's settings are (~) rather than the builder's.
set(run ${CMAKE_COMMAND} -E env "PATH=${BIN_DIR}:$ENV{PATH}" "HOME=${home}"
    --unset=XDG_CONFIG_HOME --unset=XDG_DATA_HOME --unset=DISPLAY --unset=WAYLAND_DISPLAY
    --unset=QT_QPA_PLATFORM)

set(include_args)
if(COMMANDS)
  execute_process(COMMAND ${run} ${PROGRAM} --help OUTPUT_VARIABLE usage
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --help failed: ${rc}")
  endif()
  string(REGEX REPLACE ".*\nCommands:\n" "" listed "${usage}")
  string(REGEX REPLACE "\n\n.*" "" listed "${listed}")
  string(REPLACE "\n" ";" listed "${listed}")
  set(section "[COMMANDS]\n")
  foreach(line IN LISTS listed)
    if(NOT line MATCHES "^  ([a-z][a-z0-9-]*) ")
      continue()
    endif()
    set(command "${CMAKE_MATCH_1}")
    execute_process(COMMAND ${run} ${PROGRAM} ${command} --help OUTPUT_VARIABLE text
                    RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${PROGRAM} ${command} --help failed: ${rc}")
    endif()
    # Verbatim in the page: backslashes and hyphens as roff wants them, and no line that
    # roff would take for a request.
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
    string(APPEND section ".SS ${command}\n.nf\n${text}.fi\n")
  endforeach()
  file(WRITE "${WORK_DIR}/${PROGRAM}.h2m" "${section}")
  set(include_args "--include=${WORK_DIR}/${PROGRAM}.h2m")
endif()

set(page "${WORK_DIR}/${PROGRAM}.1")
execute_process(
  COMMAND ${run} ${HELP2MAN} --no-info --section=1 "--name=${SUMMARY}" ${include_args}
          "--output=${page}" ${PROGRAM}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "help2man ${PROGRAM} failed: ${rc}")
endif()

# help2man writes the hyphens of a path as roff's; either way the paths are replaced.
file(READ "${page}" text)
foreach(pair "${BIN_DIR}/|${DATA_DIR}/" "${home}|~")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  string(REPLACE "${from}" "${to}" text "${text}")
  string(REPLACE "-" "\\-" from "${from}")
  string(REPLACE "-" "\\-" to "${to}")
  string(REPLACE "${from}" "${to}" text "${text}")
endforeach()
# The programs' usage ends with where the help file and the settings are, one line each; roff
# would fill them into one.
string(REGEX REPLACE "\nSettings:" "\n.br\nSettings:" text "${text}")
file(WRITE "${page}" "${text}")
# -n: no name or time stamp, so the same page compresses to the same bytes.
execute_process(COMMAND ${GZIP} -9nf "${page}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gzip ${page} failed: ${rc}")
endif()
file(RENAME "${page}.gz" "${OUTPUT}")
