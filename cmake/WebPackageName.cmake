# Names the page's data package in its program by the file's own name, where emscripten's packer wrote the path it was
# linked at (only a key of the package's run dependency and cache entry), so that no built file names the folder the
# builder checked the game out in. Run after each link:
#   cmake -DJS=<the program's .js> -DDATA=<its .data, as linked> -P WebPackageName.cmake
file(READ ${JS} js)
get_filename_component(name ${DATA} NAME)
string(REPLACE "${DATA}" "${name}" js "${js}")
file(WRITE ${JS} "${js}")
