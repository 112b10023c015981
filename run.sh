#!/usr/bin/env bash
# Sets up what the program needs (packages, its build only) and starts Quorvel.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh --program
exec ./build/bin/quorvel "$@"
