#!/usr/bin/env bash
# Builds Brickfall for web browsers into build/web/: index.html, the game's brickfall.HASH.js,
# .wasm and .data (HASH: the start of each file's SHA-256, so that a server may keep them cached
# for good), the service worker that keeps them for playing offline (service-worker.js), the web
# app manifest and its icons; each file with a gzip copy beside it for the server (and a brotli
# copy when the brotli tool is there). Serve it with ./run.sh --web.
#
#   scripts/build-web.sh            # everything that is out of date
#   BRICKFALL_JOBS=2 scripts/build-web.sh
#
# Steps: the Debian packages (emscripten, fonttools, ...); SDL2 and Box2D compiled for the web
# from Debian's own sources, once for each version, set of options and emscripten, kept outside
# the tree, where every checkout on this machine finds them (see below); the level files from a native build of the level tool (build/release, the build ./run.sh uses);
# the two DejaVu faces cut down to the characters the game draws; then the game itself with
# emcmake under build/web-cmake/.
#
# SDL2 and Box2D for the web are kept in $XDG_CACHE_HOME/brickfall/web-deps (by default
# ~/.cache/brickfall/web-deps), a folder for each library, version, set of options and
# emscripten version; BRICKFALL_WEB_DEPS_CACHE names another place. Builds on this machine take
# turns there (a lock), and a folder counts only once its library is whole.
set -euo pipefail
shopt -s inherit_errexit
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/ensure-packages.sh"
ensure_packages "${brickfall_web_packages[@]}"

# Compile jobs: BRICKFALL_JOBS, else the cores up to 4 (the machine may be shared).
jobs="${BRICKFALL_JOBS:-$(nproc)}"
if [ -z "${BRICKFALL_JOBS:-}" ] && [ "$jobs" -gt 4 ]; then jobs=4; fi
deps="$here/build/web-deps"
cache="${BRICKFALL_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/brickfall/web-deps}"
out="$here/build/web"
mkdir -p "$deps" "$cache" "$out"

# Debian's emscripten runs its JavaScript tools with whatever node is installed; a node that did
# not come from Debian does not look in Debian's module folder, where acorn lives.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# --- SDL2 and Box2D from Debian's sources ------------------------------------------------------

# Writes a deb-src list made from the system's Debian archive entries (one-line or deb822).
write_source_list() {
  local list="$1"
  : >"$list"
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]\+\(.*debian.*\)$/deb-src \1/p' /etc/apt/sources.list >>"$list"
  fi
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk '
      function flush(   n, i, s, suites, options) {
        if (types ~ /(^| )deb( |$)/ && uris ~ /debian/) {
          options = signed != "" ? "[signed-by=" signed "] " : ""
          n = split(suite, suites, " ")
          for (i = 1; i <= n; i++) print "deb-src " options uris " " suites[i] " " comps
        }
        types = uris = suite = comps = signed = ""
      }
      /^[[:space:]]*$/ { flush(); next }
      /^#/ { next }
      /^Types:/ { sub(/^Types:[[:space:]]*/, ""); types = $0 }
      /^URIs:/ { sub(/^URIs:[[:space:]]*/, ""); uris = $0 }
      /^Suites:/ { sub(/^Suites:[[:space:]]*/, ""); suite = $0 }
      /^Components:/ { sub(/^Components:[[:space:]]*/, ""); comps = $0 }
      /^Signed-By:/ { sub(/^Signed-By:[[:space:]]*/, ""); signed = $0 }
      END { flush() }
    ' "$file" >>"$list"
  done
  if [ ! -s "$list" ]; then
    echo "build-web: no Debian archive entry found in /etc/apt to fetch sources from" >&2
    return 1
  fi
}

# apt-get with a source list, package lists and caches of our own in the cache's apt/ folder, so
# the system's lists are never touched.
private_apt() {
  local apt="$cache/apt"
  apt-get -o Dir::Etc::sourcelist="$apt/sources.list" -o Dir::Etc::sourceparts="$apt/parts" \
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" \
    -o APT::Sandbox::User=root "$@"
}

# Fetches the Debian source of `package` into the cache's src/ folder and prints its folder;
# checks that its upstream version is `version`.
fetch_source() {
  local package="$1" version="$2" folder="$cache/src/$1-$2"
  if [ ! -f "$folder/.fetched" ]; then
    rm -rf "$folder"
    mkdir -p "$folder"
    if [ ! -f "$cache/apt/lists/.fetched" ]; then
      mkdir -p "$cache/apt/parts" "$cache/apt/lists/partial" "$cache/apt/cache/archives/partial"
      write_source_list "$cache/apt/sources.list"
      private_apt update -qq >&2 2>&1
      touch "$cache/apt/lists/.fetched"
    fi
    (cd "$folder" && private_apt source -qq "$package" >"$deps/$package-source.log" 2>&1) ||
      { tail -n 20 "$deps/$package-source.log" >&2; return 1; }
    local unpacked
    unpacked="$(find "$folder" -mindepth 1 -maxdepth 1 -type d | head -n1)"
    [ -n "$unpacked" ] || { echo "build-web: apt-get source $package unpacked nothing" >&2; return 1; }
    mv "$unpacked" "$folder/tree"
    touch "$folder/.fetched"
  fi
  local got
  got="$(dpkg-parsechangelog -l "$folder/tree/debian/changelog" -S Version)"
  case "$got" in
    "$version"*) ;;
    *) echo "build-web: Debian's $package is $got; this build expects $version" >&2; return 1 ;;
  esac
  echo "$folder/tree"
}

# The compiler's version: a library built by another emscripten is built again.
emscripten_version="$(emcc --version 2>/dev/null | head -n1)"

# Builds and installs `package` into a prefix of its own in the cache, once for each version, set
# of options and emscripten; appends the prefix to `web_prefixes`.
web_prefixes=()
build_dependency() {
  local package="$1" version="$2"
  shift 2
  local key
  key="$(printf '%s\n' "$emscripten_version" "$@" | md5sum | cut -c1-12)"
  local prefix="$cache/$package-$version-$key"
  web_prefixes+=("$prefix")
  [ -f "$prefix/.whole" ] && return 0
  echo "build-web: building $package $version for the web (once on this machine, into $prefix)"
  local source
  source="$(fetch_source "$package" "$version")"
  local tree="$deps/build/$package"
  rm -rf "$tree" "$prefix"
  emcmake cmake -S "$source" -B "$tree" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$deps/$package.log" 2>&1 ||
    { tail -n 30 "$deps/$package.log" >&2; return 1; }
  { cmake --build "$tree" -j"$jobs" && cmake --install "$tree"; } >>"$deps/$package.log" 2>&1 ||
    { tail -n 30 "$deps/$package.log" >&2; return 1; }
  printf '%s\n' "$package $version" "$emscripten_version" "$@" >"$prefix/.whole"
  rm -rf "$tree"
}

# One build at a time on this machine fetches or builds into the cache; the others wait for it
# (up to an hour) and then find the libraries made.
exec 9>"$cache/.lock"
flock -w 3600 9 || { echo "build-web: the cache $cache stayed locked for an hour" >&2; exit 1; }
build_dependency libsdl2 2.26.5 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF \
  -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_HAPTIC=OFF -DSDL_JOYSTICK=OFF -DSDL_SENSOR=OFF \
  -DSDL_HIDAPI=OFF -DSDL_POWER=OFF
build_dependency box2d 2.4.1 -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
  -DBOX2D_BUILD_DOCS=OFF -DBUILD_SHARED_LIBS=OFF
exec 9>&-

# --- The level files, from the native level tool -----------------------------------------------

# The optimised native build that ./run.sh uses.
source "$here/scripts/release-build.sh"
release_build "$jobs" brickfall_levels brickfall-author >/dev/null
native="$release_build_dir"

# --- Header-only libraries and fonts ------------------------------------------------------------

include="$deps/include"
if [ ! -f "$include/.copied" ]; then
  rm -rf "$include"
  mkdir -p "$include"
  cp -r /usr/include/nlohmann /usr/include/flatbuffers "$include/"
  touch "$include/.copied"
fi

# The faces keep the printable ASCII characters, every other character that appears in a string
# of the game's sources (such as "×") or in a translation (po/*.po: the accents of German,
# French, Spanish and Portuguese, the Cyrillic of Russian, their quotation marks and spaces), and
# nothing the engine does not read (hinting, layout features other than kerning). The build
# stops when a translation holds a character the cut-down faces lack.
fonts="$deps/fonts"
mkdir -p "$fonts"
characters="$fonts/characters.txt"
python3 - "$here" >"$characters.new" <<'PY'
import pathlib, re, sys
root = pathlib.Path(sys.argv[1])
chars = {chr(c) for c in range(0x20, 0x7f)}
for folder in ("engine", "state", "common", "art", "level", "playfield", "powerups", "flow",
               "menu", "maker", "cloud", "ads", "scenes", "app", "autoplay"):
    for path in (root / folder).rglob("*.[ch]pp"):
        text = re.sub(r"//[^\n]*", "", path.read_text(encoding="utf-8"))
        for literal in re.findall(r'"(?:[^"\\\n]|\\.)*"', text):
            chars.update(c for c in literal if ord(c) > 0x7e)
for path in (root / "po").glob("*.po"):
    chars.update(c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7e)
print("".join(sorted(chars)))
PY
if ! cmp -s "$characters.new" "$characters" || [ ! -f "$fonts/DejaVuSans-Bold.ttf" ]; then
  mv "$characters.new" "$characters"
  for face in DejaVuSans DejaVuSans-Bold; do
    pyftsubset "/usr/share/fonts/truetype/dejavu/$face.ttf" --text-file="$characters" \
      --layout-features=kern --legacy-kern --no-hinting --drop-tables+=FFTM \
      --output-file="$fonts/$face.ttf"
  done
else
  rm -f "$characters.new"
fi
# Debian's python has fonttools, whichever python3 comes first on the PATH.
/usr/bin/python3 - "$characters" "$fonts/DejaVuSans.ttf" "$fonts/DejaVuSans-Bold.ttf" <<'PY'
import sys
from fontTools.ttLib import TTFont
wanted = set(open(sys.argv[1], encoding="utf-8").read().strip())
for face in sys.argv[2:]:
    lacking = sorted(c for c in wanted if ord(c) not in TTFont(face).getBestCmap())
    if lacking:
        sys.exit(f"build-web: {face} lacks {' '.join(lacking)}")
PY

# --- The game ----------------------------------------------------------------------------------

game="$here/build/web-cmake"
web_deps="$(IFS=";"; echo "${web_prefixes[*]}")"
emcmake cmake -S "$here" -B "$game" -DCMAKE_BUILD_TYPE=Release -DBRICKFALL_TESTS=OFF \
  -DBRICKFALL_BENCH=OFF -DBRICKFALL_WEB_DEPS="$web_deps" -DBRICKFALL_WEB_INCLUDE="$include" \
  -DBRICKFALL_NATIVE_LEVELS="$native/resources/levels" -DBRICKFALL_WEB_FONTS="$fonts" \
  >"$deps/configure.log" 2>&1 || { tail -n 30 "$deps/configure.log" >&2; exit 1; }
cmake --build "$game" --target brickfall -j"$jobs" 2>&1 | { grep -E "warning|error" || true; }
[ "${PIPESTATUS[0]}" -eq 0 ] || { echo "build-web: the game did not build" >&2; exit 1; }

# --- The page's files --------------------------------------------------------------------------

rm -f "$out"/brickfall.* "$out"/index.html* "$out"/service-worker.js* "$out"/manifest.webmanifest* \
  "$out"/icon-*.png*
declare -A named
for kind in js wasm data; do
  hash="$(sha256sum "$game/brickfall.$kind" | cut -c1-12)"
  named[$kind]="brickfall.$hash.$kind"
  cp "$game/brickfall.$kind" "$out/${named[$kind]}"
done
for size in 192 512; do
  "$native/brickfall-author" icon "$size" -o "$out/icon-$size.png"
done
cp "$here/app/web/manifest.webmanifest" "$out/manifest.webmanifest"

# The page names its files and their sizes; the service worker keeps them under the build's name.
files="$(printf '{"wasm": "%s", "data": "%s", "wasmBytes": %d, "dataBytes": %d}' \
  "${named[wasm]}" "${named[data]}" "$(stat -c %s "$out/${named[wasm]}")" \
  "$(stat -c %s "$out/${named[data]}")")"
python3 - "$game/brickfall.html" "$out/index.html" "${named[js]}" "$files" <<'PY'
import sys
source, target, script, files = sys.argv[1:]
page = open(source, encoding="utf-8").read()
marker = '/*BRICKFALL_FILES*/'
start = page.index(marker)
end = page.index(";", start)
page = page[:start] + files + page[end:]
if page.count('src="brickfall.js"') != 1:
    sys.exit("build-web: the page does not load brickfall.js once")
page = page.replace('src="brickfall.js"', 'src="%s"' % script)
open(target, "w", encoding="utf-8").write(page)
PY
build="$(cat "$out/index.html" "$out"/brickfall.* | sha256sum | cut -c1-12)"
cached="$(printf '"./", "index.html", "%s", "%s", "%s", "manifest.webmanifest", "icon-192.png", "icon-512.png"' \
  "${named[js]}" "${named[wasm]}" "${named[data]}")"
sed -e "s|/\*BRICKFALL_BUILD\*/'unbuilt'|'$build'|" -e "s|/\*BRICKFALL_CACHED_FILES\*/\[\]|[$cached]|" \
  "$here/app/web/service-worker.js" >"$out/service-worker.js"
grep -q "'$build'" "$out/service-worker.js" || { echo "build-web: the service worker has no build name" >&2; exit 1; }

served=(index.html "${named[js]}" "${named[wasm]}" "${named[data]}" service-worker.js
        manifest.webmanifest)
for file in "${served[@]}"; do
  gzip -9 -n -c "$out/$file" >"$out/$file.gz"
  if command -v brotli >/dev/null; then brotli -q 11 -f -o "$out/$file.br" "$out/$file"; fi
done
echo "build-web: the page is in ${out#$here/}/ (./run.sh --web serves it)"
for file in "${served[@]}" icon-192.png icon-512.png; do
  if [ -f "$out/$file.gz" ]; then
    printf '  %-30s %9d bytes, %9d gzipped\n' "$file" "$(stat -c %s "$out/$file")" \
      "$(stat -c %s "$out/$file.gz")"
  else
    printf '  %-30s %9d bytes\n' "$file" "$(stat -c %s "$out/$file")"
  fi
done
