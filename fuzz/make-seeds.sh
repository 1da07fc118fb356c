#!/usr/bin/env bash
# Makes the seed corpus of every fuzz target from real files:
#   make-seeds.sh GAME AUTHOR RESOURCES SOURCE_DIR OUT
# OUT/<target>/ gets: saves and cloud documents written by the game (fresh, and after an import of
# some progress), the built level files, the level pictures, previews drawn by the level tool,
# and the inputs kept under fuzz/seeds/.
set -euo pipefail
game="$1" author="$2" resources="$3" source="$4" out="$5"
export BRICKFALL_RESOURCES="$resources"
export ASAN_OPTIONS="detect_leaks=0"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
rm -rf "$out"
for target in save_file level_file level_picture level_png cloud_document import_save input_script \
  sprite_atlas_file level_upload mo_catalog; do
  mkdir -p "$out/$target"
done

"$game" --headless --seconds 0 --data-dir "$work/fresh" >/dev/null 2>&1
"$game" --data-dir "$work/fresh" --export-save >"$work/fresh.json"
# Some progress: the first levels of the list passed with stars, more hearts and play time.
sed -e 's/"passed":false,"unlocked":[a-z]*,\(.\{0,120\}\)"stars":0/"passed":true,"unlocked":true,\1"stars":3/g' \
  -e 's/"hearts":1,/"hearts":7,/' -e 's/"secondsPlayed":0/"secondsPlayed":3725/' \
  "$work/fresh.json" >"$work/played.json"
"$game" --data-dir "$work/played" --import-save "$work/played.json" >/dev/null
"$game" --data-dir "$work/played" --export-save >"$work/played-export.json"

cp "$work/fresh/brick.data" "$out/save_file/fresh.data"
cp "$work/played/brick.data" "$out/save_file/played.data"
for doc in fresh played-export; do
  cp "$work/$doc.json" "$out/cloud_document/$doc.json"
  cp "$work/$doc.json" "$out/import_save/$doc.json"
done
cp "$resources"/levels/* "$out/level_file/"
cp "$resources"/locale/*.mo "$out/mo_catalog/"
find "$source/assets/levels" -name '*.txt' -exec cp {} "$out/level_picture/" \;
# The shipped pictures as a player would share them.
for picture in "$source"/assets/levels/*/*.txt; do
  id="$(basename "$picture" .txt)"
  python3 -c 'import json, sys
print(json.dumps({"name": "Level " + sys.argv[1], "author": "Brickfall", "picture": open(sys.argv[2]).read()}))' \
    "$id" "$picture" >"$out/level_upload/$id.json"
done
for id in a001 c005 j034; do
  "$author" render "$resources/levels/$id" -o "$out/level_png/$id.png" >/dev/null
done
find "$source/assets/levels" -name '*.png' -exec cp {} "$out/level_png/" \;
cp "$source"/fuzz/seeds/input_script/* "$out/input_script/"
cp "$source"/fuzz/seeds/sprite_atlas_file/* "$out/sprite_atlas_file/"
# Inputs that once were findings stay in the corpus.
cp "$source"/fuzz/seeds/level_png/* "$out/level_png/"
touch "$out/made"
