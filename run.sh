#!/usr/bin/env bash
# Sets everything up (packages, build) and starts Quorvel.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
exec ./build/bin/quorvel "$@"
