#!/usr/bin/env bash
# Sets up and builds the project, then runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
bash scripts/check-format.sh
cd "$(bash scripts/setup.sh --build-dir)"
ctest --output-on-failure -j"$(nproc)" "$@"
