#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages Quorvel needs (only those missing), then configures and
# builds into build/. Called by run.sh and test.sh.
#
#   scripts/setup.sh --program   what the program needs, and only the program (run.sh)
#   scripts/setup.sh             that and the test tools, and every target (test.sh)
set -euo pipefail
cd "$(dirname "$0")/.."

program_only=false
if [ "${1:-}" = "--program" ]; then
  program_only=true
fi

# To build and run the program. Qt's translation tools build its languages in, and Qt's own
# translations put the dialogs' buttons in the same language. xdg-utils asks for the
# spreadsheet application and opens files; the colour emoji font draws emoji in file and
# stick names instead of boxes.
packages=(qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
          libgl-dev libmount-dev libblkid-dev libxlsxwriter-dev libxxhash-dev pkg-config cmake
          ninja-build g++ xdg-utils fonts-dejavu-core fonts-noto-color-emoji)
# The tests: a virtual display, real mounts of stick images (FAT32, exFAT and NTFS in user
# space, as the kernel may have no driver for them) and their checkers, simulated sticks
# served by nbdkit (slow, failing or holding less than they claim), f3 to measure the
# capacity check against, reading workbooks back,
# mock logind and notifications on a private bus, the validators of the desktop entry and
# metainfo, for the Debian package dpkg-shlibdeps, lintian and hardening-check (devscripts),
# rsync, which the fan-out benchmark's re-issue is measured against, and ImageMagick, whose
# import takes the README's screenshots of the windows.
test_packages=(xvfb xauth e2fsprogs util-linux mount dosfstools fusefat exfat-fuse exfatprogs
               ntfs-3g nbdkit libnbd-bin f3 unzip xdotool python3 python3-dbusmock dbus
               desktop-file-utils appstream dpkg-dev clang-format lintian devscripts rsync
               imagemagick)
if ! $program_only; then
  packages+=("${test_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build_type=${QUORVEL_BUILD_TYPE:-RelWithDebInfo}
# The program alone needs no tests (BUILD_TESTING off); the tests' build turns every
# warning of the project's own code into an error, as CI does. The tests' configuration
# looks for tools the program's own does not install (python3), so a build folder first
# made by run.sh is configured again for them.
if $program_only; then
  options=(-DBUILD_TESTING=OFF)
else
  options=(-DBUILD_TESTING=ON -DQUORVEL_WERROR=ON)
fi
if [ ! -f build/build.ninja ] || ! $program_only; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$build_type" "${options[@]}"
fi
if $program_only; then
  cmake --build build --parallel "$(nproc)" --target quorvel
else
  cmake --build build --parallel "$(nproc)"
fi
