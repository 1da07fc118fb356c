/*
 * Checks the rules for codes, names, tokens, account ids and slot names. Codes have two kinds of
 * test: the Canonical functions forgive how a person types and return a bare code or nothing,
 * while the LooksLike functions accept only the exact displayed form. The remaining validators
 * give a plain yes or no, and their tables place accepted and refused inputs close to each limit.
 */
#include "protocol/identifiers.hpp"

#include <gtest/gtest.h>

#include <string>

namespace brickfall::protocol {
namespace {

TEST(TransferCode, TypedCodesReadAsCrockfordDoes) {
  // Hyphens and spaces are dropped and letters raised before comparison. In the last row "o0iI"
  // becomes 0011 and "lL00" becomes 1100, followed by 1111 and 2345.
  const std::pair<const char*, const char*> cases[] = {
      {"ABCD-EFGH-JKMN-PQRS", "ABCDEFGHJKMNPQRS"},
      {"abcd efgh jkmn pqrs", "ABCDEFGHJKMNPQRS"},
      {"ABCDEFGHJKMNPQRS", "ABCDEFGHJKMNPQRS"},
      {"o0iI-lL00-1111-2345", "0011110011112345"},  // O reads as 0, I and L as 1
  };
  for (const auto& [typed, canonical] : cases) EXPECT_EQ(CanonicalTransferCode(typed), canonical);
  // In turn: empty, 15 characters, 17 characters, the letter U that Crockford's alphabet leaves
  // out, a wrong separator and a non-ASCII letter.
  for (const char* bad : {"", "ABCD-EFGH-JKMN-PQR", "ABCD-EFGH-JKMN-PQRST", "ABCD-EFGH-JKMN-PQRU",
                          "ABCD_EFGH_JKMN_PQRS", "ABCD-EFGH-JKMN-PQR\xc3\xa9"}) {
    EXPECT_FALSE(CanonicalTransferCode(bad)) << bad;
  }
  EXPECT_EQ(GroupedTransferCode("ABCDEFGHJKMNPQRS"), "ABCD-EFGH-JKMN-PQRS");
  EXPECT_TRUE(LooksLikeTransferCode("ABCD-EFGH-JKMN-PQRS"));
  EXPECT_FALSE(LooksLikeTransferCode("abcd-efgh-jkmn-pqrs"));  // as typed, not as shown
  // The whole text has to match. Accepting a valid beginning would let a line break and what
  // follows it through.
  EXPECT_FALSE(LooksLikeTransferCode("ABCD-EFGH-JKMN-PQRS\r\nX: 1"));
}

TEST(ShareCode, TypedCodesReadAsTransferCodesDo) {
  const std::pair<const char*, const char*> cases[] = {
      {"ABCD-EFGH", "ABCDEFGH"},
      {"abcd efgh", "ABCDEFGH"},
      {"abcdefgh", "ABCDEFGH"},
      {" o0iI-lL01 ", "00111101"},
  };
  for (const auto& [typed, canonical] : cases) EXPECT_EQ(CanonicalShareCode(typed), canonical);
  // A transfer code is not a share code, nor the other way round.
  for (const char* bad : {"", "ABCD-EFG", "ABCD-EFGHJ", "ABCD-EFGU", "ABCD_EFGH",
                          "ABCD-EFGH-JKMN-PQRS", "ABCD-EFG\xc3\xa9"}) {
    EXPECT_FALSE(CanonicalShareCode(bad)) << bad;
  }
  // Both kinds share one alphabet, so the length, 8 against 16 characters, is what tells them
  // apart.
  EXPECT_FALSE(CanonicalTransferCode("ABCD-EFGH"));
  EXPECT_EQ(GroupedShareCode("ABCDEFGH"), "ABCD-EFGH");
  EXPECT_TRUE(LooksLikeShareCode("ABCD-EFGH"));
  for (const char* shown : {"abcd-efgh", "ABCDEFGH", "ABCD-EFGH\r\n", "ABCD-EFGH/like"}) {
    EXPECT_FALSE(LooksLikeShareCode(shown)) << shown;
  }
}

TEST(Identifiers, LevelAndAuthorNames) {
  // Level names may have up to 32 characters and author names up to 24, hence the rows at 24, 25,
  // 32 and 33. The last row gives its length explicitly, because a plain literal would end at the
  // zero byte and leave the valid name "nul".
  const struct {
    std::string name;
    bool level, author;
  } cases[] = {
      {"Heart", true, true},
      {"A level: with {punctuation}!", true, false},
      {std::string(24, 'a'), true, true},
      {std::string(25, 'a'), true, false},
      {std::string(32, 'a'), true, false},
      {std::string(33, 'a'), false, false},
      {"", false, false},
      {" leading", false, false},
      {"trailing ", false, false},
      {"two  spaces inside", true, true},
      {"tab\there", false, false},
      {"new\nline", false, false},
      {"caf\xc3\xa9", false, false},
      {std::string("nul\0", 4), false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ValidLevelName(c.name), c.level) << c.name;
    EXPECT_EQ(ValidAuthorName(c.name), c.author) << c.name;
  }
}

TEST(Identifiers, OnlyTheServersFormsPass) {
  const std::string token(43, 'A');
  // A token has 43 characters. The rows ending in "=" and in a line break keep that length, so
  // only the check of the characters can refuse them. The account id with misplaced hyphens
  // likewise keeps the right length of 36.
  const struct {
    std::string text;
    bool token, account;
  } cases[] = {
      {token, true, false},
      {"abcDEF0123456789-_abcDEF0123456789-_abcdefg", true, false},
      {token.substr(1), false, false},
      {token + "A", false, false},
      {token.substr(1) + "=", false, false},
      {token.substr(2) + "\r\n", false, false},
      {"0f8e2b1c-3d4a-4b5c-9d6e-7f8091a2b3c4", false, true},
      {"0F8E2B1C-3D4A-4B5C-9D6E-7F8091A2B3C4", false, false},  // upper case
      {"0f8e2b1c-3d4a-1b5c-9d6e-7f8091a2b3c4", false, false},  // not version 4
      {"0f8e2b1c-3d4a-4b5c-cd6e-7f8091a2b3c4", false, false},  // not the RFC variant
      {"0f8e2b1c3d4a-4b5c-9d6e-7f8091a2b3c4-", false, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LooksLikeDeviceToken(c.text), c.token) << c.text;
    EXPECT_EQ(LooksLikeAccountId(c.text), c.account) << c.text;
  }
}

TEST(Identifiers, SlotNames) {
  // The longest good name has 32 characters, and the long one below has 33. Slashes and dots are
  // refused too.
  for (const char* good :
       {"qelsavegame", "a", "second-slot-2", "abcdefghijklmnopqrstuvwxyz012345"}) {
    EXPECT_TRUE(ValidSlotName(good)) << good;
  }
  for (const char* bad : {"", "Upper", "a/b", "..", "abcdefghijklmnopqrstuvwxyz0123456", "a b"}) {
    EXPECT_FALSE(ValidSlotName(bad)) << bad;
  }
}

}  // namespace
}  // namespace brickfall::protocol
