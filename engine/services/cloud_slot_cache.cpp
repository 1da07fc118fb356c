/*
 * Keeps a single slot in one JSON file, so storing a slot replaces whichever was there before. A
 * load that finds anything missing, malformed or belonging elsewhere answers as if there were no
 * copy.
 */
#include "engine/services/cloud_slot_cache.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/services/private_file.hpp"

namespace engine {

std::optional<CloudSlotCache::Slot> CloudSlotCache::Load(const std::string& account,
                                                         const std::string& name) const {
  std::optional<std::string> text = ReadWholeFile(path_);
  if (!text) return std::nullopt;
  // With exceptions off, broken text parses to a discarded value, which the object check below
  // turns away.
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  Slot slot;
  for (auto [field, member] :
       {std::pair{&slot.account, "account"}, std::pair{&slot.name, "slot"},
        std::pair{&slot.version, "version"}, std::pair{&slot.document, "document"}}) {
    auto found = json.find(member);
    if (found == json.end() || !found->is_string()) return std::nullopt;
    *field = found->get<std::string>();
  }
  // The file may hold another account's game or another slot, which must not be handed out here.
  if (slot.account != account || slot.name != name) return std::nullopt;
  return slot;
}

bool CloudSlotCache::Store(const Slot& slot) const {
  nlohmann::ordered_json json = {{"account", slot.account},
                                 {"slot", slot.name},
                                 {"version", slot.version},
                                 {"document", slot.document}};
  return WritePrivateFile(path_, json.dump());
}

void CloudSlotCache::Drop() const {
  std::remove(path_.c_str());
}

}  // namespace engine
