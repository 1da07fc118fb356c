// The API of brickfall-cloud, endpoint by endpoint, against real server processes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

#include "server/support/cloud_fixture.hpp"

namespace testing_support {
namespace {

using nlohmann::json;

// The slot that Upload and Read use unless a test passes another path. Its lower-case name
// matters: the same name with a capital Q is among the refused ones in
// SlotNamesOutsideTheRuleAre400.
constexpr const char* kSlot = "/v1/slots/qelsavegame";

// Parsing is told not to throw, so a body that is not JSON gives "", the same as an object without
// an "error" member. A request without an answer gives a text that is not empty, so a test has to
// assert the result itself before it takes a non-empty error as the server's.
std::string ErrorOf(const httplib::Result& result) {
  if (!result) return "(no answer)";
  json body = json::parse(result->body, nullptr, false);
  return body.is_object() && body.contains("error") ? body["error"].get<std::string>() : "";
}

// Adds slot requests to the cloud fixture. The `device` argument picks the client that sends the
// request and the token says on whose behalf, so a test can play two devices of one account or two
// separate accounts.
class CloudApiTest : public CloudTest {
 protected:
  /// Uploads `document` to the slot with If-Match `ifMatch` when given; "none-match:*" sends
  /// "If-None-Match: *" instead.
  httplib::Result Upload(int device, const std::string& token, const std::string& document,
                         const std::string& ifMatch = "", const std::string& path = kSlot) {
    // At most one condition is sent. `ifMatch` goes out exactly as given, so an ETag must still
    // carry its quotes; the empty default sends no condition at all.
    httplib::Headers headers = Bearer(token);
    if (ifMatch == "none-match:*") {
      headers.emplace("If-None-Match", "*");
    } else if (!ifMatch.empty()) {
      headers.emplace("If-Match", ifMatch);
    }
    return Http(device).Put(path.c_str(), headers, document, "application/json");
  }

  httplib::Result Read(int device, const std::string& token, const std::string& path = kSlot) {
    return Http(device).Get(path.c_str(), Bearer(token));
  }
};

TEST_P(CloudApiTest, HealthAndReadinessAnswerOk) {
  auto result = Http().Get("/v1/health");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  // The parsed bodies are compared, so spacing does not matter, but a further member in the answer
  // would fail the test.
  EXPECT_EQ(json::parse(result->body), json({{"ok", true}}));
  auto ready = Http().Get("/v1/ready");
  ASSERT_TRUE(ready);
  EXPECT_EQ(ready->status, 200);
  EXPECT_EQ(json::parse(ready->body), json({{"ready", true}}));
}

// A second start on a store that is already migrated says nothing but that it listens.
TEST_P(CloudApiTest, StartsQuietlyOnAMigratedStore) {
  StartServers();
  for (int i = 0; i < ServerCount(); ++i) {
    // Only the word NOTICE is searched for, so other lines on the error output do not fail the
    // test; the whole output is shown when it does.
    EXPECT_EQ(Server(i).Stderr().find("NOTICE"), std::string::npos) << Server(i).Stderr();
  }
}

TEST_P(CloudApiTest, NewAccountHasAnIdATokenAndATransferCode) {
  Account first = CreateAccount();
  Account second = CreateAccount(1);
  // Four groups of four from an alphabet of 32 characters: ten digits and the letters without I,
  // L, O and U. At 5 bits each, the 16 characters carry 80 bits.
  EXPECT_TRUE(
      std::regex_match(first.code, std::regex("([0-9A-HJKMNP-TV-Z]{4}-){3}[0-9A-HJKMNP-TV-Z]{4}")))
      << first.code;
  // With 6 bits to a character, 42 characters hold only 252 bits and 43 hold 258, so 43 is the
  // least that can carry 256.
  EXPECT_GE(first.token.size(), 43u);  // 256 bits
  EXPECT_FALSE(first.id.empty());
  EXPECT_NE(first.id, second.id);
  EXPECT_NE(first.token, second.token);
  EXPECT_NE(first.code, second.code);
}

TEST_P(CloudApiTest, SlotIsWrittenReadAndDeleted) {
  Account account = CreateAccount();
  // An empty slot is told apart from a refused token: the account is valid, so the answer is 404
  // and not 401.
  auto never = Read(0, account.token);
  ASSERT_TRUE(never);
  EXPECT_EQ(never->status, 404);
  EXPECT_FALSE(ErrorOf(never).empty());

  const std::string document = Document(3725, 4);
  auto written = Upload(0, account.token, document);
  ASSERT_TRUE(written);
  ASSERT_EQ(written->status, 200) << written->body;
  const std::string etag = written->get_header_value("ETag");
  // The ETag is a number inside quotes, and the quotes are part of the value. It is kept whole, so
  // it can be sent back as it is.
  EXPECT_TRUE(std::regex_match(etag, std::regex("\"[0-9]+\""))) << etag;
  EXPECT_EQ(written->get_header_value("X-Seconds-Played"), "3725");
  // Asks for the header's presence, because get_header_value would give "" both for a missing
  // header and for an empty one.
  EXPECT_FALSE(written->has_header("X-Conflict"));

  auto read = Read(0, account.token);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->status, 200);
  // Compared as text, not as parsed JSON: the slot has to give back the very bytes that were
  // uploaded.
  EXPECT_EQ(read->body, document);
  EXPECT_EQ(read->get_header_value("ETag"), etag);
  EXPECT_EQ(read->get_header_value("X-Seconds-Played"), "3725");

  // The request is put together by hand because Read takes no further headers. With the current
  // ETag in If-None-Match the answer is 304, which spares the client a download it already has.
  httplib::Headers unchanged = Bearer(account.token);
  unchanged.emplace("If-None-Match", etag);
  auto cached = Http().Get(kSlot, unchanged);
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->status, 304);

  for (int round = 0; round < 2; ++round) {  // the second delete finds nothing: still 204
    auto deleted = Http().Delete(kSlot, Bearer(account.token));
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->status, 204);
  }
  auto gone = Read(0, account.token);
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->status, 404);
}

TEST_P(CloudApiTest, AccountsSeeOnlyTheirOwnSlots) {
  Account owner = CreateAccount(), other = CreateAccount(1);
  ASSERT_EQ(Upload(0, owner.token, Document(10))->status, 200);
  EXPECT_EQ(Read(1, other.token)->status, 404);
  // The delete answers 204 although the other account has no such slot, so the status proves
  // nothing here. The owner's read on the next line shows that the document is still there.
  EXPECT_EQ(Http(1).Delete(kSlot, Bearer(other.token))->status, 204);
  EXPECT_EQ(Read(0, owner.token)->status, 200);
}

TEST_P(CloudApiTest, RequestsWithoutAValidDeviceTokenAre401) {
  Account account = CreateAccount();
  // As long as the shortest token the server may give out, so it is refused for being unknown and
  // not for its length.
  const std::string unknown(43, 'A');
  // From no header at all, through a missing token and a wrong scheme, to tokens that are near
  // misses: the first character cut off, or one added at the end.
  const std::vector<httplib::Headers> credentials = {
      {},
      {{"Authorization", "Bearer"}},
      {{"Authorization", "Basic " + account.token}},
      {{"Authorization", "Bearer " + unknown}},
      {{"Authorization", "Bearer " + account.token.substr(1)}},
      {{"Authorization", "Bearer " + account.token + "x"}},
  };
  for (const auto& headers : credentials) {
    std::string shown = headers.empty() ? "(none)" : headers.begin()->second;
    std::vector<std::pair<std::string, httplib::Result>> results;
    results.emplace_back("GET", Http().Get(kSlot, headers));
    results.emplace_back("PUT", Http().Put(kSlot, headers, Document(1), "application/json"));
    results.emplace_back("DELETE", Http().Delete(kSlot, headers));
    results.emplace_back("sign-out", Http().Delete("/v1/sessions/current", headers));
    // Taken by reference because an httplib result can be moved but not copied.
    for (auto& [what, result] : results) {
      ASSERT_TRUE(result) << what;
      EXPECT_EQ(result->status, 401) << what << " with " << shown;
      EXPECT_FALSE(ErrorOf(result).empty()) << what;
    }
  }
  EXPECT_EQ(Read(0, account.token)->status, 404);  // nothing was written
}

TEST_P(CloudApiTest, UploadsThatAreNotCloudDocumentsAreRefusedAndTheSlotKept) {
  Account account = CreateAccount();
  // Stored first so that there is something to lose: after each refused upload the slot is read
  // again and must still hold this text.
  const std::string kept = Document(50);
  ASSERT_EQ(Upload(0, account.token, kept)->status, 200);

  std::string padded = Document(60);
  // The spaces go in just before the last character, so the closing brace stays last and the JSON
  // stays valid. A document of 1,000 bytes would get 261,144 of them, 262,144 bytes in total.
  padded.insert(padded.size() - 1, 256 * 1024 - padded.size(), ' ');  // exactly 256 KiB
  struct Case {
    const char* what;
    std::string body;
    int status;
    /// The server answers before it has read the body and then ends the connection; a client
    /// still sending may see the connection reset before it reads the answer.
    bool mayReset = false;
  };
  // The size limit is tested on both sides: `padded` with one more space is 262,145 bytes and gets
  // 413, while `padded` itself is accepted at the end of the test.
  const Case cases[] = {
      {"empty", "", 400},
      {"not JSON", "{\"hearts\": 3", 400},
      {"not an object", "[1, 2, 3]", 400},
      {"wrong member type", R"({"hearts":"many"})", 400},
      {"out of range", R"({"levels":[{"id":"a001","stars":9}]})", 400},
      {"not ASCII", "{\"saveDate\":\"3/7/2024\xc3\xa9\"}", 400},
      // Documents the game could not read back: no levels, or levels that are not its own.
      {"no members", "{}", 400},
      {"no levels", R"({"secondsPlayed":5,"levels":[]})", 400},
      {"an unknown level", R"({"levels":[{"id":"a001"},{"id":"z999"}]})", 400},
      {"a level past its pack", R"({"levels":[{"id":"e021"}]})", 400},
      {"a level twice", R"({"levels":[{"id":"a001"},{"id":"a002"},{"id":"a001"}]})", 400},
      {"one byte over 256 KiB", padded + " ", 413},
      {"far over", std::string(2 * 1024 * 1024, ' '), 413, true},
  };
  for (const Case& c : cases) {
    auto result = Upload(0, account.token, c.body);
    // A missing answer is let pass only for a case marked mayReset. If an answer does arrive, it
    // is checked like the others, and the slot is read again either way.
    if (result || !c.mayReset) {
      ASSERT_TRUE(result) << c.what;
      EXPECT_EQ(result->status, c.status) << c.what << ": " << result->body;
      EXPECT_FALSE(ErrorOf(result).empty()) << c.what;
    }
    auto read = Read(0, account.token);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->body, kept) << "after " << c.what;
  }
  // This comes after the loop because it succeeds and replaces the document that the loop compares
  // with.
  auto full = Upload(0, account.token, padded);
  ASSERT_TRUE(full);
  EXPECT_EQ(full->status, 200) << full->body;
}

TEST_P(CloudApiTest, SlotNamesOutsideTheRuleAre400) {
  Account account = CreateAccount();
  const std::string longest(32, 'z');
  // An empty name, a capital, an underscore, a dot, a percent-encoded letter outside ASCII and a
  // percent-encoded slash. With the 33-character name added below, each is tried for reading,
  // writing and deleting.
  const char* invalid[] = {"/v1/slots/",    "/v1/slots/Qelsavegame", "/v1/slots/a_b",
                           "/v1/slots/a.b", "/v1/slots/%C3%A9",      "/v1/slots/a%2Fb"};
  std::vector<std::string> paths(std::begin(invalid), std::end(invalid));
  paths.push_back("/v1/slots/" + longest + "z");
  for (const std::string& path : paths) {
    EXPECT_EQ(Read(0, account.token, path)->status, 400) << path;
    EXPECT_EQ(Upload(0, account.token, Document(1), "", path)->status, 400) << path;
    EXPECT_EQ(Http().Delete(path.c_str(), Bearer(account.token))->status, 400) << path;
  }
  // A 404 here means that the name is accepted and the slot is merely empty; a bad name would give
  // 400. So 32 characters are allowed and 33 are not, and "save-2" shows that digits and a dash
  // are fine.
  EXPECT_EQ(Read(0, account.token, "/v1/slots/" + longest)->status, 404);
  EXPECT_EQ(Upload(0, account.token, Document(1), "", "/v1/slots/" + longest)->status, 200);
  EXPECT_EQ(Read(0, account.token, "/v1/slots/save-2")->status, 404);
}

TEST_P(CloudApiTest, AnAccountHoldsAtMostEightSlots) {
  Account account = CreateAccount();
  // Fills s0 to s7. The ninth name is then refused with 409, while writing s3 again still works
  // because it needs no new slot. Deleting s0 makes room, and the same s8 is accepted.
  for (int i = 0; i < 8; ++i) {
    ASSERT_EQ(Upload(0, account.token, Document(i), "", "/v1/slots/s" + std::to_string(i))->status,
              200);
  }
  auto ninth = Upload(0, account.token, Document(9), "", "/v1/slots/s8");
  ASSERT_TRUE(ninth);
  EXPECT_EQ(ninth->status, 409);
  EXPECT_FALSE(ErrorOf(ninth).empty());
  EXPECT_EQ(Upload(0, account.token, Document(10), "", "/v1/slots/s3")->status, 200);
  ASSERT_EQ(Http().Delete("/v1/slots/s0", Bearer(account.token))->status, 204);
  EXPECT_EQ(Upload(0, account.token, Document(9), "", "/v1/slots/s8")->status, 200);
}

// The conflict rule, longest play time: an upload whose If-Match is stale is kept only when it
// played longer than what the slot holds.
TEST_P(CloudApiTest, ConflictsKeepTheLongestPlayTime) {
  struct Case {
    const char* what;
    int stored;           // seconds played of the stored document; -1: deleted before
    const char* ifMatch;  // "fresh", "stale", "none", "*", "none-match:*"
    int uploaded;
    const char* conflict;  // expected X-Conflict, "" for none
  };
  // Equal play time counts as not longer, so 500 against 500 keeps what is stored. When the slot
  // was deleted there is nothing to compare with: a stale tag or "*" keeps the upload but still
  // reports the conflict, whereas "If-None-Match: *" finds the empty slot it expects and reports
  // none.
  const Case cases[] = {
      {"fresh If-Match, even with less play", 500, "fresh", 100, ""},
      {"no If-Match writes", 500, "none", 100, ""},
      {"stale, upload played longer", 500, "stale", 900, "kept-upload"},
      {"stale, upload played less", 500, "stale", 100, "kept-stored"},
      {"stale, equal play time", 500, "stale", 500, "kept-stored"},
      {"slot deleted in between", -1, "stale", 100, "kept-upload"},
      {"* matches a stored slot", 500, "*", 100, ""},
      {"* on a deleted slot", -1, "*", 100, "kept-upload"},
      {"If-None-Match: *, slot written since, upload played longer", 500, "none-match:*", 900,
       "kept-upload"},
      {"If-None-Match: *, slot written since, upload played less", 500, "none-match:*", 100,
       "kept-stored"},
      {"If-None-Match: *, slot still empty", -1, "none-match:*", 100, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own account, so no version or document carries over from the case before.
    Account account = CreateAccount();
    std::string device2 = SignIn(account.code, 1);
    // Device 1 reads version v; device 2 then writes (or deletes) the slot.
    auto first = Upload(0, account.token, Document(1));
    ASSERT_EQ(first->status, 200);
    const std::string seen = first->get_header_value("ETag");
    // The two rivals are made with different second arguments, 2 here and 3 for the upload, since
    // at 500 against 500 the play time alone could not tell which one was kept. In the deleted
    // cases this document is not uploaded.
    const std::string stored = Document(c.stored < 0 ? 0 : c.stored, 2);
    std::string fresh = seen;
    if (c.stored >= 0) {
      // Device 2 sends the version just seen, so its write meets no conflict even when it played
      // less. It gives the slot a new ETag, and that is what turns `seen` into a stale one.
      auto other = Upload(1, device2, stored, seen);
      ASSERT_EQ(other->status, 200);
      fresh = other->get_header_value("ETag");
    } else {
      ASSERT_EQ(Http(1).Delete(kSlot, Bearer(device2))->status, 204);
    }
    // Turns the word of the case into what Upload expects: the current tag, the outdated one or,
    // for "none", an empty string that sends no header. "*" and "none-match:*" pass through
    // unchanged.
    std::string ifMatch = std::string(c.ifMatch) == "fresh"   ? fresh
                          : std::string(c.ifMatch) == "stale" ? seen
                          : std::string(c.ifMatch) == "none"  ? ""
                                                              : c.ifMatch;
    const std::string upload = Document(c.uploaded, 3);
    auto result = Upload(0, account.token, upload, ifMatch);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 200) << result->body;
    // A missing header reads as "", so the empty string in a case stands for an answer without
    // X-Conflict.
    EXPECT_EQ(result->get_header_value("X-Conflict"), c.conflict);

    const bool keptStored = std::string(c.conflict) == "kept-stored";
    const std::string& kept = keptStored ? stored : upload;
    // The answer describes what the slot holds now, not what was sent: a stale upload of 100
    // seconds against 500 stored gets "500".
    EXPECT_EQ(result->get_header_value("X-Seconds-Played"),
              std::to_string(keptStored ? c.stored : c.uploaded));
    if (keptStored) {
      // Keeping the stored document is no write, so its ETag stays as it was. A kept upload must
      // change the ETag, as the other branch checks.
      EXPECT_EQ(result->get_header_value("ETag"), fresh);
      EXPECT_EQ(result->body, stored);  // the device learns what the slot holds
    } else {
      EXPECT_NE(result->get_header_value("ETag"), fresh);
    }
    // Read through the second device, so the outcome is confirmed by what the slot gives out and
    // not only by the answer to the upload.
    auto read = Read(1, device2);
    ASSERT_EQ(read->status, 200);
    EXPECT_EQ(read->body, kept);
    EXPECT_EQ(read->get_header_value("ETag"), result->get_header_value("ETag"));
  }
}

TEST_P(CloudApiTest, IfMatchMustBeAnETag) {
  Account account = CreateAccount();
  ASSERT_EQ(Upload(0, account.token, Document(1))->status, 200);
  // A number without quotes, a word, nothing, a negative number and a list of two tags. They are
  // refused with 400 and not treated as stale, which would have started the comparison of play
  // times.
  for (const char* tag : {"1", "\"one\"", "\"\"", "\"-1\"", "\"1\", \"2\""}) {
    EXPECT_EQ(Upload(0, account.token, Document(2), tag)->status, 400) << tag;
  }
  // If-None-Match of an upload is "*" alone.
  for (const httplib::Headers& extra :
       {httplib::Headers{{"If-None-Match", "\"1\""}},
        httplib::Headers{{"If-None-Match", "*"}, {"If-Match", "*"}}}) {
    httplib::Headers headers = Bearer(account.token);
    // The extra headers are added to the authorisation, so the request is refused for its
    // conditions and not with a 401.
    headers.insert(extra.begin(), extra.end());
    EXPECT_EQ(Http().Put(kSlot, headers, Document(3), "application/json")->status, 400);
  }
  // Still the 1 second of the first upload, so none of the refused requests, which carried 2 or 3
  // seconds, was written.
  EXPECT_EQ(Read(0, account.token)->get_header_value("X-Seconds-Played"), "1");
}

TEST_P(CloudApiTest, SecondDeviceSignsInWithTheTransferCode) {
  Account account = CreateAccount();
  ASSERT_EQ(Upload(0, account.token, Document(77))->status, 200);

  // As a player may type it: lower case, no dashes, O for 0, I or L for 1.
  std::string typed;
  for (char c : account.code) {
    if (c == '-') continue;
    // "1A0K" is typed as "laok", for example. The server can undo this without doubt because codes
    // contain no I, L or O of their own.
    typed += c == '0' ? 'o' : c == '1' ? 'l' : static_cast<char>(std::tolower(c));
  }
  json request = {{"code", typed}};
  auto signedIn = Http(1).Post("/v1/sessions", request.dump(), "application/json");
  ASSERT_TRUE(signedIn);
  ASSERT_EQ(signedIn->status, 201) << signedIn->body;
  json body = json::parse(signedIn->body);
  // Same account, but a token of its own for the new device, which is what lets
  // SignOutRevokesOnlyThatDevice end one device alone.
  EXPECT_EQ(body["account"], account.id);
  const std::string token = body["token"];
  EXPECT_NE(token, account.token);
  auto read = Read(1, token);
  ASSERT_EQ(read->status, 200);
  EXPECT_EQ(read->body, Document(77));
}

TEST_P(CloudApiTest, SignInRefusesWrongCodesAndBodies) {
  Account account = CreateAccount();
  std::string wrong = account.code;
  // The first character is swapped for another that codes may contain, so the code keeps its form
  // and is refused as unknown.
  wrong[0] = wrong[0] == 'A' ? 'B' : 'A';
  struct Case {
    const char* what;
    std::string body;
    int status;
  };
  // A code in the right form that nobody has gives 401; a body or code in the wrong form gives
  // 400. A code has 19 characters with its dashes, so cutting it to 18 leaves 15 letters, and
  // adding an A makes 17. U is not in the alphabet.
  const Case cases[] = {
      {"unknown code", json({{"code", wrong}}).dump(), 401},
      {"not JSON", "code=" + account.code, 400},
      {"no code", "{}", 400},
      {"code not a string", R"({"code": 1234})", 400},
      {"too short", json({{"code", account.code.substr(0, 18)}}).dump(), 400},
      {"too long", json({{"code", account.code + "A"}}).dump(), 400},
      {"not base32", json({{"code", "UUUU-UUUU-UUUU-UUUU"}}).dump(), 400},
  };
  for (const Case& c : cases) {
    auto result = Http(1).Post("/v1/sessions", c.body, "application/json");
    ASSERT_TRUE(result) << c.what;
    EXPECT_EQ(result->status, c.status) << c.what << ": " << result->body;
    EXPECT_FALSE(ErrorOf(result).empty()) << c.what;
  }
}

TEST_P(CloudApiTest, SignOutRevokesOnlyThatDevice) {
  Account account = CreateAccount();
  std::string second = SignIn(account.code, 1);
  ASSERT_EQ(Upload(0, account.token, Document(5))->status, 200);

  auto out = Http(1).Delete("/v1/sessions/current", Bearer(second));
  ASSERT_TRUE(out);
  EXPECT_EQ(out->status, 204);
  // The token is refused for reading, writing and even for signing out again, unlike deleting a
  // slot, which may be repeated with 204.
  EXPECT_EQ(Read(1, second)->status, 401);
  EXPECT_EQ(Upload(1, second, Document(6))->status, 401);
  EXPECT_EQ(Http(1).Delete("/v1/sessions/current", Bearer(second))->status, 401);

  auto first = Read(0, account.token);
  ASSERT_EQ(first->status, 200);
  // Still the document from before the sign-out: the upload with the ended token left no trace.
  EXPECT_EQ(first->body, Document(5));
  // The code still signs in a device again.
  std::string again = SignIn(account.code, 1);
  EXPECT_EQ(Read(1, again)->status, 200);
}

TEST_P(CloudApiTest, UnknownPathsAndMethodsAnswerJsonErrors) {
  // "/v1/slots" without the last slash is an unknown path and gives 404, whereas "/v1/slots/" in
  // SlotNamesOutsideTheRuleAre400 is a slot with an empty name and gives 400.
  for (const char* path : {"/", "/v1", "/v2/health", "/v1/slots", "/v1/accounts/x"}) {
    auto result = Http().Get(path);
    ASSERT_TRUE(result) << path;
    EXPECT_EQ(result->status, 404) << path;
    EXPECT_FALSE(ErrorOf(result).empty()) << path;
  }
  auto wrongMethod = Http().Put("/v1/health", "{}", "application/json");
  ASSERT_TRUE(wrongMethod);
  // Any error status will do for a known path with the wrong method; what counts is that the
  // answer still carries a JSON error.
  EXPECT_GE(wrongMethod->status, 400);
  EXPECT_FALSE(ErrorOf(wrongMethod).empty());
}

TEST_P(CloudApiTest, AccessLogNamesRoutesButNoIdsOrSecrets) {
  Account account = CreateAccount();
  std::string second = SignIn(account.code, 1);
  // The slot's name is a text that would not turn up in the log by chance, so finding it there
  // means that a path was written out instead of its route.
  ASSERT_EQ(Upload(0, account.token, Document(5), "", "/v1/slots/my-secret-slot")->status, 200);
  ASSERT_EQ(Read(1, second, "/v1/slots/my-secret-slot")->status, 200);
  // Puts the token into the query on purpose: the log line expected for this request has the route
  // without what follows the question mark.
  ASSERT_EQ(Http().Get("/v1/health?token=" + account.token)->status, 200);
  // A server writes a request's line once its answer is sent: wait for the last one's.
  const std::vector<std::string> lines = {"PUT /v1/slots/{name} 200", "POST /v1/sessions 201",
                                          "GET /v1/health 200"};
  std::string log;
  // Gathers the output of all servers anew on each call, because a line may come from whichever
  // server took the request. `log` keeps the last gathering, which the checks after the wait use.
  auto allLogged = [&] {
    log.clear();
    for (int i = 0; i < ServerCount(); ++i) log += Server(i).Stdout() + Server(i).Stderr();
    return std::all_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return log.find(line) != std::string::npos;
    });
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Looks every 20 ms and gives up after 10 seconds. The wait itself does not fail; a line still
  // missing then is reported by the loop below together with the log.
  while (!allLogged() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // This has to hold before the search for secrets means anything, since an empty log would
  // contain none of them either.
  for (const std::string& line : lines) EXPECT_NE(log.find(line), std::string::npos) << log;
  for (const std::string& secret :
       {account.token, second, account.code, account.id, std::string("my-secret-slot")}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in\n" << log;
  }
}

INSTANTIATE_CLOUD_TEST(CloudApiTest);

}  // namespace
}  // namespace testing_support
