#!/usr/bin/env bash
# Installs what the build needs, builds, and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends cmake g++ make

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTAVRIN_BUILD_TESTS=OFF -DTAVRIN_BUILD_BENCH=OFF
cmake --build build -j "$(nproc)"
echo "Built the calculation core (build/libcalc.a); the window is not there yet."
