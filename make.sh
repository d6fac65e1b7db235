#!/bin/sh
# ./make.sh TARGET...: make TARGET... in this folder. On a machine without
# make (a bare Debian 12), it installs make first, as root; make then installs
# every other package that the build, the tests and the install need
# (scripts/install-deps).
cd "$(dirname "$0")" || exit 1
if ! command -v make >/dev/null 2>&1; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "make is missing: run ./make.sh as root, or install make with apt-get." >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q || exit 1
    apt-get install -y -q --no-install-recommends make || exit 1
fi
exec make "$@"
