#!/usr/bin/env bash
# Extracts every text a player reads from the game's sources into po/brickfall.pot and merges it
# into each language's po/<language>.po (new texts come in untranslated, changed ones fuzzy).
#
#   scripts/update-translations.sh          # extract and merge
#   scripts/update-translations.sh --check  # only say whether po/brickfall.pot is current (exit 1
#                                           # when the sources hold texts it lacks or it holds
#                                           # texts they no longer have)
#
# Texts are marked in the code with Tr("..."), TrC("context", "...") and TrN("one", "many", n);
# a comment "// TRANSLATORS: ..." just above a marked text reaches the translators. The build
# compiles each .po to resources/locale/<language>.mo with msgfmt.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
for tool in xgettext msgmerge msgfmt; do
  command -v "$tool" >/dev/null || { echo "update-translations: $tool is missing (Debian package gettext)" >&2; exit 2; }
done

# The engine (the cloud client tells sign-in problems) and the floors of the game; the server and
# the tools speak to no player.
folders=(engine state common art playfield powerups level flow menu maker cloud ads scenes app autoplay)
pot="po/brickfall.pot"
fresh="$(mktemp)"
trap 'rm -f "$fresh" "$fresh.old" "$fresh.new"' EXIT

git ls-files --cached --others --exclude-standard -- "${folders[@]/%//*.cpp}" "${folders[@]/%//*.hpp}" | sort |
  xgettext --from-code=UTF-8 --language=C++ --files-from=- --output="$fresh" \
    --keyword= --keyword=Tr --keyword=N_ --keyword=TrC:1c,2 --keyword=TrN:1,2 \
    --add-comments=TRANSLATORS: --add-location=file --sort-output --no-wrap \
    --package-name=Brickfall --msgid-bugs-address="Brickfall's issues" --copyright-holder="Brickfall's developers"
# xgettext leaves the title and the charset to be filled in; the game's texts are UTF-8.
sed -i -e 's/charset=CHARSET/charset=UTF-8/' \
  -e "1s/.*/# The texts of Brickfall that players read, in English, for translation./" -e "2s/YEAR //" \
  -e '4d' "$fresh"

# The creation date changes at every run; a catalogue whose texts did not change keeps its file.
strip_date() { grep -v '^"POT-Creation-Date:' "$1" || true; }
if [ -f "$pot" ] && diff -q <(strip_date "$pot") <(strip_date "$fresh") >/dev/null; then
  changed=0
else
  changed=1
fi

if [ "${1:-}" = "--check" ]; then
  if [ "$changed" -ne 0 ]; then
    echo "update-translations: $pot is not current; run scripts/update-translations.sh" >&2
    diff <(strip_date "$pot") <(strip_date "$fresh") | head -n 40 >&2 || true
    exit 1
  fi
  exit 0
fi

if [ "$changed" -ne 0 ]; then
  # The date is left out of the file, so that merging branches does not clash on it.
  strip_date "$fresh" >"$pot"
  echo "update-translations: $pot has $(grep -c '^msgid ' "$pot") entries (the header counted)"
fi
for po in po/*.po; do
  [ -e "$po" ] || continue
  msgmerge --quiet --update --backup=none --no-wrap --sort-output "$po" "$pot"
  # msgmerge brings the catalogue's creation date back into the header; it is kept out.
  sed -i '/^"POT-Creation-Date:/d' "$po"
  msgfmt --check --statistics -o /dev/null "$po" 2>&1 | sed "s|^|  $po: |"
done
