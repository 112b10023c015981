#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets up what the program needs (packages, its build only) and starts Quorvel.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh --program
exec ./build/bin/quorvel "$@"
