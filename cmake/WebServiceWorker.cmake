# Writes OUT/sw.js from TEMPLATE with the hash of the game's files as its cache version (run after each link).
set(hashes "")
foreach(f IN ITEMS dough-to-door.js dough-to-door.wasm dough-to-door.data dough-to-door.worker.js)
  file(SHA256 ${OUT}/${f} h)
  string(APPEND hashes ${h})
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 DTD_WEB_VERSION)
configure_file(${TEMPLATE} ${OUT}/sw.js @ONLY)
