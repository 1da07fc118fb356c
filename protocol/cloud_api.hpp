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
/// Shared levels: POST one here, or GET a page of them (the query below).
inline constexpr const char* kLevelsPath = "/v1/levels";
/// A shared level's path is this prefix and its share code (identifiers.hpp, as the server shows
/// it); its likes and reports are below that.
inline constexpr const char* kLevelsPrefix = "/v1/levels/";
inline constexpr const char* kLikeSuffix = "/like";
inline constexpr const char* kReportSuffix = "/report";

// The query of a page of shared levels: "?order=new&after=CURSOR&limit=50". A page's "next"
// member is the cursor of the page after it, or null on the last one.
inline constexpr const char* kOrderParameter = "order";
inline constexpr const char* kOrderNew = "new";      ///< newest first (the default)
inline constexpr const char* kOrderLiked = "liked";  ///< most liked first, newest among equals
inline constexpr const char* kAfterParameter = "after";
inline constexpr const char* kLimitParameter = "limit";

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
/// The largest text picture of a shared level (or of a level file the game imports), in bytes.
/// A full field with its legend, sliding rows and a comment takes under 2 KB.
inline constexpr std::size_t kMaxLevelPictureBytes = 8 * 1024;
/// The largest body of a level upload, in bytes: the picture as a JSON string (escapes may
/// make it longer), the name and the author.
inline constexpr std::size_t kMaxLevelUploadBytes = 32 * 1024;
/// Shared levels an account may hold at once; deleting one makes room.
inline constexpr int kMaxLevelsPerAccount = 50;
/// Shared levels on one page, at most (and unless a smaller limit is asked for).
inline constexpr int kLevelsPerPage = 50;
/// The largest answer a page of shared levels makes, in bytes (before compression): a page ends
/// early, with a cursor for the rest, rather than pass it. Well within what a client takes.
inline constexpr std::size_t kMaxLevelPageBytes = 128 * 1024;
/// The longest cursor of a page of shared levels, in characters.
inline constexpr std::size_t kMaxCursorLength = 64;

}  // namespace brickfall::protocol
