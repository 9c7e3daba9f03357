# Runs PROGRAM with ARGS (a list) with no display and checks its exit code
# against CODE and its standard output against the regular expression OUT.
# Usage: cmake -DPROGRAM=... -DARGS=... -DCODE=... -DOUT=... -P run_program.cmake

# The window system's X11 plug-in fails without a display: a program that
# answers before loading it never notices.
set(ENV{QT_QPA_PLATFORM} xcb)
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out
                ERROR_VARIABLE err TIMEOUT 60)
if(NOT code STREQUAL CODE)
  message(FATAL_ERROR "${PROGRAM} ${ARGS}: exit code ${code}, expected ${CODE}\nstdout: ${out}\nstderr: ${err}")
endif()
if(NOT out MATCHES "${OUT}")
  message(FATAL_ERROR "${PROGRAM} ${ARGS}: stdout does not match '${OUT}'\nstdout: ${out}\nstderr: ${err}")
endif()
