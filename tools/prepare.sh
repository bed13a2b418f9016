# Sourced by ./run, ./check and ./bench: installs the Debian packages that are missing, and builds.

packages=(
    g++ cmake ninja-build ccache mold python3 clang-format
    qt6-base-dev qt6-qpa-plugins qt6-svg-dev libgl-dev fonts-dejavu-core fonts-noto-core
    postgresql-15 postgresql-15-plpgsql-check libpq-dev acl xvfb xdotool
    libfmt-dev libgmp-dev libsimpleini-dev libsodium-dev libgtest-dev libgmock-dev
)

# What drives the real program on a virtual screen of its own: the walk through its start, and the
# benchmark of how soon it shows the sign-in.
screen_packages=(xvfb xdotool x11-utils imagemagick)

# install_packages PACKAGE...
install_packages() {
    local package missing=() as_root=()
    for package in "$@"; do
        [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] ||
            missing+=("$package")
    done
    [ ${#missing[@]} != 0 ] || return 0
    echo "Installing ${missing[*]}" >&2
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build [TARGET...]: CMAKE_BUILD_PARALLEL_LEVEL bounds the jobs; $preset (default, or sanitize into
# build-sanitize) chooses the build.
build() {
    local chosen=${preset:-default} folder=build
    [ "$chosen" = default ] || folder=build-$chosen
    install_packages "${packages[@]}"
    [ -f "$folder/build.ninja" ] || cmake --preset "$chosen" --log-level=WARNING >&2
    cmake --build --preset "$chosen" --target "${@:-all}" >&2
}
