// The reader of compiled translations (.mo). Any bytes either give a catalogue or are refused;
// a catalogue it gives answers every lookup, and every plural lookup picks one of its forms.

#include <cstdint>
#include <string>

#include "engine/i18n/mo_catalog.hpp"
#include "fuzz_check.hpp"

using brickfall::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<engine::MoCatalog> catalog =
      engine::MoCatalog::Parse(std::span<const std::uint8_t>(data, size), nullptr);
  if (!catalog) return 0;
  int forms = catalog->pluralRule().forms();
  Require(forms >= 1 && forms <= engine::PluralRule::kMaxForms, "the forms are 1 to 6");
  for (unsigned long n : {0ul, 1ul, 2ul, 5ul, 11ul, 21ul, 101ul, 4294967295ul}) {
    int form = catalog->pluralRule().FormFor(n);
    Require(form >= 0 && form < forms, "a count picks one of the forms");
    catalog->FindPlural("", "{0} level", n);
  }
  catalog->Find("", "Play");
  catalog->Find("key", "Space");
  return 0;
}
