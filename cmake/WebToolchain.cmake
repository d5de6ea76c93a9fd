# The browser build: Debian's emscripten, with the libraries scripts/web builds for it under build/web-deps/prefix.
# Every object is built for shared memory (the art is rasterised on threads) and with exceptions (the runtime
# catches a missing object).
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../tools/web-node" CACHE FILEPATH
  "Runs a WebAssembly program under node")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
get_filename_component(DTD_WEB_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../build/web-deps/prefix" ABSOLUTE)
list(PREPEND CMAKE_FIND_ROOT_PATH "${DTD_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${DTD_WEB_PREFIX}")
set(CMAKE_C_FLAGS_INIT "-pthread -fexceptions")
set(CMAKE_CXX_FLAGS_INIT "-pthread -fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-pthread -fexceptions")
# Optimised for size: the page's download is most of the time a player waits for the first frame, and the game's own
# code is not where a frame's time goes (the SDL libraries, built apart, rasterise and draw).
# careful: forced, as a build folder configured before keeps its cached flags otherwise
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG" CACHE STRING "Flags of the optimised browser build" FORCE)
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-Oz" CACHE STRING "Link flags of the optimised browser build" FORCE)
