# Installs the build into a prefix of its own and plays the installed game from another folder, as a player would:
#   cmake -DBUILD=... -DPREFIX=... -DBINDIR=... -DLIBDIR=... -DDATADIR=... -DDOCDIR=... -DMANDIR=... -DAPP_ID=...
#         -DICON_SIZES=... -P install_and_play.cmake
# careful: PREFIX is removed first and at the end
function(check what)
  if(${ARGN})
  else()
    message(FATAL_ERROR "${what}")
  endif()
endfunction()

function(run out_code out_err)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${elsewhere} RESULT_VARIABLE code OUTPUT_VARIABLE o
    ERROR_VARIABLE e)
  set(${out_code} ${code} PARENT_SCOPE)
  set(${out_err} "${o}${e}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${PREFIX} ${PREFIX}-moved)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} OUTPUT_QUIET RESULT_VARIABLE code)
check("cmake --install failed (${code})" code EQUAL 0)

set(files ${BINDIR}/dough-to-door ${LIBDIR}/dough-to-door/libdough-to-door-window.so
  ${DATADIR}/dough-to-door/scenes/build.json ${DATADIR}/dough-to-door/art/play_button.svg
  ${DATADIR}/dough-to-door/autoplay/scene1.txt ${DATADIR}/dough-to-door/sounds/click.json
  ${DOCDIR}/LICENSE ${DOCDIR}/THIRD_PARTY.md ${DATADIR}/applications/${APP_ID}.desktop
  ${DATADIR}/metainfo/${APP_ID}.metainfo.xml ${MANDIR}/man6/dough-to-door.6)
foreach(size IN LISTS ICON_SIZES)
  list(APPEND files ${DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(f IN LISTS files)
  check("${PREFIX}/${f}: not installed" EXISTS ${PREFIX}/${f})
endforeach()
# each icon is the size its folder says: a PNG's width and height are the big-endian words at bytes 16 and 20
foreach(size IN LISTS ICON_SIZES)
  file(READ ${PREFIX}/${DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png head LIMIT 24 HEX)
  math(EXPR hex "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${hex}" 2 -1 hex)
  string(LENGTH "${hex}" n)
  math(EXPR pad "8 - ${n}")
  string(REPEAT "0" ${pad} zeros)
  string(TOLOWER "${zeros}${hex}${zeros}${hex}" want)
  string(SUBSTRING "${head}" 32 16 have)
  check("the ${size}x${size} icon is ${have}, not ${want} (width and height)" have STREQUAL want)
endforeach()

# The whole game from another folder, with the screenshots that open the window library and draw text in both fonts.
set(elsewhere ${PREFIX}/elsewhere)
file(MAKE_DIRECTORY ${elsewhere})
set(player ${PREFIX}/${BINDIR}/dough-to-door)
run(code err ${player} --headless --trace --log play.log --capture shots --capture-every 100)
check("the installed game did not play to its end (${code}): ${err}" code EQUAL 0)
file(STRINGS ${elsewhere}/play.log errors REGEX "\terror\t")
check("the installed game logged errors: ${errors}" NOT errors)
file(STRINGS ${elsewhere}/play.log ending REGEX "^[0-9.]+\t9\t")
check("the installed game never reached the end screen" ending)
file(GLOB shots ${elsewhere}/shots/*.png)
list(LENGTH shots n)
check("the installed game wrote ${n} screenshots, not 3" n EQUAL 3)

# moved whole, it still finds everything from its own folder
file(RENAME ${PREFIX} ${PREFIX}-moved)
set(elsewhere ${PREFIX}-moved/elsewhere)
set(player ${PREFIX}-moved/${BINDIR}/dough-to-door)
run(code err ${player} --headless --scene 9 --until 2 --log /dev/null --capture shots-moved --capture-every 1)
check("the moved installation did not play (${code}): ${err}" code EQUAL 0)

# without its assets it says where it looked and that --assets names them; given them, it plays
set(assets ${PREFIX}-moved/${DATADIR}/dough-to-door)
file(RENAME ${assets} ${assets}-elsewhere)
run(code err ${player} --headless --until 2 --log /dev/null)
check("without its assets the game exited ${code}, not 1" code EQUAL 1)
string(FIND "${err}" "${assets}, " at)
check("without its assets the game did not name where it looked: ${err}" NOT at EQUAL -1)
string(FIND "${err}" "--assets DIR" at)
check("without its assets the game did not name --assets: ${err}" NOT at EQUAL -1)
run(code err ${player} --headless --until 2 --log /dev/null --assets ${assets}-elsewhere)
check("with --assets the game did not play (${code}): ${err}" code EQUAL 0)

file(REMOVE_RECURSE ${PREFIX}-moved)
