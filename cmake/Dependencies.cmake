# Every library comes from Debian's packages (scripts/install-deps.sh installs them).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(pugixml REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(box2d REQUIRED)
find_package(ZLIB REQUIRED)
if(GRIDORA_WITH_SDL)
  find_package(SDL2 REQUIRED)
endif()
if(GRIDORA_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(GRIDORA_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# stb ships as headers plus a shared library holding the implementations.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
add_library(gridora_stb INTERFACE)
target_link_libraries(gridora_stb INTERFACE PkgConfig::STB)

# Ogg Vorbis sounds are decoded by libvorbisfile, which checks every page it reads.
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
add_library(gridora_vorbisfile INTERFACE)
target_link_libraries(gridora_vorbisfile INTERFACE PkgConfig::VORBISFILE)

# cpp-httplib is header-only; it needs OpenSSL for HTTPS.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
add_library(gridora_httplib INTERFACE)
target_link_libraries(gridora_httplib INTERFACE PkgConfig::HTTPLIB OpenSSL::SSL OpenSSL::Crypto Threads::Threads)
target_compile_definitions(gridora_httplib INTERFACE CPPHTTPLIB_OPENSSL_SUPPORT)
