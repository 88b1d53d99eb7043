# The browser build's libraries: built from Debian's source packages by scripts/build-web-deps.sh
# into one prefix (GRIDORA_WEB_PREFIX) and named here with the targets the desktop build uses.
if(NOT GRIDORA_WEB_PREFIX OR NOT EXISTS "${GRIDORA_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "GRIDORA_WEB_PREFIX must name the folder scripts/build-web-deps.sh prints")
endif()
set(web_include "${GRIDORA_WEB_PREFIX}/include")
set(web_lib "${GRIDORA_WEB_PREFIX}/lib")

function(gridora_web_library target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${web_lib}/${file}"
                                             INTERFACE_INCLUDE_DIRECTORIES "${web_include};${ARGN}")
endfunction()

gridora_web_library(SDL2::SDL2 libSDL2.a "${web_include}/SDL2")
gridora_web_library(pugixml::pugixml libpugixml.a)
gridora_web_library(box2d::box2d libbox2d.a)
gridora_web_library(OpenSSL::Crypto libcrypto.a)
gridora_web_library(ZLIB::ZLIB libz.a)
gridora_web_library(gridora_ogg libogg.a)
gridora_web_library(gridora_vorbis libvorbis.a)
set_target_properties(gridora_vorbis PROPERTIES INTERFACE_LINK_LIBRARIES gridora_ogg)
gridora_web_library(gridora_vorbisfile_lib libvorbisfile.a)
set_target_properties(gridora_vorbisfile_lib PROPERTIES INTERFACE_LINK_LIBRARIES gridora_vorbis)
add_library(gridora_vorbisfile INTERFACE)
target_link_libraries(gridora_vorbisfile INTERFACE gridora_vorbisfile_lib)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}")
# One thread in the browser; web requests go through the browser's fetch, not libcurl.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
add_library(CURL::libcurl INTERFACE IMPORTED GLOBAL)

# stb's implementations: the desktop links Debian's libstb, the browser compiles them here.
add_library(gridora_stb STATIC ${PROJECT_SOURCE_DIR}/cmake/web/stb_implementations.c)
target_include_directories(gridora_stb SYSTEM PUBLIC "${web_include}")
target_compile_options(gridora_stb PRIVATE -w)
