# Shared by the scripts: the checkout's root, package installation and building. Source it; do not run it.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
ROOT=$PWD
JOBS=${JOBS:-$(nproc)}

BUILD_PACKAGES=(
    ccache clang-19 cmake libclang-rt-19-dev lld-19 llvm-19 ninja-build openssl pkg-config tzdata
    qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins libqt6svg6 qt6-qpa-plugins qt6-translations-l10n
    qtkeychain-qt6-dev
    libbenchmark-dev libboost-json1.81-dev libcpp-httplib-dev libgmock-dev libgtest-dev
    fonts-inter fonts-material-design-icons-iconfont poppler-utils
)
# What scripts/windows needs besides: the cross-compiler, and for its tests Wine with a display of its own.
WINDOWS_PACKAGES=(dpkg-dev g++-mingw-w64-x86-64-posix zip)
WINE_PACKAGES=(wine wine64 xauth xvfb)

say() { printf '==> %s\n' "$*"; }

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

# Installs those of the named Debian packages that are missing.
need_packages() {
    local package missing=()
    for package in "$@"; do
        [ "$(dpkg-query -Wf '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    say "Installing ${missing[*]}"
    # Another installation in progress, such as that of a second checkout, is waited for rather than failed on.
    local wait=(-o DPkg::Lock::Timeout=900)
    as_root apt-get "${wait[@]}" update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get "${wait[@]}" install -y --no-install-recommends "${missing[@]}"
}

# build <preset> [<target>...]
build() {
    local preset=$1
    shift
    need_packages "${BUILD_PACKAGES[@]}"
    [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset"
    ninja -C "build/$preset" -j "$JOBS" -k 4 "$@"
}
