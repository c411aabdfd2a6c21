#!/usr/bin/env bash
# Installs what is missing, builds Zumlo and starts it. Arguments go to the program
# (for example a project file to open).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target zumlo zumlo-cli zumlo-guide
exec build/zumlo "$@"
