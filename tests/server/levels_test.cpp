// Shared levels in brickfall-cloud, endpoint by endpoint, against real server processes: on
// PostgreSQL, two of them, with the requests of "device" i going to server i.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "protocol/cloud_api.hpp"
#include "server/postgres_connection.hpp"
#include "server/support/cloud_fixture.hpp"

namespace testing_support {
namespace {

using nlohmann::json;

/// A small level whose comment names it, so that every number gives another picture.
std::string Picture(int number) {
  // Only the first line changes with the number; legend, light and grid stay the same. Tests that
  // share many levels from one account rest on the server telling pictures apart by their text,
  // not by their bricks.
  return "# level " + std::to_string(number) +
         "\nlegend:\n  r = brickRed\n  w = brickWhite capsule\n  # = unbreakable\n"
         "moving: 1 right 1.5\nlight: 0.5 2\ngrid:\n  r.w.r\n  #rrr#\n";
}

// Parses with exceptions off, so a body that is not JSON gives "" just like one without an error
// field. A missing answer gives a text that is not empty, so callers assert that the result exists
// before they check that the error is not empty.
std::string ErrorOf(const httplib::Result& result) {
  if (!result) return "(no answer)";
  json body = json::parse(result->body, nullptr, false);
  return body.is_object() && body.contains("error") ? body["error"].get<std::string>() : "";
}

// Each test starts with an empty list of levels. The helpers take a device number so that a test
// can write as one device and read as another, which on PostgreSQL shows that the servers share
// their state through the store alone.
class CloudLevelsTest : public CloudTest {
 protected:
  // The reports test counts on the 2 here: the first account's report leaves a level shown, the
  // second account's hides it.
  std::vector<std::string> ServerOptions() const override {
    return {"--store-timeout", "1000", "--limit-share", "0", "--reports-to-hide", "2"};
  }

  void SetUp() override {
    CloudTest::SetUp();
    // A skip or a fatal failure in the base SetUp returns from that function only, so it has to be
    // asked for here before the database is touched.
    if (IsSkipped() || HasFatalFailure()) return;
    // The PostgreSQL database outlives each test: its lists start empty all the same.
    if (GetParam() == Backend::Postgres) {
      // Only levels are deleted, so accounts made by earlier tests stay in the database. The
      // connection is a temporary and ends with this statement.
      brickfall::server::PostgresConnection(TestPostgresUrl(), std::chrono::seconds(5))
          .Exec("DELETE FROM levels");
    }
  }

  // Gives back the raw answer, since callers tell the outcomes apart by status: 201 for a new
  // level, 200 for one this account shares already, 409 when it has no room left.
  httplib::Result Share(const std::string& token, const std::string& picture,
                        const std::string& name = "Heart", const std::string& author = "Ann",
                        int device = 0) {
    // A braced list in which each element is a pair starting with a string becomes a JSON object,
    // not an array.
    json body = {{"name", name}, {"author", author}, {"picture", picture}};
    return Http(device).Post("/v1/levels", Bearer(token), body.dump(), "application/json");
  }

  /// The code of a new level, shared by `token`.
  std::string Shared(const std::string& token, const std::string& picture, int device = 0) {
    // Insists on 201, so an account must pass a picture it does not share at that moment; a repeat
    // is answered 200 and fails here. A function that returns a value cannot use ASSERT, hence
    // ADD_FAILURE and an empty code.
    auto result = Share(token, picture, "Level", "Ann", device);
    if (!result || result->status != 201) {
      ADD_FAILURE() << "not shared: " << (result ? result->body : "(no answer)");
      return "";
    }
    return json::parse(result->body)["code"];
  }

  // An empty token sends no Authorization header at all, which is how a player who is not signed
  // in reads. The path goes out as given, so callers write any percent escapes themselves.
  httplib::Result Get(const std::string& path, const std::string& token = "", int device = 0) {
    return Http(device).Get(path.c_str(), token.empty() ? httplib::Headers() : Bearer(token));
  }

  /// Every level of the list in `order`, page by page of `limit`; the pages' sizes go to
  /// `pages`.
  std::vector<json> WholeList(const std::string& order, int limit, std::vector<int>* pages) {
    // Follows the cursors from the first page until "next" is null. The sizes are appended to
    // `pages`, so the caller passes an empty vector.
    std::vector<json> levels;
    std::string after;
    // The page number doubles as the device, so a cursor given by one server is also followed on
    // another. The bound of 100 ends the loop if the cursors never do.
    for (int page = 0; page < 100; ++page) {
      std::string path = "/v1/levels?order=" + order + "&limit=" + std::to_string(limit);
      if (!after.empty()) path += "&after=" + after;
      auto result = Get(path, "", page);
      if (!result || result->status != 200) {
        ADD_FAILURE() << path << ": " << (result ? result->body : "(no answer)");
        break;
      }
      json body = json::parse(result->body);
      pages->push_back(static_cast<int>(body["levels"].size()));
      for (json& level : body["levels"]) levels.push_back(std::move(level));
      if (body["next"].is_null()) break;
      after = body["next"];
    }
    return levels;
  }

  /// brickfall-cloud's operator command on this test's store.
  CloudRun Command(std::vector<std::string> words) {
    // The store options go behind the command's own words, so the command works on the data the
    // running servers use. `words` is a copy, and the caller's list stays as it was.
    words.insert(words.end(), {"--store", StoreLocation(), "--store-timeout", "2000"});
    return RunCloud(words);
  }
};

// Follows one level through its life: shared as device 0, read as device 1, shared again, refused
// to a stranger who would delete it, then deleted by its author while another account's copy of
// the same picture lives on.
TEST_P(CloudLevelsTest, ALevelIsSharedReadByItsCodeAndDeletedByItsAuthor) {
  Account author = CreateAccount(), player = CreateAccount(1);
  const std::string picture = Picture(1);
  auto shared = Share(author.token, picture, "Heart of {gold}!", "Ann B.");
  ASSERT_TRUE(shared);
  ASSERT_EQ(shared->status, 201) << shared->body;
  const std::string code = json::parse(shared->body)["code"];
  // The classes leave out I, L, O and U, which leaves 10 digits and 22 letters, 32 characters in
  // all. This is why ABCD-EFGU is refused as a code in later tests.
  EXPECT_TRUE(std::regex_match(code, std::regex("[0-9A-HJKMNP-TV-Z]{4}-[0-9A-HJKMNP-TV-Z]{4}")))
      << code;
  EXPECT_EQ(shared->get_header_value("Location"), "/v1/levels/" + code);

  // Anyone may play it by its code, typed in any case, with or without the dash.
  std::string typed;
  // A code such as ABCD-EFGH is asked for as abcdefgh. The answer must still carry the code in its
  // full form, as the check on "code" below shows.
  for (char c : code) {
    if (c != '-') typed += static_cast<char>(std::tolower(c));
  }
  for (const std::string& path : {"/v1/levels/" + code, "/v1/levels/" + typed}) {
    auto read = Get(path, "", 1);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->status, 200) << path << ": " << read->body;
    json level = json::parse(read->body);
    EXPECT_EQ(level["code"], code);
    EXPECT_EQ(level["name"], "Heart of {gold}!");
    EXPECT_EQ(level["author"], "Ann B.");
    EXPECT_EQ(level["picture"], picture);  // byte for byte
    EXPECT_EQ(level["likes"], 0);
    EXPECT_TRUE(std::regex_match(level["date"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)")))
        << level["date"];
    // Without a token the answer has no "liked" field at all, not a false one; with a token it has
    // both "mine" and "liked".
    EXPECT_FALSE(level.contains("liked"));
    for (const std::string& secret : {author.id, author.token, author.code}) {
      EXPECT_EQ(read->body.find(secret), std::string::npos) << "the author's account shows";
    }
  }
  // A signed-in device learns what it has done with it.
  json mine = json::parse(Get("/v1/levels/" + code, author.token)->body);
  EXPECT_EQ(mine["mine"], true);
  EXPECT_EQ(mine["liked"], false);
  EXPECT_EQ(json::parse(Get("/v1/levels/" + code, player.token, 1)->body)["mine"], false);

  // The list holds exactly this level because SetUp emptied it, and it carries the whole picture,
  // so a client needs no second request to draw it.
  auto listed = json::parse(Get("/v1/levels")->body)["levels"];
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]["code"], code);
  EXPECT_EQ(listed[0]["picture"], picture);

  // Sharing the same picture again (a retry whose answer was lost) gives the same level; another
  // account sharing it gets a level of its own.
  auto again = Share(author.token, picture, "Another name", "Ann", 1);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 200) << again->body;
  EXPECT_EQ(json::parse(again->body)["code"], code);
  const std::string copy = Shared(player.token, picture, 1);
  EXPECT_NE(copy, code);

  // A level that can be seen but belongs to someone else is 403. For a hidden level the same
  // request is 404, as the reports test checks.
  auto notYours = Http(1).Delete(("/v1/levels/" + code).c_str(), Bearer(player.token));
  ASSERT_TRUE(notYours);
  EXPECT_EQ(notYours->status, 403);
  EXPECT_FALSE(ErrorOf(notYours).empty());
  auto deleted = Http().Delete(("/v1/levels/" + code).c_str(), Bearer(author.token));
  ASSERT_TRUE(deleted);
  EXPECT_EQ(deleted->status, 204);
  for (int device = 0; device < 2; ++device) {
    auto gone = Get("/v1/levels/" + code, "", device);
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->status, 404);
    EXPECT_FALSE(ErrorOf(gone).empty());
  }
  // Deleting twice is not a success twice: the second time there is no such level. The copy shared
  // by the other account has its own code and must survive.
  EXPECT_EQ(Http().Delete(("/v1/levels/" + code).c_str(), Bearer(author.token))->status, 404);
  EXPECT_EQ(Get("/v1/levels/" + copy)->status, 200);
}

// Whatever a client sends, a level is stored only when the game's reader takes its picture and
// its name and author are short plain text; anything else is 400 (413 past the body's limit)
// with a message that is JSON, and nothing is shared.
TEST_P(CloudLevelsTest, HostileUploadsAreRefusedAndShareNothing) {
  Account account = CreateAccount();
  const std::string good = Picture(2);
  // A discarded value marks a field to leave out, which null could not do, as null would be sent
  // as a value. For example body("Heart", "Ann", none) gives {"author":"Ann","name":"Heart"}.
  const auto body = [](const json& name, const json& author, const json& picture) {
    json level = json::object();
    if (!name.is_discarded()) level["name"] = name;
    if (!author.is_discarded()) level["author"] = author;
    if (!picture.is_discarded()) level["picture"] = picture;
    // dump() throws on text that is not valid UTF-8, so the cases with broken bytes or a lone
    // surrogate below write their JSON by hand.
    return level.dump();
  };
  const json none(json::value_t::discarded);
  // One column more than the reader takes: 19 here, while the picture of 18 columns at the end of
  // this test is shared. The 18 rows of `tall` are likewise one more than the 17 accepted there.
  std::string wide = "legend:\n  r = brickRed\ngrid:\n  " + std::string(19, 'r') + "\n";
  std::string tall = "legend:\n  r = brickRed\ngrid:\n";
  for (int i = 0; i < 18; ++i) tall += "  r\n";
  // The # and the spaces alone are one byte over the picture's limit, yet the whole body stays
  // under the upload's limit. So this is refused as a bad picture with 400, not as a large body
  // with 413.
  std::string large = good + "#" + std::string(brickfall::protocol::kMaxLevelPictureBytes, ' ');
  struct Case {
    const char* what;
    std::string body;
    int status = 400;
  };
  // Rows without a status expect 400. Strings with a NUL give their length, since a plain literal
  // would end at it. The nested arrays come to 15,000 + 15,000 = 30,000 bytes, under the 32 KiB
  // body limit, so they are refused for what they hold and not for their size.
  const Case cases[] = {
      {"not JSON", "{\"name\": \"x\""},
      {"not an object", "[\"Heart\", \"Ann\"]"},
      {"empty", ""},
      {"no picture", body("Heart", "Ann", none)},
      {"no name", body(none, "Ann", good)},
      {"no author", body("Heart", none, good)},
      {"picture not a string", body("Heart", "Ann", json::array({"legend:"}))},
      {"name a number", body(7, "Ann", good)},
      {"empty name", body("", "Ann", good)},
      {"name of 33 characters", body(std::string(33, 'n'), "Ann", good)},
      {"author of 25 characters", body("Heart", std::string(25, 'a'), good)},
      {"name with a new line", body("Heart\nX-Admin: 1", "Ann", good)},
      {"author with a NUL", body("Heart", std::string("Ann\0x", 5), good)},
      {"name with an escape", body("\x1b[31mHeart", "Ann", good)},
      {"author not ASCII", body("Heart", "Ren\xc3\xa9", good)},
      {"name with a space at the end", body("Heart ", "Ann", good)},
      {"empty picture", body("Heart", "Ann", "")},
      {"picture without a grid", body("Heart", "Ann", "legend:\n  r = brickRed\n")},
      {"unknown colour", body("Heart", "Ann", "legend:\n  r = brickPink\ngrid:\n  r\n")},
      {"19 columns", body("Heart", "Ann", wide)},
      {"18 rows", body("Heart", "Ann", tall)},
      {"no breakable brick", body("Heart", "Ann", "legend:\n  # = unbreakable\ngrid:\n  #\n")},
      {"a speed past the limit", body("Heart", "Ann", "moving: 0 left 11\n" + good)},
      {"a NaN light", body("Heart", "Ann", "light: nan 1\n" + good)},
      {"a control character", body("Heart", "Ann", "\x1b]0;owned\x07\n" + good)},
      {"a NUL in the picture", body("Heart", "Ann", std::string("# \0\n", 4) + good)},
      {"a row twice as moving",
       body("Heart", "Ann", "moving: 0 left 1\nmoving: 0 right 2\n" + good)},
      {"a picture past 8 KiB", body("Heart", "Ann", large)},
      {"not UTF-8",
       R"({"name":"Heart","author":"Ann","picture":")" + std::string("\xff\xfe") + R"("})"},
      {"a lone surrogate", R"({"name":"Heart","author":"Ann","picture":"# \ud800\n)" +
                               std::string("legend:\\n  r = brickRed\\ngrid:\\n  r\\n\"}")},
      {"deeply nested", std::string(15000, '[') + std::string(15000, ']')},
      {"a body past 32 KiB",
       body("Heart", "Ann",
            good + "#" + std::string(brickfall::protocol::kMaxLevelUploadBytes, ' ')),
       413},
  };
  for (const Case& c : cases) {
    auto result = Http().Post("/v1/levels", Bearer(account.token), c.body, "application/json");
    ASSERT_TRUE(result) << c.what;
    EXPECT_EQ(result->status, c.status) << c.what << ": " << result->body;
    EXPECT_FALSE(ErrorOf(result).empty()) << c.what << ": " << result->body;
  }
  // Checked once after all the cases: a refused upload that had still stored its level would show
  // up here.
  EXPECT_EQ(json::parse(Get("/v1/levels")->body)["levels"].size(), 0u);
  // What the reader takes at its limits is shared.
  std::string full = "legend:\n  r = brickRed\ngrid:\n";
  // 17 rows of 18 bricks, with a name of 32 and an author of 24 characters. Each is one less than
  // a case refused above, so together they pin the limits from both sides.
  for (int i = 0; i < 17; ++i) full += "  " + std::string(18, 'r') + "\n";
  auto atLimits = Share(account.token, full, std::string(32, 'n'), std::string(24, 'a'));
  ASSERT_TRUE(atLimits);
  EXPECT_EQ(atLimits->status, 201) << atLimits->body;
}

// Every write is tried with no token and then with a well-formed token that no account has. Both
// must be 401 and leave the level, its likes and the list as they were.
TEST_P(CloudLevelsTest, WritesNeedASignedInDevice) {
  Account account = CreateAccount();
  const std::string code = Shared(account.token, Picture(3));
  const std::string level = "/v1/levels/" + code;
  const json upload = {{"name", "Heart"}, {"author", "Ann"}, {"picture", Picture(4)}};
  for (const httplib::Headers& headers :
       {httplib::Headers{},
        httplib::Headers{{"Authorization", "Bearer " + std::string(43, 'A')}}}) {
    // The answers are collected first and checked in one loop. The delete is sent last, so the
    // other writes meet a level that still exists even if a delete should get through.
    std::vector<std::pair<std::string, httplib::Result>> results;
    results.emplace_back("share",
                         Http().Post("/v1/levels", headers, upload.dump(), "application/json"));
    results.emplace_back("like", Http().Put((level + "/like").c_str(), headers, "", "text/plain"));
    results.emplace_back("unlike", Http().Delete((level + "/like").c_str(), headers));
    results.emplace_back("report", Http().Post((level + "/report").c_str(), headers, "", ""));
    results.emplace_back("delete", Http().Delete(level.c_str(), headers));
    for (auto& [what, result] : results) {
      ASSERT_TRUE(result) << what;
      EXPECT_EQ(result->status, 401) << what;
      EXPECT_FALSE(ErrorOf(result).empty()) << what;
    }
    // Reading needs no sign-in, but a token that is sent must be good.
    EXPECT_EQ(Http().Get(level.c_str(), headers)->status, headers.empty() ? 200 : 401);
  }
  json shown = json::parse(Get(level)->body);
  // No like was counted and the refused upload is not listed: the one level is that shared at the
  // start.
  EXPECT_EQ(shown["likes"], 0);
  EXPECT_EQ(json::parse(Get("/v1/levels")->body)["levels"].size(), 1u);
}

// A code that cannot be one is 400, a well-formed code without a level or an unknown path is 404,
// and a known path with the wrong method is 405. All requests are signed in, so none of them ends
// as 401.
TEST_P(CloudLevelsTest, CodesAndPathsOutsideTheRouteAreRefused) {
  Account account = CreateAccount();
  const std::string code = Shared(account.token, Picture(5));
  struct Case {
    const char* method;
    std::string path;
    int status;
  };
  // %41 stands for A, so %41BCD-EFGH would decode to a well-formed code; the path is refused with
  // 400 all the same. ZZZZ-ZZZZ uses only letters of the code's alphabet and so gets as far as the
  // lookup.
  const Case cases[] = {
      {"GET", "/v1/levels/", 400},
      {"GET", "/v1/levels/ABCD", 400},
      {"GET", "/v1/levels/ABCD-EFGH-JKMN-PQRS", 400},  // a transfer code
      {"GET", "/v1/levels/ABCD-EFGU", 400},
      {"GET", "/v1/levels/%41BCD-EFGH", 400},
      {"PUT", "/v1/levels/ABC/like", 400},
      {"POST", "/v1/levels/ABC/report", 400},
      {"DELETE", "/v1/levels/ABC", 400},
      {"GET", "/v1/levels/" + code + "/likes", 404},
      {"GET", "/v1/levels/" + code + "/like/more", 404},
      {"GET", "/v1/levels/" + code + "/", 404},
      {"POST", "/v1/levels/" + code, 405},
      {"GET", "/v1/levels/" + code + "/like", 405},
      {"PUT", "/v1/levels", 405},
      {"DELETE", "/v1/levels", 405},
      {"GET", "/v1/levels/ZZZZ-ZZZZ", 404},
      {"PUT", "/v1/levels/ZZZZ-ZZZZ/like", 404},
      {"DELETE", "/v1/levels/ZZZZ-ZZZZ/like", 404},
      {"POST", "/v1/levels/ZZZZ-ZZZZ/report", 404},
      {"DELETE", "/v1/levels/ZZZZ-ZZZZ", 404},
  };
  for (const Case& c : cases) {
    const std::string method = c.method;
    // The last branch takes whatever is not GET, PUT or POST, so a new row with another method
    // needs a branch of its own or it is sent as DELETE.
    httplib::Result result =
        method == "GET"    ? Http().Get(c.path.c_str(), Bearer(account.token))
        : method == "PUT"  ? Http().Put(c.path.c_str(), Bearer(account.token), "", "text/plain")
        : method == "POST" ? Http().Post(c.path.c_str(), Bearer(account.token), "", "text/plain")
                           : Http().Delete(c.path.c_str(), Bearer(account.token));
    ASSERT_TRUE(result) << c.method << " " << c.path;
    EXPECT_EQ(result->status, c.status) << c.method << " " << c.path << ": " << result->body;
    EXPECT_FALSE(ErrorOf(result).empty()) << c.method << " " << c.path;
  }
  // The level is still there, so none of the PUT, POST and DELETE rows around its path reached it.
  EXPECT_EQ(Get("/v1/levels/" + code)->status, 200);
}

TEST_P(CloudLevelsTest, AnAccountSharesAtMostFiftyLevels) {
  Account account = CreateAccount(), other = CreateAccount(1);
  std::string first;
  for (int i = 0; i < 50; ++i) {
    // The devices alternate, 25 levels each, so the limit has to be counted in the store; a count
    // kept by each server would not reach 50.
    std::string code = Shared(account.token, Picture(100 + i), i % 2);
    ASSERT_FALSE(code.empty()) << i;
    if (i == 0) first = code;
  }
  auto fiftyFirst = Share(account.token, Picture(150));
  ASSERT_TRUE(fiftyFirst);
  EXPECT_EQ(fiftyFirst->status, 409);
  EXPECT_FALSE(ErrorOf(fiftyFirst).empty());
  // Sharing a picture the account has already takes no new place and is 200 even when it is full.
  // This must come before the delete below, which removes Picture(100); after that it would count
  // as a new level.
  EXPECT_EQ(Share(account.token, Picture(100))->status, 200);  // one it shares already
  // The very picture just refused is accepted from another account, so the limit belongs to the
  // account and not to the picture.
  EXPECT_EQ(Share(other.token, Picture(150), "Heart", "Bo", 1)->status, 201);
  ASSERT_EQ(Http().Delete(("/v1/levels/" + first).c_str(), Bearer(account.token))->status, 204);
  EXPECT_EQ(Share(account.token, Picture(150))->status, 201);
}

TEST_P(CloudLevelsTest, LikesCountOnceAnAccount) {
  Account author = CreateAccount(), a = CreateAccount(1), b = CreateAccount();
  const std::string code = Shared(author.token, Picture(6));
  const std::string like = "/v1/levels/" + code + "/like";
  struct Step {
    const Account* who;
    bool like;
    int likes;
  };
  // The running count is 1, 1, 2, 3, 2, 2, 1, 2. Repeating a like or an unlike is answered 200 and
  // changes nothing, and authors may like their own levels. At the end b and the author still like
  // it.
  const Step steps[] = {
      {&a, true, 1},  {&a, true, 1},  // once an account, however often it asks
      {&b, true, 2},  {&author, true, 3}, {&a, false, 2},
      {&a, false, 2}, {&b, false, 1},     {&b, true, 2},
  };
  int device = 0;
  for (const Step& step : steps) {
    // Each step writes as one device and reads the public count as the next one, so a count kept
    // only by the server that took the like would show.
    ++device;
    auto result = step.like
                      ? Http(device).Put(like.c_str(), Bearer(step.who->token), "", "text/plain")
                      : Http(device).Delete(like.c_str(), Bearer(step.who->token));
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 200) << result->body;
    // The whole object is compared, so a missing or an extra field fails as well as a wrong
    // number.
    EXPECT_EQ(json::parse(result->body), json({{"likes", step.likes}, {"liked", step.like}}));
    EXPECT_EQ(json::parse(Get("/v1/levels/" + code, "", device + 1)->body)["likes"], step.likes);
    EXPECT_EQ(json::parse(Get("/v1/levels/" + code, step.who->token)->body)["liked"], step.like);
  }
  EXPECT_EQ(json::parse(Get("/v1/levels/" + code, a.token)->body)["liked"], false);
  EXPECT_EQ(json::parse(Get("/v1/levels?order=liked")->body)["levels"][0]["likes"], 2);
}

// Pages follow each other on their cursors: every level comes once, in order, and a level
// shared between two pages moves no other level to a page already read.
TEST_P(CloudLevelsTest, PagesFollowEachOtherNewestOrMostLikedFirst) {
  std::vector<Account> accounts;
  for (int i = 0; i < 4; ++i) accounts.push_back(CreateAccount(i));
  std::vector<std::string> codes;
  // Seven levels from four accounts, so accounts 0 to 2 own two levels each and account 3 owns
  // one. Each picture has its own number, as Shared needs.
  for (int i = 0; i < 7; ++i) codes.push_back(Shared(accounts[i % 4].token, Picture(10 + i), i));
  // Likes: codes[2] three, codes[5] two, codes[0] one.
  for (auto [level, likes] : {std::pair{2, 3}, std::pair{5, 2}, std::pair{0, 1}}) {
    // Accounts 0 up to likes - 1 each like the level once, since a second like from the same
    // account would not count. Three likes is the most that is needed, and there are four
    // accounts.
    for (int i = 0; i < likes; ++i) {
      const std::string path = "/v1/levels/" + codes[level] + "/like";
      ASSERT_EQ(Http(i).Put(path.c_str(), Bearer(accounts[i].token), "", "text/plain")->status,
                200);
    }
  }
  for (const char* order : {"new", "liked"}) {
    SCOPED_TRACE(order);
    std::vector<int> whole, paged;
    // The same list is read twice: once on a single page, once in pages of 3, 3 and 1. Both must
    // give the same levels in the same order.
    std::vector<json> all = WholeList(order, 50, &whole);
    std::vector<json> pages = WholeList(order, 3, &paged);
    EXPECT_EQ(whole, std::vector<int>({7}));
    EXPECT_EQ(paged, std::vector<int>({3, 3, 1}));
    ASSERT_EQ(all, pages);
    std::set<std::string> seen;
    for (std::size_t i = 0; i < all.size(); ++i) {
      seen.insert(all[i]["code"].get<std::string>());
      if (i == 0) continue;
      // Newest first: by date, then by code, both descending; most liked first before that.
      auto key = [&](const json& level) {
        // For "new" the likes are 0 in every key, so date and code decide. The dates have a fixed
        // width and are in UTC, so comparing them as text compares the times. Levels shared within
        // one second tie on the date, which is why the test checks keys and not the order of
        // sharing.
        long long likes = std::string(order) == "liked" ? level["likes"].get<long long>() : 0;
        return std::make_tuple(likes, level["date"].get<std::string>(),
                               level["code"].get<std::string>());
      };
      EXPECT_GT(key(all[i - 1]), key(all[i])) << i;
    }
    EXPECT_EQ(seen, std::set<std::string>(codes.begin(), codes.end()));
    if (std::string(order) == "liked") {
      std::vector<std::string> top;
      for (int i = 0; i < 3; ++i) top.push_back(all[i]["code"]);
      // These three have 3, 2 and 1 likes, so their order is certain. The other four tie at none
      // and are held only to the key above.
      EXPECT_EQ(top, std::vector<std::string>({codes[2], codes[5], codes[0]}));
    }
  }

  // A first page is read, then a level comes. The rest follows the first page's cursor without
  // repeating any level of it and without skipping one.
  json first = json::parse(Get("/v1/levels?limit=3")->body);
  ASSERT_EQ(first["levels"].size(), 3u);
  std::set<std::string> read;
  for (const json& level : first["levels"]) read.insert(level["code"].get<std::string>());
  const std::string late = Shared(accounts[0].token, Picture(99));
  std::set<std::string> rest;
  // With seven levels and a limit of 3 there must be a cursor here; a null would throw when turned
  // into a string.
  std::string after = first["next"];
  for (int page = 0; page < 10 && !after.empty(); ++page) {
    json body = json::parse(Get("/v1/levels?limit=3&after=" + after, "", page + 1)->body);
    for (const json& level : body["levels"]) {
      // insert() reports false when the code was already in the set, which means that two later
      // pages held the same level.
      EXPECT_TRUE(rest.insert(level["code"].get<std::string>()).second) << "repeated";
    }
    after = body["next"].is_null() ? "" : body["next"].get<std::string>();
  }
  rest.erase(late);  // a level shared within the same second may sort after the cursor
  for (const std::string& code : read) EXPECT_EQ(rest.count(code), 0u) << code;
  // The 3 levels of the first page and the 4 that followed make up the 7 shared before the late
  // one.
  EXPECT_EQ(read.size() + rest.size(), codes.size());
}

// A page stays within what a client takes, however large its pictures: it ends early, and the
// rest follows.
TEST_P(CloudLevelsTest, PagesOfLargePicturesStayWithinTheirLimit) {
  Account account = CreateAccount();
  // Picture(0) is two characters shorter than Picture(200) to Picture(219), and the # and the line
  // end add two more. Each picture therefore ends 16 bytes below the limit: -20 + 2 + 2 = -16.
  const std::size_t room = brickfall::protocol::kMaxLevelPictureBytes - Picture(0).size() - 20;
  std::set<std::string> codes;
  for (int i = 0; i < 20; ++i) {
    codes.insert(Shared(account.token, "#" + std::string(room, 'x') + "\n" + Picture(200 + i)));
  }
  std::set<std::string> listed;
  std::string after;
  int pages = 0;
  // The loop leaves before the step that counts, so `pages` is the number of pages that had
  // another after them. At least 1 therefore means that the list took two pages or more.
  for (; pages < 10; ++pages) {
    auto result = Get("/v1/levels" + (after.empty() ? "" : "?after=" + after));
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 200);
    EXPECT_LE(result->body.size(), brickfall::protocol::kMaxLevelPageBytes);
    json body = json::parse(result->body);
    // Each page must hold a level even when one is large, or a client following the cursors would
    // get nowhere.
    EXPECT_GT(body["levels"].size(), 0u);
    for (const json& level : body["levels"]) listed.insert(level["code"].get<std::string>());
    if (body["next"].is_null()) break;
    after = body["next"];
  }
  EXPECT_GE(pages, 1) << "20 levels of 8 KiB would pass the limit on one page";
  EXPECT_EQ(listed, codes);
}

TEST_P(CloudLevelsTest, ListQueriesOutsideTheRulesAre400) {
  Account account = CreateAccount();
  Shared(account.token, Picture(7));
  // The page is full with its one level and yet "next" is null: a full page alone does not promise
  // another one.
  json page = json::parse(Get("/v1/levels?order=liked&limit=1")->body);
  ASSERT_TRUE(page["next"].is_null());
  // A cursor of the order "new" is the letter n, a number and a code without its dash; that of
  // "liked" starts with l and has one number more. The code need not belong to a level: this
  // cursor is accepted below.
  const std::string newCursor = "n.1700000000.ABCDEFGH";
  // A limit runs from 1 to 50, so 0 and 51 lie just outside. A cursor has a single spelling: a
  // leading zero, small letters or a dash are refused, though paths take codes written so. The
  // number of twenty nines does not fit in 64 bits.
  for (const std::string& query : {
           std::string("order=old"),
           std::string("order=new&order=liked"),
           std::string("limit=0"),
           std::string("limit=51"),
           std::string("limit=ten"),
           std::string("limit=-1"),
           std::string("limit=5x"),
           std::string("after="),
           std::string("after=12345"),
           std::string("order=liked&after=") + newCursor,  // a cursor of the other order
           std::string("after=l.3.1700000000.ABCDEFGH"),
           std::string("after=n.-1.ABCDEFGH"),
           std::string("after=n.01700000000.ABCDEFGH"),
           std::string("after=n.1700000000.abcdefgh"),
           std::string("after=n.1700000000.ABCD-EFGH"),
           std::string("after=n.99999999999999999999.ABCDEFGH"),
           std::string("after=n.1700000000.ABCDEFGH.X"),
           std::string("after=%zz"),
           std::string("after=") + std::string(100, 'n'),
       }) {
    auto result = Get("/v1/levels?" + query);
    ASSERT_TRUE(result) << query;
    EXPECT_EQ(result->status, 400) << query << ": " << result->body;
    EXPECT_FALSE(ErrorOf(result).empty()) << query;
  }
  // These must pass: a parameter the server does not know is ignored, %2E in a query is read as a
  // dot and gives the same cursor, and an empty query is the plain list.
  for (const std::string& query :
       {std::string("after=") + newCursor, std::string("order=new&limit=50&_=123"),
        std::string("after=n%2E1700000000%2EABCDEFGH"), std::string("")}) {
    auto result = Get("/v1/levels?" + query);
    ASSERT_TRUE(result) << query;
    EXPECT_EQ(result->status, 200) << query << ": " << result->body;
  }
}

// Enough accounts' reports hide a level until an operator looks at it; the operator hides and
// shows levels with commands on the same store, while the servers run.
TEST_P(CloudLevelsTest, ReportsHideALevelUntilTheOperatorShowsItAgain) {
  // Account 0 is the author, 1 to 4 report, and 5 shares the level that the operator hides without
  // any report.
  std::vector<Account> accounts;
  for (int i = 0; i < 6; ++i) accounts.push_back(CreateAccount(i));
  const Account& author = accounts[0];
  const std::string picture = Picture(8);
  const std::string code = Shared(author.token, picture);
  const std::string level = "/v1/levels/" + code;
  // A missing answer comes back as 0, which matches no expected status, so the check at the call
  // fails instead of a null result being read.
  const auto report = [&](int who) {
    auto result = Http(who).Post((level + "/report").c_str(), Bearer(accounts[who].token),
                                 R"({"reason": "rude"})", "application/json");
    return result ? result->status : 0;
  };
  const auto shown = [&](int device) {
    auto result = Get(level, "", device);
    return result && result->status == 200;
  };

  EXPECT_EQ(report(1), 204);
  EXPECT_EQ(report(1), 204);  // once an account
  EXPECT_TRUE(shown(0) && shown(1));
  EXPECT_EQ(report(2), 204);  // the second account: hidden
  for (int device = 0; device < 2; ++device) {
    EXPECT_FALSE(shown(device));
    EXPECT_EQ(json::parse(Get("/v1/levels", "", device)->body)["levels"].size(), 0u);
  }
  // A hidden level looks to others as if it did not exist. Account 3's report is turned away here
  // and not kept, so its report after the level is shown again still counts as its first.
  EXPECT_EQ(Http().Put((level + "/like").c_str(), Bearer(accounts[3].token), "", "")->status, 404);
  EXPECT_EQ(report(3), 404);

  CloudRun listed = Command({"reported-levels"});
  EXPECT_EQ(listed.status, 0) << listed.stderrText;
  // Two new reports, not three or four: account 1 counts once although it reported twice, and
  // account 3's refused report is not among them.
  EXPECT_NE(listed.stdoutText.find(code + "  hidden by reports  2 new reports"), std::string::npos)
      << listed.stdoutText;
  CloudRun printed = Command({"print-level", code});
  EXPECT_EQ(printed.status, 0) << printed.stderrText;
  EXPECT_NE(printed.stdoutText.find("state    hidden by reports"), std::string::npos);
  EXPECT_NE(printed.stdoutText.find("picture:\n" + picture), std::string::npos)
      << printed.stdoutText;

  // The command runs in a process of its own, and the servers must follow its change at the next
  // request, without a restart.
  CloudRun showed = Command({"show-level", code});
  EXPECT_EQ(showed.status, 0) << showed.stderrText;
  EXPECT_TRUE(shown(0) && shown(1));
  // The reports the operator has seen count no more, and an account reports once for good.
  EXPECT_EQ(report(1), 204);
  // If account 1's repeated report counted again, this one would be the second and hide the level.
  // It stays shown until account 4 reports, which makes two new accounts, 3 and 4.
  EXPECT_EQ(report(3), 204);
  EXPECT_TRUE(shown(0));
  EXPECT_EQ(report(4), 204);
  EXPECT_FALSE(shown(0) || shown(1));

  // The operator's own word, on a level nobody reported.
  const std::string other = Shared(accounts[5].token, Picture(9), 1);
  ASSERT_EQ(Command({"hide-level", other}).status, 0);
  EXPECT_EQ(Get("/v1/levels/" + other, "", 1)->status, 404);
  ASSERT_EQ(Command({"show-level", other}).status, 0);
  EXPECT_EQ(Get("/v1/levels/" + other, "", 1)->status, 200);

  // The author may still take a hidden level back, and make room for another.
  EXPECT_EQ(Http(1).Delete(level.c_str(), Bearer(accounts[1].token))->status, 404);
  EXPECT_EQ(Http().Delete(level.c_str(), Bearer(author.token))->status, 204);
  EXPECT_EQ(Command({"print-level", code}).status, 1);
}

TEST_P(CloudLevelsTest, OperatorCommandsRefuseWhatIsNotOne) {
  struct Case {
    std::vector<std::string> words;
    int status;
  };
  // Status 2 means that the words are wrong: a code missing, malformed or too many. Status 1 means
  // that they are right but no level has the code. "zzzz zzzz" is one argument that is read as
  // ZZZZ-ZZZZ, so it gets as far as the lookup and ends with 1.
  const Case cases[] = {
      {{"hide-level"}, 2},
      {{"hide-level", "ABCD"}, 2},
      {{"hide-level", "ABCD-EFGH", "IJKL-MNOP"}, 2},
      {{"show-level", "ABCD-EFGU"}, 2},
      {{"reported-levels", "ABCD-EFGH"}, 2},
      {{"hide-level", "ZZZZ-ZZZZ"}, 1},
      {{"show-level", "zzzz zzzz"}, 1},
      {{"print-level", "ZZZZZZZZ"}, 1},
  };
  for (const Case& c : cases) {
    // Command adds valid store options to every case, so a failing status comes from the words
    // themselves.
    CloudRun run = Command(c.words);
    EXPECT_EQ(run.status, c.status) << c.words[0] << "\n" << run.stderrText;
    EXPECT_NE(run.stderrText.find("brickfall-cloud: "), std::string::npos) << c.words[0];
  }
  CloudRun badOption = RunCloud({"hide-level", "ZZZZ-ZZZZ", "--bogus"});
  EXPECT_EQ(badOption.status, 2);
  // Nothing to list is a success with a sentence of its own. It holds because SetUp emptied the
  // levels and this test shares none.
  CloudRun none = Command({"reported-levels"});
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.stdoutText, "no level is hidden or reported\n");
}

// The TEST_P bodies above run only through an instantiation, which supplies the backend that
// GetParam() returns.
INSTANTIATE_CLOUD_TEST(CloudLevelsTest);

}  // namespace
}  // namespace testing_support
