#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The forms of the API's names and secrets. The server makes them; both sides refuse anything
/// else before it is stored, sent or looked up.
namespace brickfall::protocol {

/// Characters of a device token: 256 random bits as unpadded base64url.
inline constexpr std::size_t kDeviceTokenLength = 43;
/// Characters of an account id: a version 4 UUID, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
inline constexpr std::size_t kAccountIdLength = 36;
/// Characters of a transfer code without its dashes: 80 bits of Crockford's base32.
inline constexpr std::size_t kTransferCodeCharacters = 16;
/// Longest slot name.
inline constexpr std::size_t kMaxSlotName = 32;
/// Characters of a shared level's share code without its dash: 40 bits of Crockford's base32.
inline constexpr std::size_t kShareCodeCharacters = 8;
/// Longest name of a shared level, and of the author's name shown with it, in characters.
inline constexpr std::size_t kMaxLevelName = 32;
inline constexpr std::size_t kMaxAuthorName = 24;

/// Whether `text` has the form of a device token (43 of A-Z, a-z, 0-9, "-" and "_").
bool LooksLikeDeviceToken(std::string_view text);

/// Whether `text` has the form of an account id: a version 4 UUID in lower-case hex.
bool LooksLikeAccountId(std::string_view text);

/// Whether `name` is a slot name: 1 to 32 of a-z, 0-9 and "-".
bool ValidSlotName(std::string_view name);

/// The 16 characters of a transfer code as a player may type it: any case, with or without the
/// dashes or spaces, and with the letters Crockford's base32 reads as digits (O as 0, I and L as
/// 1). None when it is not a code.
std::optional<std::string> CanonicalTransferCode(std::string_view typed);

/// A canonical code as the server shows it, in four groups: "XXXX-XXXX-XXXX-XXXX".
std::string GroupedTransferCode(std::string_view canonical);

/// Whether `text` is a transfer code as the server shows it (GroupedTransferCode's form).
bool LooksLikeTransferCode(std::string_view text);

/// The 8 characters of a share code as a player may type it, read as a transfer code is: any
/// case, with or without the dash or spaces, O as 0, I and L as 1. None when it is not one.
std::optional<std::string> CanonicalShareCode(std::string_view typed);

/// A canonical share code as the server shows it, in two groups: "XXXX-XXXX".
std::string GroupedShareCode(std::string_view canonical);

/// Whether `text` is a share code as the server shows it (GroupedShareCode's form).
bool LooksLikeShareCode(std::string_view text);

/// Whether `name` may name a shared level: 1 to kMaxLevelName printable ASCII characters
/// (what the game's text fields take), neither starting nor ending with a space.
bool ValidLevelName(std::string_view name);

/// Whether `name` may be shown as a shared level's author: as ValidLevelName, at most
/// kMaxAuthorName characters.
bool ValidAuthorName(std::string_view name);

}  // namespace brickfall::protocol
