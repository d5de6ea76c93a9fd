# How the WebAssembly programs link (the web preset; scripts/web builds the libraries first).
#
# The game is the page's program: its assets and fonts packed into a .data file where the player looks for them,
# threads from a pool of workers made before main (a worker cannot start while the browser's thread waits on it),
# and the JavaScript helpers SDL built from source calls on (emscripten's own ports would have added them). It is
# linked into the build folder, where node runs it for the headless comparisons (so it is built for both), and
# published into build/web as the page serves it.
set(DTD_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page and its files are written")
find_program(DTD_BROTLI brotli REQUIRED)
find_program(DTD_GZIP gzip REQUIRED)
find_program(DTD_FONT_SUBSET pyftsubset REQUIRED)
find_program(DTD_OPTIPNG optipng REQUIRED)

# Every character a text of the game may hold, so that the page carries only their glyphs of its two fonts.
set(DTD_WEB_GLYPHS "U+0020-007E,U+00A0-00FF,U+0131,U+0152-0153,U+0160-0161,U+0178,U+017D-017E,U+0192,U+02C6,U+02DC,U+2010-2027,U+2030-203A,U+2044,U+20AC,U+2122,U+2190-2193,U+2212")

if(TARGET dough-to-door)
# The fonts come from Debian's packages, not from our assets: each cut to the game's glyphs and packed at the path the
# renderer reads. The assets go where the player looks beside its program, which in a page is the root
# (app/InstallLayout.h).
set(DTD_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/opentype/lobster/lobster.otf)
set(fonts)
foreach(font IN LISTS DTD_FONTS)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: install Debian's fonts-dejavu-core and fonts-lobster (scripts/web build does)")
  endif()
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
# Memory that grows under threads makes JavaScript's views of it (WebGL's uploads, sound, input) a little slower, and
# the linker warns so at every link; the stalls test holds the page's frames to their aim with it, so the warning is
# known and silenced here.
set(DTD_WEB_GROWTH -sALLOW_MEMORY_GROWTH=1 -Wno-pthreads-mem-growth)
target_link_options(dough-to-door PRIVATE
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  -sENVIRONMENT=web,worker,node -sPTHREAD_POOL_SIZE=12 -sINITIAL_MEMORY=67108864
  -sMAXIMUM_MEMORY=2147483648 -sEXIT_RUNTIME=1 -sMIN_WEBGL_VERSION=1 -sFULL_ES2=1
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/WebLibraryFunctions.json ${DTD_WEB_GROWTH})
# careful: the list is in a file because CMake's link script passes a '$' in an option on doubled

# The page around it, published with the program: web-page, which the build of everything makes too. Beside the
# page's own files go those the build makes for it: its icon (the game's Play button), the manifest's PNG icons and
# the notices of what the page compiles in and packs.
set(made ${CMAKE_BINARY_DIR}/page)
configure_file(${CMAKE_SOURCE_DIR}/assets/art/play_button.svg ${made}/icon.svg COPYONLY)
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
file(READ ${CMAKE_SOURCE_DIR}/THIRD_PARTY.md notices)
file(GENERATE OUTPUT ${made}/credits.txt CONTENT "${licence}\n${notices}")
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
# The maskable icon keeps the button inside the circle a launcher may cut out, on the menu's sky. The PNG writer's own
# compression leaves them a third larger than they need be, and the page's offline cache downloads them with the rest.
add_custom_command(OUTPUT ${made}/icon-192.png ${made}/icon-512.png ${made}/icon-maskable-512.png
  COMMAND ${DTD_ICON_PNG} ${made}/icon-192.png 192 1 00000000 ${art}
  COMMAND ${DTD_ICON_PNG} ${made}/icon-512.png 512 1 00000000 ${art}
  COMMAND ${DTD_ICON_PNG} ${made}/icon-maskable-512.png 512 0.8 9fdcf5ff ${art}
  COMMAND ${DTD_OPTIPNG} -quiet ${made}/icon-192.png ${made}/icon-512.png ${made}/icon-maskable-512.png
  DEPENDS dtd_icon_png ${art} VERBATIM)
# careful: emscripten's packer writes the absolute path the .data was linked at into the program; named by the
# file's own name before anything is published or hashed, so that no published file names the builder's folder
add_custom_command(TARGET dough-to-door POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DJS=$<TARGET_FILE:dough-to-door> -DDATA=$<TARGET_FILE_DIR:dough-to-door>/dough-to-door.data
    -P ${CMAKE_SOURCE_DIR}/cmake/WebPackageName.cmake
  VERBATIM)

# Publishes TARGET's program and the files of PAGE into OUT (WebPublish.cmake), with MADE, files the build makes for
# the page, under their own names.
function(dtd_publish target name page out)
  cmake_parse_arguments(P "" "" "MADE" ${ARGN})
  file(GLOB files CONFIGURE_DEPENDS ${page}/*)
  set(stamp ${CMAKE_BINARY_DIR}/${name}.published)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DPAGE=${page} -DOUT=${out} -DBROTLI=${DTD_BROTLI}
      -DGZIP=${DTD_GZIP} "-DMADE=${P_MADE}" -P ${CMAKE_SOURCE_DIR}/cmake/WebPublish.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${target} ${files} ${CMAKE_SOURCE_DIR}/cmake/WebPublish.cmake ${P_MADE}
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${stamp})
endfunction()
dtd_publish(dough-to-door web-page ${CMAKE_SOURCE_DIR}/web ${DTD_WEB_OUT} MADE ${made}/icon.svg ${made}/icon-192.png
  ${made}/icon-512.png ${made}/icon-maskable-512.png ${made}/credits.txt)

# The floor a page's load is measured against (tools/web-load-time): SDL alone, with the same toolchain, libraries
# and flags, clearing and presenting its canvas each frame.
add_executable(bare-page ${CMAKE_SOURCE_DIR}/bench/bare_page.cpp)
target_link_libraries(bare-page PRIVATE SDL2::SDL2)
target_link_options(bare-page PRIVATE -sENVIRONMENT=web,worker ${DTD_WEB_GROWTH} -sINITIAL_MEMORY=67108864
  -sMIN_WEBGL_VERSION=1 -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/WebLibraryFunctions.json)
dtd_publish(bare-page bare-page-published ${CMAKE_SOURCE_DIR}/bench/bare-page ${CMAKE_SOURCE_DIR}/build/web-bare)
endif()

# The tests run under node straight on the machine's files (the test data is read where it lies), main on a
# worker of its own so that the threads it starts can start while it waits.
set(DTD_NODE_LINK -sENVIRONMENT=node -sNODERAWFS=1 -sPROXY_TO_PTHREAD=1 -sEXIT_RUNTIME=1 ${DTD_WEB_GROWTH}
  -sINITIAL_MEMORY=67108864 -sMAXIMUM_MEMORY=2147483648)
foreach(t IN ITEMS dough_runtime_tests dough_game_tests dough_scene_tests dough_tests)
  target_link_options(${t} PRIVATE ${DTD_NODE_LINK})
endforeach()
foreach(t IN ITEMS scene_data script settings options sound_recipe art_cache_entry)
  target_link_options(${t}_replay PRIVATE ${DTD_NODE_LINK})
endforeach()
