#!/usr/bin/env bash
# Builds the Debian package of the client and the batch program.
#   scripts/build_deb.sh            → build-deb/piecework_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-deb -j"$(nproc)" --target piecework piecework-batch
(cd build-deb && cpack -G DEB)
ls -1 build-deb/*.deb
