/*
 * Checks the form and the variety of generated transfer codes, device tokens and account ids, and
 * that the protocol's own checks accept what the generators produce. It also pins the SHA-256 text
 * form and the comparison used on hashes.
 */
#include "server/transfer_code.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "protocol/identifiers.hpp"
#include "server/secrets.hpp"

namespace brickfall::server {
namespace {

TEST(TransferCodeTest, NewCodesAreSixteenCrockfordCharactersInFourGroups) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    std::string code = NewTransferCode();
    // The character ranges leave out I, L, O and U, as Crockford's base 32 does.
    ASSERT_TRUE(
        std::regex_match(code, std::regex("([0-9A-HJKMNP-TV-Z]{4}-){3}[0-9A-HJKMNP-TV-Z]{4}")))
        << code;
    EXPECT_TRUE(protocol::LooksLikeTransferCode(code)) << code;
    // A code has 19 characters, with dashes at 4, 9 and 14, so the groups start at 0, 5, 10 and
    // 15. The canonical form is the 16 characters without dashes.
    EXPECT_EQ(protocol::CanonicalTransferCode(code),
              code.substr(0, 4) + code.substr(5, 4) + code.substr(10, 4) + code.substr(15, 4));
    seen.insert(code);
  }
  EXPECT_EQ(seen.size(), 200u);
}

TEST(SecretsTest, TokensAreLongRandomAndHashedWithSha256) {
  std::string a = NewDeviceToken(), b = NewDeviceToken();
  EXPECT_TRUE(protocol::LooksLikeDeviceToken(a));
  EXPECT_NE(a, b);
  // The first cut is one character short. The second has the right length again but ends in a
  // character that a token may not hold.
  EXPECT_FALSE(protocol::LooksLikeDeviceToken(a.substr(1)));
  EXPECT_FALSE(protocol::LooksLikeDeviceToken(a.substr(1) + "="));
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_TRUE(ConstantTimeEquals(Sha256Hex(a), Sha256Hex(a)));
  EXPECT_FALSE(ConstantTimeEquals(Sha256Hex(a), Sha256Hex(b)));
  std::string account = NewAccountId();
  // This is the form of a random UUID: the third group starts with the version digit 4, the fourth
  // with 8, 9, a or b.
  EXPECT_TRUE(std::regex_match(account, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-"
                                                   "[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
  EXPECT_TRUE(protocol::LooksLikeAccountId(account)) << account;
}

}  // namespace
}  // namespace brickfall::server
