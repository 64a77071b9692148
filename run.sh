#!/usr/bin/env bash
# Sets up and builds the project, then runs the game with the given arguments.
#   ./run.sh            the game
#   ./run.sh race ...   a headless race sailed by the scripted pilot
#   ./run.sh backend    the local stand-in backend
set -euo pipefail
cd "$(dirname "$0")"
# Only what it runs: the game and the stand-in backend (./test.sh builds the rest).
bash scripts/setup.sh regatta regatta-backend
build_dir=$(bash scripts/setup.sh --build-dir)

data="${REGATTA_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/regatta}"
mkdir -p "$data"
if [ ! -f "$data/settings.toml" ]; then
  # First run on this machine: a local backend and a key phrase of this installation.
  phrase=$(head -c 64 /dev/urandom | tr -dc 'A-Za-z0-9' | head -c 7)
  cat > "$data/settings.toml" <<TOML
[backend]
site = "http://127.0.0.1:8080"

[cipher]
key_phrase = "$phrase"
TOML
  chmod 600 "$data/settings.toml"
fi

if [ "${1:-}" = "backend" ]; then
  shift
  exec "$build_dir"/src/app/regatta-backend --port 8080 --db "$data/backend.sqlite" "$@"
fi
exec "$build_dir"/src/app/regatta "$@"
