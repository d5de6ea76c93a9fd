# How the WebAssembly programs link (the web preset; scripts/web builds the libraries first).
#
# The game is the page's program: its assets packed into a .data file at the path the native build reads them from,
# threads from a pool of workers made before main (a worker cannot start while the browser's thread waits on it),
# and the JavaScript helpers SDL built from source calls on (emscripten's own ports would have added them).
# careful: node runs the same program for the headless comparisons, so it is built for both.
set(DTD_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page and its files are written")
if(TARGET dough-to-door)
# The fonts come from Debian's packages, not from our assets: packed at the paths the renderer reads. The assets go
# where the player looks beside its program, which in a page is the root (app/InstallLayout.h).
set(DTD_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/opentype/lobster/lobster.otf)
set(DTD_FONT_PRELOADS)
foreach(font IN LISTS DTD_FONTS)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: install Debian's fonts-dejavu-core and fonts-lobster (scripts/web build does)")
  endif()
  list(APPEND DTD_FONT_PRELOADS "SHELL:--preload-file ${font}@${font}")
endforeach()
set_target_properties(dough-to-door PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${DTD_WEB_OUT}")
target_link_options(dough-to-door PRIVATE
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets" ${DTD_FONT_PRELOADS}
  -sENVIRONMENT=web,worker,node -sPTHREAD_POOL_SIZE=12 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sMAXIMUM_MEMORY=2147483648 -sEXIT_RUNTIME=1 -sMIN_WEBGL_VERSION=1 -sFULL_ES2=1
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/WebLibraryFunctions.json)
# careful: the list is in a file because CMake's link script passes a '$' in an option on doubled

# The page around it, copied beside the program; its icon is the game's Play button. The offline cache's version
# is the hash of the program's files, so a new build replaces what a phone keeps.
foreach(f IN ITEMS index.html page.js page.css manifest.webmanifest)
  configure_file(${CMAKE_SOURCE_DIR}/web/${f} ${DTD_WEB_OUT}/${f} COPYONLY)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/assets/art/play_button.svg ${DTD_WEB_OUT}/icon.svg COPYONLY)
# The notices of what the page compiles in and packs, beside it.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
file(READ ${CMAKE_SOURCE_DIR}/THIRD_PARTY.md notices)
file(GENERATE OUTPUT ${DTD_WEB_OUT}/credits.txt CONTENT "${licence}\n${notices}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/THIRD_PARTY.md)
# The manifest's PNG icons, made from the menu's Play button by the build's icon maker (tools/icon-png) as the
# installed game's are. It runs on the build machine, so it is built here as a project of its own with the
# machine's compiler (this build's makes WebAssembly), before the page needs it.
include(ExternalProject)
set(DTD_ICON_PNG ${CMAKE_BINARY_DIR}/icon-png-native/icon-png)
ExternalProject_Add(dtd_icon_png SOURCE_DIR ${CMAKE_SOURCE_DIR}/tools/icon-png
  BINARY_DIR ${CMAKE_BINARY_DIR}/icon-png-native CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
  INSTALL_COMMAND "" BUILD_BYPRODUCTS ${DTD_ICON_PNG})
set(art ${CMAKE_SOURCE_DIR}/assets/art/play_button.svg ${CMAKE_SOURCE_DIR}/assets/art/play_icon.svg)
# the maskable icon keeps the button inside the circle a launcher may cut out, on the menu's sky
add_custom_command(OUTPUT ${DTD_WEB_OUT}/icon-192.png ${DTD_WEB_OUT}/icon-512.png ${DTD_WEB_OUT}/icon-maskable-512.png
  COMMAND ${DTD_ICON_PNG} ${DTD_WEB_OUT}/icon-192.png 192 1 00000000 ${art}
  COMMAND ${DTD_ICON_PNG} ${DTD_WEB_OUT}/icon-512.png 512 1 00000000 ${art}
  COMMAND ${DTD_ICON_PNG} ${DTD_WEB_OUT}/icon-maskable-512.png 512 0.8 9fdcf5ff ${art}
  DEPENDS dtd_icon_png ${art} VERBATIM)
add_custom_target(dtd_web_icons DEPENDS ${DTD_WEB_OUT}/icon-192.png ${DTD_WEB_OUT}/icon-512.png
  ${DTD_WEB_OUT}/icon-maskable-512.png)
add_dependencies(dough-to-door dtd_web_icons)
add_custom_command(TARGET dough-to-door POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DJS=${DTD_WEB_OUT}/dough-to-door.js -DDATA=${DTD_WEB_OUT}/dough-to-door.data
    -P ${CMAKE_SOURCE_DIR}/cmake/WebPackageName.cmake
  COMMAND ${CMAKE_COMMAND} -DOUT=${DTD_WEB_OUT} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js
    -P ${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake
  VERBATIM)
endif()

# The tests run under node straight on the machine's files (the test data is read where it lies), main on a
# worker of its own so that the threads it starts can start while it waits.
set(DTD_NODE_LINK -sENVIRONMENT=node -sNODERAWFS=1 -sPROXY_TO_PTHREAD=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728 -sMAXIMUM_MEMORY=2147483648)
foreach(t IN ITEMS dough_runtime_tests dough_game_tests dough_scene_tests dough_tests)
  target_link_options(${t} PRIVATE ${DTD_NODE_LINK})
endforeach()
foreach(t IN ITEMS scene_data script settings options sound_recipe art_cache_entry)
  target_link_options(${t}_replay PRIVATE ${DTD_NODE_LINK})
endforeach()
