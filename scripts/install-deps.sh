#!/usr/bin/env bash
# Installs the Debian 12 packages Tolvi needs to build and test; skips what is already there.
set -euo pipefail

packages=(
    cmake g++ ninja-build pkg-config ccache python3
    libgtest-dev libgmock-dev
    qtbase5-dev qtscript5-dev libqt5svg5-dev qttools5-dev-tools
    libboost-dev libboost-filesystem-dev libboost-system-dev libboost-thread-dev
    libboost-regex-dev libboost-iostreams-dev libboost-date-time-dev libboost-chrono-dev
    libxml2-dev libxslt1-dev libsqlite3-dev libcurl4-openssl-dev libssl-dev ca-certificates libcrypto++-dev
    libyaml-cpp-dev zlib1g-dev libminizip-dev libcjson-dev libutfcpp-dev
    # The program's allocator.
    libjemalloc-dev
    fonts-dejavu-core fonts-liberation
    # The SQL Server client (FreeTDS's db-library).
    freetds-dev
    # Servers and clients the tests start or link: an HTTP/2 server, MariaDB and its client.
    nghttp2-server mariadb-server libmariadb-dev
    # The fuzz build's compiler, which the tests' syntax pass runs, and its sanitizer headers.
    clang-14 libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
