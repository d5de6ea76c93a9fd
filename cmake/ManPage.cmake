# Writes the player's man page OUT from its own --help (run as PLAYER), so that the page follows the usage:
#   cmake -DPLAYER=... -DOUT=... -DVERSION=... -DDATE=... -P ManPage.cmake
# The help's first lines up to a blank one are the synopsis ("usage: ..." and the lines under it) and any words
# about the program; after them a line ending in ':' heads a group, an indented line starting with '-' is an option
# (its words from the first run of two spaces on, and the more indented lines under it, say what it does), and
# anything else is a paragraph.
execute_process(COMMAND ${PLAYER} --help OUTPUT_VARIABLE help RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${PLAYER} --help failed (${code}): ${err}")
endif()

# roff's own characters: a backslash, a hyphen (roff's minus, so that options can be searched for and copied), a
# line that would start with a control character
function(roff_text out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# An option's own words bold (the dashed ones) and its values italic.
function(roff_term out term)
  string(REGEX REPLACE "[ \t]+" ";" words "${term}")
  set(result "")
  foreach(w IN LISTS words)
    roff_text(t "${w}")
    if(w MATCHES "^-")
      string(APPEND result " \\fB${t}\\fR")
    else()
      string(APPEND result " \\fI${t}\\fR")
    endif()
  endforeach()
  string(STRIP "${result}" result)
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

string(REPLACE ";" "\\;" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(synopsis "")
set(about "")
set(body "")
set(head ON)
set(item OFF)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "[ \t]+$" "" line "${line}")
  if(head)
    if(line STREQUAL "")
      set(head OFF)
    elseif(line MATCHES "^usage: *(.*)$")
      roff_text(t "${CMAKE_MATCH_1}")
      string(APPEND synopsis "${t}\n")
    elseif(line MATCHES "^[ \t]" AND NOT about)
      string(STRIP "${line}" line)
      roff_text(t "${line}")
      string(APPEND synopsis "${t}\n")
    else()
      string(STRIP "${line}" line)
      roff_text(t "${line}")
      string(APPEND about "${t}\n")
    endif()
  elseif(line STREQUAL "")
    set(item OFF)
  elseif(line MATCHES "^[^ \t].*:$")
    string(REGEX REPLACE ":$" "" line "${line}")
    roff_text(t "${line}")
    string(APPEND body ".SS ${t}\n")
    set(item OFF)
  elseif(line MATCHES "^[ \t]+(-[^ \t].*)$")
    string(REGEX MATCH "^[ \t]+" indent "${line}")
    string(STRIP "${line}" line)
    set(term "${line}")
    set(what "")
    if(line MATCHES "^(.*[^ \t])(  +|\t)(.*)$")
      set(term "${CMAKE_MATCH_1}")
      set(what "${CMAKE_MATCH_3}")
    endif()
    roff_term(t "${term}")
    string(APPEND body ".TP\n${t}\n")
    if(NOT what STREQUAL "")
      roff_text(w "${what}")
      string(APPEND body "${w}\n")
    endif()
    set(item ON)
  else()
    string(STRIP "${line}" line)
    roff_text(t "${line}")
    if(NOT item)
      string(APPEND body ".PP\n")
      set(item ON)
    endif()
    string(APPEND body "${t}\n")
  endif()
endforeach()

set(page ".\\\" Written by the build from dough-to-door --help; edit the usage in the player, not this.
.TH DOUGH\\-TO\\-DOOR 6 \"${DATE}\" \"dough\\-to\\-door ${VERSION}\" \"Games\"
.SH NAME
dough\\-to\\-door \\- a pizza\\-making game, from the flour to the delivery bike
.SH SYNOPSIS
.nf
${synopsis}.fi
.SH DESCRIPTION
${about}.PP
With a display it opens a window (mouse or finger; Escape is the back key); without one, or with
\\fB\\-\\-headless\\fR, it plays the same frames without a window.
.SH OPTIONS
${body}.SH EXIT STATUS
.TP
.B 0
the run played to its end (its script, \\fB\\-\\-until\\fR, or the whole game in an autoplay)
.TP
.B 1
the run failed: a script command, a file that cannot be read or written, scene data that does not load
.TP
.B 2
the command line was refused
.SH FILES
.TP
.I ../share/dough\\-to\\-door
the game's assets (scene data, art, sounds, autoplay scripts), found from the executable's own folder
.TP
.I ~/.cache/dough\\-to\\-door/art
rasterised art kept between window runs (\\fB$XDG_CACHE_HOME\\fR first)
")
file(WRITE ${OUT} "${page}")
