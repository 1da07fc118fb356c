#!/usr/bin/env bash
# Installs the Debian packages that Brickfall builds with, when any is missing.
# Sourced by run.sh and test.sh.
brickfall_packages=(
  cmake g++ make pkg-config python3
  libsdl2-dev libbox2d-dev libflatbuffers-dev flatbuffers-compiler nlohmann-json3-dev libstb-dev
  fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev
  libcpp-httplib-dev libcurl4-openssl-dev libsqlite3-dev libpq-dev libssl-dev libboost1.81-dev
  zlib1g-dev
)

# The browser build: the compiler, the tools that fetch and unpack Debian's SDL2 and Box2D
# sources, the font subsetter, and the headless browser with the DevTools client of its test.
# scripts/build-web.sh installs them: ensure_packages "${brickfall_web_packages[@]}".
brickfall_web_packages=(
  emscripten dpkg-dev fonttools python3 chromium python3-websocket
)

# Installs what is missing of the packages above and of any named as arguments.
ensure_packages() {
  local missing=()
  for pkg in "${brickfall_packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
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
