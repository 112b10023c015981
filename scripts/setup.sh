#!/usr/bin/env bash
# Installs the Debian packages Quorvel needs (only those missing), then configures and
# builds into build/. Called by run.sh and test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(qt6-base-dev qt6-base-dev-tools libgl-dev libmount-dev libblkid-dev libxlsxwriter-dev
          pkg-config cmake ninja-build g++ xvfb xauth e2fsprogs util-linux
          dosfstools xdg-utils unzip fonts-dejavu-core xdotool python3 libxxhash-dev
          clang-format)
# The desktop tests: mock logind and notifications on a private bus, the validators of the
# desktop entry and metainfo, and dpkg-shlibdeps for the Debian package.
packages+=(python3-dbusmock dbus desktop-file-utils appstream dpkg-dev)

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
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$build_type"
fi
cmake --build build --parallel "$(nproc)"
