# The libraries of the web build, under the same target and variable names as the native ones so
# the rest of the build does not care which it has: SDL2, Bullet and FreeType built for the web by
# tools/web/libraries.sh (SQUADFIRE_WEB_LIBS is its prefix), and the header-only libraries
# (nlohmann/json, glm, stb, CLI11) taken from the machine's Debian packages. Their headers are
# copied into the build folder: adding /usr/include itself to an emscripten build would pull in
# the host's C library headers.
set(SQUADFIRE_WEB_LIBS "" CACHE PATH "Prefix of SDL2 and Bullet built for the web (tools/web/libraries.sh)")
if(NOT EXISTS "${SQUADFIRE_WEB_LIBS}/lib/libSDL2.a" OR NOT EXISTS "${SQUADFIRE_WEB_LIBS}/lib/libbullet.a"
   OR NOT EXISTS "${SQUADFIRE_WEB_LIBS}/lib/libfreetype.a")
  message(FATAL_ERROR "SQUADFIRE_WEB_LIBS='${SQUADFIRE_WEB_LIBS}' holds no web build of SDL2, Bullet and FreeType; "
    "build with 'bash tools/web.sh build', which makes them")
endif()

set(host_headers "${CMAKE_BINARY_DIR}/host-headers")
foreach(folder nlohmann glm CLI)
  if(NOT EXISTS "/usr/include/${folder}")
    message(FATAL_ERROR "/usr/include/${folder} is missing; run 'bash tools/setup.sh web'")
  endif()
  file(COPY "/usr/include/${folder}" DESTINATION "${host_headers}")
endforeach()
file(COPY /usr/include/stb/stb_image.h /usr/include/stb/stb_image_write.h /usr/include/stb/stb_vorbis.h
  DESTINATION "${host_headers}/stb")

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${host_headers}")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE "${host_headers}")

add_library(SDL2::SDL2 STATIC IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION "${SQUADFIRE_WEB_LIBS}/lib/libSDL2.a")
target_include_directories(SDL2::SDL2 SYSTEM INTERFACE "${SQUADFIRE_WEB_LIBS}/include")

add_library(Freetype::Freetype STATIC IMPORTED)
set_target_properties(Freetype::Freetype PROPERTIES IMPORTED_LOCATION "${SQUADFIRE_WEB_LIBS}/lib/libfreetype.a")
target_include_directories(Freetype::Freetype SYSTEM INTERFACE "${SQUADFIRE_WEB_LIBS}/include/freetype2")

set(BULLET_INCLUDE_DIRS "${SQUADFIRE_WEB_LIBS}/include/bullet")
set(BULLET_LIBRARIES "${SQUADFIRE_WEB_LIBS}/lib/libbullet.a")
# glm is found through the engine's include path like the other header-only libraries.
include_directories(SYSTEM "${host_headers}")
