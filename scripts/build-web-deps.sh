#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, zlib, libogg, libvorbis, OpenSSL's
# libcrypto, pugixml, Box2D) from Debian's own source packages with Debian's emscripten, and copies the
# header-only ones (stb, nlohmann-json). Everything lands in one prefix outside the build tree, one stamp per package
# and version, so a second run (or a fresh build folder) rebuilds nothing.
# Usage: scripts/build-web-deps.sh            prints the prefix on its last line
# GRIDORA_WEB_DEPS overrides the cache folder (default: ~/.cache/gridora/web-deps).
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian's emscripten wants its own python and finds acorn through NODE_PATH.
export PATH="/usr/bin:/bin:$PATH"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
export DEBIAN_FRONTEND=noninteractive
SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi

emver=$(em++ --version | head -n 1 | grep -o '[0-9]*\.[0-9]*\.[0-9]*' | head -n 1)
cache="${GRIDORA_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/gridora/web-deps}"
prefix="$cache/emscripten-$emver"
mkdir -p "$prefix/include" "$prefix/lib" "$prefix/stamps" "$cache/src"
jobs="$(nproc)"
# emcc hands its clang calls to ccache, so a cleared prefix rebuilds from the compiler cache.
if command -v ccache >/dev/null 2>&1; then export EM_COMPILER_WRAPPER=ccache; fi

# Source packages need a deb-src entry for the mirror and suite the machine already uses.
ensure_deb_src() {
  if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then return; fi
  local list=/etc/apt/sources.list.d/gridora-src.sources
  echo "build-web-deps: adding a deb-src entry ($list)"
  $SUDO tee "$list" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  $SUDO apt-get update -q >/dev/null
}

# Version of the installed binary package whose source we build: the cache key.
version_of() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || apt-cache policy "$1" | awk '/Candidate:/ {print $2}'; }

# Unpacks source package $1 (version $2) once; prints its folder.
unpack() {
  local src="$1" ver="$2" dir="$cache/src/$1-$2"
  if [[ ! -f "$dir/.unpacked" ]]; then
    ensure_deb_src
    rm -rf "$dir" && mkdir -p "$dir/dl"
    (cd "$dir/dl" && apt-get source --download-only -q "$src=${ver/_/:}" >/dev/null 2>&1 ||
      apt-get source --download-only -q "$src" >/dev/null)
    local orig
    orig=$(ls "$dir"/dl/*.orig.tar.* | grep -v '\.asc$' | head -n 1)
    mkdir -p "$dir/tree"
    tar -xf "$orig" -C "$dir/tree" --strip-components=1
    touch "$dir/.unpacked"
  fi
  echo "$dir/tree"
}

# Runs the build of one package unless its stamp for this version exists.
build() {
  local name="$1" bin="$2" fn="$3"
  local ver
  ver=$(version_of "$bin" | tr ':' '_')
  local stamp="$prefix/stamps/$name-$ver"
  if [[ -f "$stamp" ]]; then return; fi
  echo "build-web-deps: building $name $ver for the browser"
  local start=$SECONDS
  local tree
  tree=$(unpack "$name" "$ver")
  "$fn" "$tree"
  rm -f "$prefix/stamps/$name-"*
  touch "$stamp"
  echo "build-web-deps: $name done in $((SECONDS - start)) s"
}

cmake_package() {
  local tree="$1"
  shift
  rm -rf "$tree/_web"
  emcmake cmake --no-warn-unused-cli -S "$tree" -B "$tree/_web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    "$@" >/dev/null
  cmake --build "$tree/_web" -j "$jobs" >/dev/null
  cmake --install "$tree/_web" >/dev/null
}

build_sdl() { cmake_package "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF; }
# CMake's type-size probe cannot read emscripten's output, so the sizes of wasm32 are given.
build_ogg() {
  local sizes=()
  for t in INT16:2 UINT16:2 U_INT16:2 INT32:4 UINT32:4 U_INT32:4 INT64:8 SHORT:2 INT:4 LONG:4 LONG_LONG:8; do
    sizes+=("-DHAVE_${t%%:*}_SIZE=TRUE" "-D${t%%:*}_SIZE=${t#*:}")
  done
  cmake_package "$1" -DBUILD_SHARED_LIBS=OFF -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${sizes[@]}"
}
# libvorbis finds the libogg built just before in the same prefix.
build_vorbis() {
  cmake_package "$1" -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF -DOGG_INCLUDE_DIR="$prefix/include" \
    -DOGG_LIBRARY="$prefix/lib/libogg.a" -DCMAKE_FIND_ROOT_PATH="$prefix"
}
# Debian's zlib source leaves out the Windows files its CMake list wants: compiled by hand.
build_zlib() {
  (
    cd "$1"
    if [[ ! -f zconf.h && -f zconf.h.included ]]; then cp zconf.h.included zconf.h; fi
    rm -rf _web && mkdir _web
    for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
      emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$f.c" -o "_web/$f.o"
    done
    emar rcs "$prefix/lib/libz.a" _web/*.o
    cp zlib.h zconf.h "$prefix/include/"
  )
}
build_pugixml() { cmake_package "$1" -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF; }
build_box2d() {
  cmake_package "$1" -DBUILD_SHARED_LIBS=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}
# Only libcrypto: the game hashes and ciphers its saves with it; there are no sockets here.
build_openssl() {
  local tree="$1"
  (
    cd "$tree"
    make distclean >/dev/null 2>&1 || true
    CC=emcc AR=emar RANLIB=emranlib ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine \
      no-tests no-ui-console no-sock no-afalgeng no-async no-secure-memory --prefix="$prefix" >/dev/null
    make -j "$jobs" build_generated >/dev/null
    make -j "$jobs" libcrypto.a >/dev/null
    cp libcrypto.a "$prefix/lib/"
    rm -rf "$prefix/include/openssl"
    cp -r include/openssl "$prefix/include/"
  )
}

build libsdl2 libsdl2-dev build_sdl
build zlib zlib1g-dev build_zlib
build libogg libogg-dev build_ogg
build libvorbis libvorbis-dev build_vorbis
build pugixml libpugixml-dev build_pugixml
build box2d libbox2d-dev build_box2d
build openssl libssl-dev build_openssl

# Header-only libraries come straight from the installed Debian packages.
for pkg in nlohmann-json3-dev:nlohmann libstb-dev:stb; do
  bin="${pkg%%:*}" dir="${pkg#*:}"
  stamp="$prefix/stamps/$dir-$(version_of "$bin")"
  if [[ ! -f "$stamp" ]]; then
    rm -rf "$prefix/include/$dir" && cp -r "/usr/include/$dir" "$prefix/include/"
    rm -f "$prefix/stamps/$dir-"* && touch "$stamp"
  fi
done

echo "$prefix"
