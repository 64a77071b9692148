#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each one for a short while
# (FUZZ_SECONDS, default 30) over a copy of its seed corpus in fuzz/corpus/, all at once.
# A crash leaves its input in build-fuzz/artifacts/ and fails the run: turn it into a unit test.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds=${FUZZ_SECONDS:-30}

for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ -n "${missing[*]:-}" ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# Release with line tables only: clang 14 fails on coroutines with full debug info here.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Release -DREGATTA_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="-g1" >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_targets

work=build-fuzz/run
rm -rf "$work"; mkdir -p "$work" build-fuzz/artifacts
pids=(); names=()
for corpus in fuzz/corpus/*/; do
  name=$(basename "$corpus")
  mkdir -p "$work/$name"; cp "$corpus"* "$work/$name/"
  build-fuzz/fuzz/fuzz_"$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix=build-fuzz/artifacts/"$name"- "$work/$name" >"$work/$name.log" 2>&1 &
  pids+=($!); names+=("$name")
done
failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${names[$i]}: $(grep -o 'Done [0-9]* runs' "$work/${names[$i]}.log" | tail -1)"
  else
    echo "fuzz ${names[$i]}: FAILED"; tail -n 30 "$work/${names[$i]}.log"; failed=1
  fi
done
exit $failed
