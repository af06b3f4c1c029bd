#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, when they are missing.
# As root it runs apt-get; otherwise it prints the exact line to run and fails.
# Sourced by the other scripts: `pellamo_install_deps`.

PELLAMO_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-webengine-dev qt6-pdf-dev qt6-multimedia-dev
    libqt6sql6-sqlite libsqlite3-dev sqlite3
    libquazip1-qt6-dev libssl-dev openssl
    python3 python3-pyftpdlib python3-openssl vsftpd
    xvfb xauth fonts-dejavu-core curl unzip
)

pellamo_install_deps() {
    local missing=()
    local package
    for package in "${PELLAMO_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -q && apt-get install -y -q "${missing[@]}"
    else
        echo "Missing Debian packages. Run:"
        echo "  sudo apt-get install ${missing[*]}"
        return 1
    fi
}
