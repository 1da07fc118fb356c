#pragma once

#include <cstddef>

/// What the game's cloud client and brickfall-cloud agree on: the paths of API v1, the headers
/// that carry its versions and its conflict rule, and its limits. Both sides take them from here,
/// so the two cannot drift apart.
namespace brickfall::protocol {

// Paths.
inline constexpr const char* kHealthPath = "/v1/health";
inline constexpr const char* kAccountsPath = "/v1/accounts";
inline constexpr const char* kSessionsPath = "/v1/sessions";
inline constexpr const char* kCurrentSessionPath = "/v1/sessions/current";
/// A slot's path is this prefix and the slot's name.
inline constexpr const char* kSlotsPrefix = "/v1/slots/";

/// The one slot the game keeps its cloud game in.
inline constexpr const char* kGameSlot = "qelsavegame";

// Headers. A slot's version travels as an entity tag (entity_tag.hpp).
inline constexpr const char* kETagHeader = "ETag";
inline constexpr const char* kIfMatchHeader = "If-Match";
inline constexpr const char* kIfNoneMatchHeader = "If-None-Match";
/// The play time of the document a slot holds, in whole seconds.
inline constexpr const char* kSecondsPlayedHeader = "X-Seconds-Played";
/// Set on an upload whose If-Match was stale: which document the conflict rule kept.
inline constexpr const char* kConflictHeader = "X-Conflict";
inline constexpr const char* kKeptUpload = "kept-upload";
inline constexpr const char* kKeptStored = "kept-stored";
inline constexpr const char* kRetryAfterHeader = "Retry-After";

// Limits.
/// The largest cloud document a slot takes, in bytes; a full catalogue is some 40 KB.
inline constexpr std::size_t kMaxDocumentBytes = 256 * 1024;
/// The largest body of any other request or answer of the API, in bytes.
inline constexpr std::size_t kMaxSmallBody = 4 * 1024;
/// The longest play time a cloud document or a save file holds, in whole seconds: some 31 years
/// of play without a pause. No player gets there; the play-time counter stops at it, and a
/// larger value read from outside did not come from the game.
inline constexpr int kMaxSecondsPlayed = 1'000'000'000;
/// Slots an account may hold.
inline constexpr int kMaxSlotsPerAccount = 8;

}  // namespace brickfall::protocol
