// Rate limits and CORS of brickfall-cloud. They live in each process, whatever the store, so
// they are tried on SQLite only.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/support/cloud_fixture.hpp"

namespace testing_support {
namespace {

// The tests upload nothing to this slot, so an authorised read that passes the limits gets 404.
constexpr const char* kSlot = "/v1/slots/qelsavegame";

class CloudLimitsTest : public CloudTest {
 protected:
  std::vector<std::string> ServerOptions() const override {
    return {"--limit-address", "12",
            "--limit-account", "4",
            "--limit-sign-in", "3",
            "--limit-share",   "2",
            "--allow-origin",  "https://play.example"};
  }
};

// Passes for a 429 whose Retry-After is 1 to 60 seconds and whose JSON body has an error entry.
// The header is asserted before it is parsed because stoi throws on an empty string.
void ExpectTooMany(const httplib::Result& result, const std::string& what) {
  ASSERT_TRUE(result) << what;
  EXPECT_EQ(result->status, 429) << what << ": " << result->body;
  ASSERT_TRUE(result->has_header("Retry-After")) << what;
  int wait = std::stoi(result->get_header_value("Retry-After"));
  EXPECT_GE(wait, 1) << what;
  EXPECT_LE(wait, 60) << what;
  EXPECT_TRUE(nlohmann::json::parse(result->body).contains("error")) << what;
}

// Opening an account and signing in with a code draw on one allowance of 3: CreateAccount, SignIn
// and CreateAccount use it up, so both kinds are then refused.
TEST_P(CloudLimitsTest, SignInsPerAddressAreLimited) {
  Account account = CreateAccount();
  SignIn(account.code, 0);
  CreateAccount();
  ExpectTooMany(Http().Post("/v1/accounts"), "a fourth sign-in");
  nlohmann::json code = {{"code", account.code}};
  ExpectTooMany(Http().Post("/v1/sessions", code.dump(), "application/json"), "a code");
  EXPECT_EQ(Http().Get(kSlot, Bearer(account.token))->status, 404);  // other requests go on
}

// The test sends nine requests, two of them new accounts, which stays under 12 per address and 3
// sign-ins, so a 429 here comes from the account limit of 4. Reads and uploads share that limit.
TEST_P(CloudLimitsTest, RequestsPerAccountAreLimited) {
  Account busy = CreateAccount(), calm = CreateAccount();
  for (int i = 0; i < 4; ++i) ASSERT_EQ(Http().Get(kSlot, Bearer(busy.token))->status, 404);
  ExpectTooMany(Http().Get(kSlot, Bearer(busy.token)), "a fifth read");
  ExpectTooMany(Http().Put(kSlot, Bearer(busy.token), Document(1), "application/json"),
                "an upload");
  EXPECT_EQ(Http().Get(kSlot, Bearer(calm.token))->status, 404);
}

TEST_P(CloudLimitsTest, SharesPerAccountAreLimited) {
  Account account = CreateAccount();
  for (int i = 0; i < 3; ++i) {
    nlohmann::json level = {
        {"name", "Heart"},
        {"author", "Ann"},
        {"picture", "# " + std::to_string(i) + "\nlegend:\n  r = brickRed\ngrid:\n  r\n"}};
    auto result =
        Http().Post("/v1/levels", Bearer(account.token), level.dump(), "application/json");
    if (i < 2) {
      ASSERT_TRUE(result);
      EXPECT_EQ(result->status, 201) << result->body;
    } else {
      ExpectTooMany(result, "a third share");
    }
  }
  EXPECT_EQ(Http().Get("/v1/levels")->status, 200);  // reading goes on
}

TEST_P(CloudLimitsTest, RequestsPerAddressAreLimited) {
  for (int i = 0; i < 12; ++i) ASSERT_EQ(Http().Get("/v1/health")->status, 200) << i;
  ExpectTooMany(Http().Get("/v1/health"), "the thirteenth request");
  // The limit comes before anything else is looked at, a body where none belongs included.
  ExpectTooMany(Http().Get("/v1/health", {{"Content-Length", "2"}}), "a GET with a body");
  ExpectTooMany(Http().Put("/v1/health", "{}", "application/json"), "a wrong method");
  ExpectTooMany(Http().Get("/v2/nothing"), "a path outside the API");
}

TEST_P(CloudLimitsTest, AllowedOriginsGetCorsHeaders) {
  httplib::Headers preflight = {{"Origin", "https://play.example"},
                                {"Access-Control-Request-Method", "PUT"},
                                {"Access-Control-Request-Headers", "authorization, if-match"}};
  auto allowed = Http().Options(kSlot, preflight);
  ASSERT_TRUE(allowed);
  EXPECT_EQ(allowed->status, 204);
  EXPECT_EQ(allowed->get_header_value("Access-Control-Allow-Origin"), "https://play.example");
  EXPECT_NE(allowed->get_header_value("Access-Control-Allow-Methods").find("PUT"),
            std::string::npos);
  EXPECT_NE(allowed->get_header_value("Access-Control-Allow-Headers").find("If-Match"),
            std::string::npos);

  auto read = Http().Get("/v1/health", {{"Origin", "https://play.example"}});
  ASSERT_TRUE(read);
  EXPECT_EQ(read->get_header_value("Access-Control-Allow-Origin"), "https://play.example");
  // A browser lets a script from another origin read X-Conflict only if it is listed here.
  EXPECT_NE(read->get_header_value("Access-Control-Expose-Headers").find("X-Conflict"),
            std::string::npos);

  // Headers is a multimap and has no operator[], so the one Origin entry is changed through its
  // iterator.
  preflight.find("Origin")->second = "https://elsewhere.example";
  auto refused = Http().Options(kSlot, preflight);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 403);
  EXPECT_FALSE(refused->has_header("Access-Control-Allow-Origin"));
  auto other = Http().Get("/v1/health", {{"Origin", "https://elsewhere.example"}});
  ASSERT_TRUE(other);
  EXPECT_FALSE(other->has_header("Access-Control-Allow-Origin"));
}

// On SQLite the fixture starts a single process, so all requests of a test meet the same counts.
INSTANTIATE_TEST_SUITE_P(Stores, CloudLimitsTest, testing::Values(Backend::Sqlite), BackendName);

}  // namespace
}  // namespace testing_support
