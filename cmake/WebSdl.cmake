# The SDL libraries as scripts/web builds them for the browser: static only, so each exports only its
# NAME::NAME-static target, named here as the native packages name theirs.
# careful: emscripten's own stand-in config for SDL2 (which fetches its port at build time) is found before ours
# unless ours is asked for by place; SDL2_image's config asks for libpng even when it reads PNG files itself,
# as this build does
add_library(PNG::PNG INTERFACE IMPORTED)
foreach(lib IN ITEMS SDL2 SDL2_image SDL2_mixer SDL2_ttf)
  find_package(${lib} CONFIG PATHS "${DTD_WEB_PREFIX}" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
endforeach()
foreach(lib IN ITEMS SDL2 SDL2_image SDL2_mixer SDL2_ttf)
  if(TARGET ${lib}::${lib}-static AND NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()
