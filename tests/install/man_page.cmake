# The man page the build wrote renders without a warning and names every option of the player's --help:
#   cmake -DPLAYER=... -DPAGE=... -P man_page.cmake
execute_process(COMMAND groff -man -Tutf8 -ww -P-cbu ${PAGE} RESULT_VARIABLE code OUTPUT_VARIABLE page
  ERROR_VARIABLE warnings)
if(NOT code EQUAL 0 OR warnings)
  message(FATAL_ERROR "${PAGE} does not render cleanly (${code}): ${warnings}")
endif()
execute_process(COMMAND ${PLAYER} --help OUTPUT_VARIABLE help)
string(REGEX MATCHALL "--?[a-z][a-z-]*" options "${help}")
list(REMOVE_DUPLICATES options)
list(LENGTH options n)
if(n LESS 10)
  message(FATAL_ERROR "--help names only ${n} options: ${options}")
endif()
# careful: groff may print a hyphen as U+2010 or a minus as U+2212; the page asks for minus signs
string(REPLACE "−" "-" page "${page}")
string(REPLACE "‐" "-" page "${page}")
foreach(o IN LISTS options)
  string(FIND "${page}" "${o}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE} does not name ${o}")
  endif()
endforeach()
