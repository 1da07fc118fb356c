#!/usr/bin/env bash
# Installs the Debian packages that Brickfall builds with, when any is missing.
# Sourced by run.sh, test.sh and the scripts; `ensure_packages NAME...` installs what is missing
# of the build's packages and of the ones named. Run as a program, it installs everything CI
# needs in one apt round (.ci/run's first step):
#   scripts/ensure-packages.sh --ci
brickfall_packages=(
  cmake g++ make pkg-config python3
  libsdl2-dev libbox2d-dev libflatbuffers-dev flatbuffers-compiler nlohmann-json3-dev libstb-dev
  fonts-dejavu-core gettext libgtest-dev libgmock-dev libbenchmark-dev
  libcpp-httplib-dev libcurl4-openssl-dev libsqlite3-dev libpq-dev libssl-dev libboost1.81-dev
  zlib1g-dev
)

# The clang build, its tests and the fuzz targets (scripts/clang-test.sh, scripts/fuzz.sh): the
# compiler and its sanitizer and libFuzzer runtimes.
brickfall_clang_packages=(clang-14 libclang-rt-14-dev)

# The browser build: the compiler, the tools that fetch and unpack Debian's SDL2 and Box2D
# sources, the font subsetter, and the headless browser with the DevTools client of its test.
# scripts/build-web.sh installs them: ensure_packages "${brickfall_web_packages[@]}".
brickfall_web_packages=(
  emscripten dpkg-dev fonttools python3 chromium python3-websocket brotli
)

# Everything the steps of .ci/run use beyond the build's packages, installed at its start. A
# script that CI runs and that needs a package of its own names it here too; a package that
# CI's step missed is still installed when a script asks for it, with a warning.
brickfall_ci_packages=(
  clang-format postgresql strace
  # the cloud cluster test's hosts, links and cuts (scripts/cloud-cluster-test.sh)
  iproute2 nftables vde-switch vde-wirefilter curl
  # the maker's test in a real window (tests/app/maker_window_test.py)
  xvfb xauth
  "${brickfall_clang_packages[@]}"
  "${brickfall_web_packages[@]}"
)

# Installs what is missing of the packages above and of any named as arguments.
ensure_packages() {
  local missing=()
  for pkg in "${brickfall_packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ -n "${BRICKFALL_CI_PACKAGES_INSTALLED:-}" ]; then
    echo "warning: CI's package step did not install ${missing[*]}; add them to" \
      "brickfall_ci_packages in scripts/ensure-packages.sh" >&2
  fi
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo="sudo"
    else
      echo "error: these Debian packages are missing and this user cannot install them:" >&2
      echo "  ${missing[*]}" >&2
      echo "Install them as root: apt-get install ${missing[*]}" >&2
      return 1
    fi
  fi
  # apt-get's own output is kept aside and shown only when the install fails.
  local output
  output="$(mktemp)"
  if ! { $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -qq &&
         $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
           "${missing[@]}"; } >"$output" 2>&1; then
    cat "$output" >&2
    rm -f "$output"
    echo "error: could not install: ${missing[*]}" >&2
    return 1
  fi
  rm -f "$output"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  case "${1:-}" in
    --ci) ensure_packages "${brickfall_ci_packages[@]}" ;;
    *) echo "usage: scripts/ensure-packages.sh --ci   (or source it and call ensure_packages)" >&2
       exit 2 ;;
  esac
fi
