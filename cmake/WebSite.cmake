# Lays out the web page beside the built program (cmake -DSOURCE=web -DPROGRAM=build/web/program
# -DSITE=build/web/site -P): the big files (the program, its packed assets, the page's script) get
# their content's hash in their names, so a server may let browsers keep them for good; index.html
# names them, carries the page's style inline (the first paint needs no second request) and is the
# one file a browser must check again. The service worker is written from its template
# (web/service-worker.js), its cache named after a hash of every file it caches. Every file that
# compresses gets a gzip (.gz) and a brotli (.br) copy beside it, which tools/web/serve.py sends to
# browsers that take them.
file(REMOVE_RECURSE "${SITE}")
file(MAKE_DIRECTORY "${SITE}")
file(COPY "${SOURCE}/manifest.webmanifest" "${SOURCE}/icons" DESTINATION "${SITE}")

# NAME.EXT is copied as NAME.HASH.EXT; the new name goes to `out`.
function(copy_hashed from out)
  file(SHA256 "${from}" hash)
  string(SUBSTRING "${hash}" 0 12 hash)
  get_filename_component(name "${from}" NAME_WE)
  get_filename_component(extension "${from}" LAST_EXT)
  set(hashed "${name}.${hash}${extension}")
  file(COPY_FILE "${from}" "${SITE}/${hashed}")
  set(${out} "${hashed}" PARENT_SCOPE)
endfunction()

copy_hashed("${PROGRAM}/squadfire.js" program_js)
copy_hashed("${PROGRAM}/squadfire.wasm" program_wasm)
copy_hashed("${PROGRAM}/squadfire.data" program_data)
copy_hashed("${SOURCE}/page.js" page_js)
file(SIZE "${PROGRAM}/squadfire.wasm" wasm_size)
file(SIZE "${PROGRAM}/squadfire.data" data_size)

file(READ "${SOURCE}/index.html" page)
file(READ "${SOURCE}/page.css" style)
string(REPLACE "@SQUADFIRE_STYLE@" "${style}" page "${page}")
string(REPLACE "@SQUADFIRE_PAGE_JS@" "${page_js}" page "${page}")
string(REPLACE "@SQUADFIRE_JS@" "${program_js}" page "${page}")
string(REPLACE "@SQUADFIRE_WASM@" "${program_wasm}" page "${page}")
string(REPLACE "@SQUADFIRE_WASM_SIZE@" "${wasm_size}" page "${page}")
string(REPLACE "@SQUADFIRE_DATA@" "${program_data}" page "${page}")
string(REPLACE "@SQUADFIRE_DATA_SIZE@" "${data_size}" page "${page}")
if(page MATCHES "@SQUADFIRE_[A-Z_]+@")
  message(FATAL_ERROR "web/index.html names ${CMAKE_MATCH_0}, which the build does not fill in")
endif()
file(WRITE "${SITE}/index.html" "${page}")

set(cached "./")
set(digest_input "")
file(GLOB_RECURSE site_files RELATIVE "${SITE}" "${SITE}/*")
list(SORT site_files)
foreach(file IN LISTS site_files)
  list(APPEND cached "${file}")
  file(SHA256 "${SITE}/${file}" hash)
  string(APPEND digest_input "${file} ${hash}\n")
endforeach()
string(SHA256 digest "${digest_input}")
string(SUBSTRING "${digest}" 0 16 SQUADFIRE_BUILD)
set(quoted "")
foreach(file IN LISTS cached)
  list(APPEND quoted "'${file}'")
endforeach()
list(JOIN quoted ",\n  " SQUADFIRE_FILES)
configure_file("${SOURCE}/service-worker.js" "${SITE}/service-worker.js" @ONLY)

# Compressed copies of every text or program file worth compressing (pictures are compressed
# already). gzip -n leaves the file's name and time out, so the same build gives the same bytes.
file(GLOB compressible "${SITE}/*.js" "${SITE}/*.wasm" "${SITE}/*.data" "${SITE}/*.html" "${SITE}/*.webmanifest")
foreach(file IN LISTS compressible)
  file(SIZE "${file}" size)
  if(size LESS 512)
    continue()
  endif()
  execute_process(COMMAND gzip -9 -n -k -f "${file}" RESULT_VARIABLE gzip_result)
  execute_process(COMMAND brotli -q 11 -k -f "${file}" RESULT_VARIABLE brotli_result)
  if(NOT gzip_result EQUAL 0 OR NOT brotli_result EQUAL 0)
    message(FATAL_ERROR "compressing ${file} failed (gzip: ${gzip_result}, brotli: ${brotli_result}); "
      "run 'bash tools/setup.sh web'")
  endif()
endforeach()
