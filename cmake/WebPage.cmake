# The web build's output: a folder (build/web/site) that any static file server can serve as it
# is. It holds the page (web/index.html and its script, the manifest, the icons), the program
# (squadfire.js, squadfire.wasm) with the assets packed beside it (squadfire.data), each under a
# name that carries its hash, their compressed copies, and the service worker, whose cache name
# carries a hash of everything it caches, so a new build replaces the old one in the players'
# browsers. The program itself is linked into build/web/program under its plain names, where
# node runs it (tools/web.sh's autoplay).
set(site "${CMAKE_BINARY_DIR}/site")
set(program "${CMAKE_BINARY_DIR}/program")

# SDL's own scripts call these helpers of emscripten's, which it adds only to its own build of
# SDL. The names start with '$', which a shell would read: they go through a file.
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/web_library_functions.json"
  "[\"$autoResumeAudioContext\", \"$dynCall\"]")

add_executable(squadfire WebMain.cpp)
target_link_libraries(squadfire PRIVATE squadfire_headless game engine SDL2::SDL2 squadfire_warnings)
set_target_properties(squadfire PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${program}" SUFFIX ".js")
target_link_options(squadfire PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lGL -lEGL
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web,node -sFORCE_FILESYSTEM=1 -lnodefs.js
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_BINARY_DIR}/web_library_functions.json"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets" "--exclude-file=README.md")
# The packed assets are an input of the link: a changed asset packs anew.
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET squadfire APPEND PROPERTY LINK_DEPENDS ${web_assets})

file(GLOB web_page_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/*.html" "${CMAKE_SOURCE_DIR}/web/*.js"
  "${CMAKE_SOURCE_DIR}/web/*.css" "${CMAKE_SOURCE_DIR}/web/*.webmanifest" "${CMAKE_SOURCE_DIR}/web/icons/*.png")
add_custom_command(OUTPUT "${site}/service-worker.js"
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/web -DPROGRAM=${program} -DSITE=${site} -P ${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake
  DEPENDS squadfire ${web_page_files} ${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake
  COMMENT "Laying out the web page in ${site}")
add_custom_target(web_page ALL DEPENDS "${site}/service-worker.js")
