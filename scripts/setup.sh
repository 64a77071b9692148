#!/usr/bin/env bash
# Installs the Debian packages the project needs (only when one is missing),
# then configures and builds in build/. Sourced by run.sh and test.sh.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

packages=(
  g++ cmake make pkg-config
  nlohmann-json3-dev libcurl4-openssl-dev libssl-dev libglm-dev libfmt-dev
  libtomlplusplus-dev libhiredis-dev redis-server libcpp-httplib-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang-format
  libicu-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core xvfb xauth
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

build_type=${BUILD_TYPE:-RelWithDebInfo}
build_dir=${REGATTA_BUILD_DIR:-build}
sanitize=${REGATTA_SANITIZE:-OFF}
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE="$build_type" -DREGATTA_WERROR="$werror" \
  -DREGATTA_SANITIZE="$sanitize" >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
