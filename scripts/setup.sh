# SPDX-License-Identifier: GPL-3.0-or-later
# Shared set-up of the scripts (run, test, bench, package, manual-pictures, thread-curve):
# installs any missing Debian package, then configures and builds the given build folder.
# Sourced, not run: `source scripts/setup.sh` defines lumo_install_deps, lumo_configure and
# lumo_build.

LUMO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
LUMO_PACKAGES=(cmake g++ make pkg-config qt6-base-dev qt6-svg-dev qt6-translations-l10n
               qt6-tools-dev qt6-l10n-tools
               libgl-dev libgtest-dev libgmock-dev libbenchmark-dev)
# What scripts/package and scripts/test-package need besides: the Debian package tools, lintian
# and the validators of what the package installs.
LUMO_PACKAGE_TOOLS=(dpkg-dev debhelper lintian binutils file desktop-file-utils appstream
                    shared-mime-info libglib2.0-bin man-db)

lumo_install_deps() {
    local missing=() p
    for p in "${LUMO_PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
    else
        echo "Missing Debian packages. Run:"
        echo "  sudo apt-get install -y ${missing[*]}"
        return 1
    fi
}

# lumo_configure DIR [cmake options...]
lumo_configure() {
    local dir="$1"; shift
    cmake -S "$LUMO_ROOT" -B "$LUMO_ROOT/$dir" "$@" >/dev/null
}

# lumo_build DIR [cmake options...]: configures, then builds every target.
lumo_build() {
    lumo_configure "$@" && cmake --build "$LUMO_ROOT/$1" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
}
