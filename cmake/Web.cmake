# How the WebAssembly programs link (the web preset; scripts/web builds the libraries first).
#
# The game is the page's program: its assets packed into a .data file at the path the native build reads them from,
# threads from a pool of workers made before main (a worker cannot start while the browser's thread waits on it),
# and the JavaScript helpers SDL built from source calls on (emscripten's own ports would have added them). It is
# linked into the build folder, where node runs it for the headless comparisons (so it is built for both), and
# published into build/web as the page serves it.
set(DTD_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page and its files are written")
find_program(DTD_BROTLI brotli REQUIRED)
find_program(DTD_GZIP gzip REQUIRED)
find_program(DTD_FONT_SUBSET pyftsubset REQUIRED)

# Every character a text of the game may hold, so that the page carries only their glyphs of its two fonts.
set(DTD_WEB_GLYPHS "U+0020-007E,U+00A0-00FF,U+0131,U+0152-0153,U+0160-0161,U+0178,U+017D-017E,U+0192,U+02C6,U+02DC,U+2010-2027,U+2030-203A,U+2044,U+20AC,U+2122,U+2190-2193,U+2212")

if(TARGET dough-to-door)
# The display font comes from Debian's fonts-lobster, not from our assets: packed at the path the renderer reads.
set(DTD_DISPLAY_FONT /usr/share/fonts/opentype/lobster/lobster.otf)
if(NOT EXISTS ${DTD_DISPLAY_FONT})
  message(FATAL_ERROR "${DTD_DISPLAY_FONT} is missing: install Debian's fonts-lobster (scripts/web build does)")
endif()
set(DTD_BODY_FONT ${CMAKE_SOURCE_DIR}/assets/fonts/DejaVuSans.ttf)
set(fonts)
foreach(font IN ITEMS ${DTD_BODY_FONT} ${DTD_DISPLAY_FONT})
  get_filename_component(name ${font} NAME)
  set(subset ${CMAKE_BINARY_DIR}/fonts/${name})
  # careful: the kerning table stays, as SDL_ttf reads it and the native game draws with it
  add_custom_command(OUTPUT ${subset} DEPENDS ${font}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
    COMMAND ${DTD_FONT_SUBSET} ${font} --unicodes=${DTD_WEB_GLYPHS} --layout-features=* --legacy-kern
      --output-file=${subset}
    VERBATIM)
  list(APPEND fonts ${subset})
  target_link_options(dough-to-door PRIVATE "SHELL:--preload-file ${subset}@${font}")
endforeach()
add_custom_target(dtd_web_fonts DEPENDS ${fonts})
add_dependencies(dough-to-door dtd_web_fonts)
set_property(TARGET dough-to-door APPEND PROPERTY LINK_DEPENDS ${fonts})
target_link_options(dough-to-door PRIVATE
  "SHELL:--exclude-file ${DTD_BODY_FONT}"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@${CMAKE_SOURCE_DIR}/assets"
  -sENVIRONMENT=web,worker,node -sPTHREAD_POOL_SIZE=12 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sMAXIMUM_MEMORY=2147483648 -sEXIT_RUNTIME=1 -sMIN_WEBGL_VERSION=1 -sFULL_ES2=1
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/WebLibraryFunctions.json)
# careful: the list is in a file because CMake's link script passes a '$' in an option on doubled

# The page around it, published with the program (its icon is the game's Play button): web-page, which the build of
# everything makes too.
function(dtd_publish target name page out)
  cmake_parse_arguments(P "" "ICON" "" ${ARGN})
  file(GLOB files CONFIGURE_DEPENDS ${page}/*)
  set(extra)
  if(P_ICON)
    set(extra ${P_ICON}=icon.svg)
  endif()
  set(stamp ${CMAKE_BINARY_DIR}/${name}.published)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DPAGE=${page} -DOUT=${out} -DBROTLI=${DTD_BROTLI}
      -DGZIP=${DTD_GZIP} -DEXTRA=${extra} -P ${CMAKE_SOURCE_DIR}/cmake/WebPublish.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${target} ${files} ${CMAKE_SOURCE_DIR}/cmake/WebPublish.cmake ${P_ICON}
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${stamp})
endfunction()
dtd_publish(dough-to-door web-page ${CMAKE_SOURCE_DIR}/web ${DTD_WEB_OUT} ICON ${CMAKE_SOURCE_DIR}/assets/art/play_button.svg)

# The floor a page's load is measured against (tools/web-load-time): SDL alone, with the same toolchain, libraries
# and flags, clearing and presenting its canvas each frame.
add_executable(bare-page ${CMAKE_SOURCE_DIR}/bench/bare_page.cpp)
target_link_libraries(bare-page PRIVATE SDL2::SDL2)
target_link_options(bare-page PRIVATE -sENVIRONMENT=web,worker -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sMIN_WEBGL_VERSION=1 -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/WebLibraryFunctions.json)
dtd_publish(bare-page bare-page-published ${CMAKE_SOURCE_DIR}/bench/bare-page ${CMAKE_SOURCE_DIR}/build/web-bare)
endif()

# The tests run under node straight on the machine's files (the test data is read where it lies), main on a
# worker of its own so that the threads it starts can start while it waits.
set(DTD_NODE_LINK -sENVIRONMENT=node -sNODERAWFS=1 -sPROXY_TO_PTHREAD=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864 -sMAXIMUM_MEMORY=2147483648)
foreach(t IN ITEMS dough_runtime_tests dough_game_tests dough_scene_tests dough_tests)
  target_link_options(${t} PRIVATE ${DTD_NODE_LINK})
endforeach()
foreach(t IN ITEMS scene_data script settings options)
  target_link_options(${t}_replay PRIVATE ${DTD_NODE_LINK})
endforeach()
