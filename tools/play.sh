#!/bin/sh
# play.sh: installs what is missing, builds the game and starts it.
set -eu
cd "$(dirname "$0")/.."
sh tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target taquin
exec ./build/taquin
