#!/usr/bin/env bash
# Installs the Debian packages the project needs (only when one is missing), then configures
# and builds the given targets (all of them when none is given) in the build folder of this
# configuration. Run by run.sh and test.sh.
#   scripts/setup.sh                  everything: the game, the tests and the benchmarks
#   scripts/setup.sh regatta ...      only these targets
#   scripts/setup.sh --build-dir      prints the build folder of this configuration
# The folder (unless REGATTA_BUILD_DIR names one): build/ for a plain build, build-ci/ when
# CI=true (warnings are errors), -asan appended under REGATTA_SANITIZE=ON and the build type
# when BUILD_TYPE asks for another one (build-release/): switching between configurations
# never reconfigures or rebuilds another one's folder.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build_type=${BUILD_TYPE:-RelWithDebInfo}
sanitize=${REGATTA_SANITIZE:-OFF}
werror=OFF
build_dir=build
# CI keeps line tables only, compressed: enough for the sanitizers' and a crash's backtraces,
# and a fraction of the disk that full debug information takes.
debug_flags=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS="")
if [ "${CI:-}" = "true" ]; then
  werror=ON
  build_dir=build-ci
  debug_flags=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -gz -DNDEBUG"
    -DCMAKE_EXE_LINKER_FLAGS="-Wl,--compress-debug-sections=zlib")
fi
[ "$sanitize" = "ON" ] && build_dir="$build_dir-asan"
if [ "$build_type" != "RelWithDebInfo" ]; then
  build_dir="$build_dir-$(echo "$build_type" | tr '[:upper:]' '[:lower:]')"
fi
build_dir=${REGATTA_BUILD_DIR:-$build_dir}
if [ "${1:-}" = "--build-dir" ]; then
  echo "$build_dir"
  exit 0
fi

packages=(
  g++ cmake make pkg-config
  nlohmann-json3-dev libcurl4-openssl-dev libssl-dev libglm-dev libfmt-dev
  libtomlplusplus-dev libhiredis-dev redis-server libboost-dev libcpp-httplib-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang-format
  libicu-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core xvfb xauth
  libfribidi-dev fonts-noto-core fonts-noto-color-emoji fonts-symbola
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi

cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE="$build_type" -DREGATTA_WERROR="$werror" \
  -DREGATTA_SANITIZE="$sanitize" "${debug_flags[@]}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build_dir" -j"$(nproc)" "${targets[@]}"
