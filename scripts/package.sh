#!/usr/bin/env bash
# Makes the Debian package of Kelvara: installs what packaging needs, builds it in Release with
# debhelper from a copy of this tree in build/package/, and prints the path of the .deb as its
# last line.
# The tests are left to scripts/test.sh; DEB_BUILD_OPTIONS=parallel=2 (without nocheck) runs
# them in the package build as well.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out="$here/build/package"
stage="$out/kelvara"

"$here/scripts/setup.sh"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
if ! (cd "$here" && dpkg-checkbuilddeps) >/dev/null 2>&1 || ! command -v fakeroot >/dev/null; then
  echo "Installing the packaging tools and build dependencies"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    dpkg-dev debhelper fakeroot >/dev/null
  (cd "$here" && DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get build-dep -y -qq ./ >/dev/null)
fi

# A clean copy of the sources: dpkg-buildpackage writes beside the source folder, and the
# developer's build folders have no place in the package build.
rm -rf "$out"
mkdir -p "$stage"
tar -C "$here" --exclude=./build --exclude='./build-*' --exclude=./.git --exclude='./obj-*' -cf - . | tar -C "$stage" -xf -

# A shared compiler cache keeps its place and its path folding inside the package build.
if command -v ccache >/dev/null; then
  CCACHE_DIR=${CCACHE_DIR:-$(ccache -k cache_dir)}
  export CCACHE_DIR CCACHE_BASEDIR="$stage"
fi

export DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-"nocheck parallel=$(nproc)"}
(cd "$stage" && nice -n 19 dpkg-buildpackage -b -uc -us --root-command=fakeroot >"$out/build.log" 2>&1) || {
  tail -n 40 "$out/build.log" >&2
  echo "package.sh: the package build failed; the whole log is $out/build.log" >&2
  exit 1
}

version=$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)
deb="$out/kelvara_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb"
[ -f "$deb" ] || { echo "package.sh: $deb was not written" >&2; exit 1; }
echo "$deb"
