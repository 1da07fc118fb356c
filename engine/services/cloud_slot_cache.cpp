/*
 * Keeps a single slot as a JSON object in one file, so storing a slot replaces the one before it.
 * Load returns it only to the account and slot name it was stored under.
 */
#include "engine/services/cloud_slot_cache.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/atomic_file.hpp"
#include "protocol/cloud_api.hpp"

namespace engine {

namespace {

/// The largest file a stored slot can make: its document escaped in JSON (at most twice its
/// size) and the names around it.
constexpr std::size_t kMaxFileBytes = 2 * brickfall::protocol::kMaxDocumentBytes + 4096;

}  // namespace

std::optional<CloudSlotCache::Slot> CloudSlotCache::Load(const std::string& account,
                                                         const std::string& name) const {
  AtomicFile::ReadResult file = AtomicFile::Read(path_, kMaxFileBytes);
  if (file.status != AtomicFile::ReadStatus::kOk) return std::nullopt;
  nlohmann::json json = nlohmann::json::parse(file.bytes, nullptr, false);
  // Malformed text parses to a discarded value, which is no object either, so this one test covers
  // both cases.
  if (!json.is_object()) return std::nullopt;
  Slot slot;
  // Pairs each member of the slot with its JSON name; these names must match those Store writes. A
  // single missing or non-string field gives none, never a half-filled slot.
  for (auto [field, member] :
       {std::pair{&slot.account, "account"}, std::pair{&slot.name, "slot"},
        std::pair{&slot.version, "version"}, std::pair{&slot.document, "document"}}) {
    auto found = json.find(member);
    if (found == json.end() || !found->is_string()) return std::nullopt;
    *field = found->get<std::string>();
  }
  // A copy of another account or slot counts as no copy, but the file stays as it is.
  if (slot.account != account || slot.name != name) return std::nullopt;
  return slot;
}

bool CloudSlotCache::Store(const Slot& slot) const {
  nlohmann::ordered_json json = {{"account", slot.account},
                                 {"slot", slot.name},
                                 {"version", slot.version},
                                 {"document", slot.document}};
  return AtomicFile::WriteText(path_, json.dump(), nullptr);
}

void CloudSlotCache::Drop() const {
  // The result is ignored: when there is no file, there is nothing to forget.
  std::remove(path_.c_str());
}

}  // namespace engine
