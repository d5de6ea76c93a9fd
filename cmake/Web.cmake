# How the WebAssembly programs link (the web preset; scripts/web builds the libraries first).
#
# The game is the page's program: its assets packed into a .data file at the path the native build reads them from,
# threads from a pool of workers made before main (a worker cannot start while the browser's thread waits on it),
# and the JavaScript helpers SDL built from source calls on (emscripten's own ports would have added them).
# careful: node runs the same program for the headless comparisons, so it is built for both.
set(DTD_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page and its files are written")
if(TARGET dough-to-door)
# The display font comes from Debian's fonts-lobster, not from our assets: packed at the path the renderer reads.
set(DTD_DISPLAY_FONT /usr/share/fonts/opentype/lobster/lobster.otf)
if(NOT EXISTS ${DTD_DISPLAY_FONT})
  message(FATAL_ERROR "${DTD_DISPLAY_FONT} is missing: install Debian's fonts-lobster (scripts/web build does)")
endif()
set_target_properties(dough-to-door PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${DTD_WEB_OUT}")
target_link_options(dough-to-door PRIVATE
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@${CMAKE_SOURCE_DIR}/assets"
  "SHELL:--preload-file ${DTD_DISPLAY_FONT}@${DTD_DISPLAY_FONT}"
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
add_custom_command(TARGET dough-to-door POST_BUILD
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
