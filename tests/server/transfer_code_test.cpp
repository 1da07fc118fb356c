/*
 * Checks the codes, tokens and ids that the server hands out, and which typed spellings of a
 * transfer code are accepted. The generated values are random, so they are matched against
 * patterns and each other, while canonicalising and hashing are also checked on fixed text.
 */
#include "server/transfer_code.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "server/secrets.hpp"

namespace brickfall::server {
namespace {

TEST(TransferCodeTest, NewCodesAreSixteenCrockfordCharactersInFourGroups) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    std::string code = NewTransferCode();
    ASSERT_TRUE(
        std::regex_match(code, std::regex("([0-9A-HJKMNP-TV-Z]{4}-){3}[0-9A-HJKMNP-TV-Z]{4}")))
        << code;
    // The offsets step over the hyphens at 4, 9 and 14, so ABCD-EFGH-JKMN-PQRS becomes
    // ABCDEFGHJKMNPQRS.
    EXPECT_EQ(CanonicalTransferCode(code),
              code.substr(0, 4) + code.substr(5, 4) + code.substr(10, 4) + code.substr(15, 4));
    seen.insert(code);
  }
  EXPECT_EQ(seen.size(), 200u);
}

TEST(TransferCodeTest, TypedCodesReadAsCrockfordDoes) {
  const std::pair<const char*, const char*> cases[] = {
      {"ABCD-EFGH-JKMN-PQRS", "ABCDEFGHJKMNPQRS"},
      {"abcd efgh jkmn pqrs", "ABCDEFGHJKMNPQRS"},
      {"ABCDEFGHJKMNPQRS", "ABCDEFGHJKMNPQRS"},
      {"o0iI-lL00-1111-2345", "0011110011112345"},  // O reads as 0, I and L as 1
  };
  for (const auto& [typed, canonical] : cases) EXPECT_EQ(CanonicalTransferCode(typed), canonical);
  // In turn: nothing, 15 characters, 17 characters, a U (which the alphabet lacks), underscores
  // for hyphens, and a two-byte UTF-8 letter in the last place.
  for (const char* bad : {"", "ABCD-EFGH-JKMN-PQR", "ABCD-EFGH-JKMN-PQRST", "ABCD-EFGH-JKMN-PQRU",
                          "ABCD_EFGH_JKMN_PQRS", "ABCD-EFGH-JKMN-PQR\xc3\xa9"}) {
    EXPECT_FALSE(CanonicalTransferCode(bad)) << bad;
  }
}

TEST(SecretsTest, TokensAreLongRandomAndHashedWithSha256) {
  std::string a = NewDeviceToken(), b = NewDeviceToken();
  EXPECT_TRUE(LooksLikeDeviceToken(a));
  EXPECT_NE(a, b);
  EXPECT_FALSE(LooksLikeDeviceToken(a.substr(1)));
  // The = brings the length back to that of a real token, so a length check alone would let this
  // through.
  EXPECT_FALSE(LooksLikeDeviceToken(a.substr(1) + "="));
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_TRUE(ConstantTimeEquals(Sha256Hex(a), Sha256Hex(a)));
  EXPECT_FALSE(ConstantTimeEquals(Sha256Hex(a), Sha256Hex(b)));
  // The 4 that opens the third group and the 8, 9, a or b that opens the fourth mark a random
  // (version 4) UUID.
  EXPECT_TRUE(std::regex_match(NewAccountId(),
                               std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-"
                                          "[0-9a-f]{12}")));
}

}  // namespace
}  // namespace brickfall::server
