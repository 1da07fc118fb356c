/*
 * Turns the game's shared-level calls into HTTP requests for CloudGameServices and turns each
 * answer into a Status plus checked values. Calls that take a code or a cursor check it first; a
 * bad one ends in the handler at once, before the call returns, and nothing is sent. Otherwise the
 * handler runs from the request's completion, where StatusOf sorts the HTTP status first and the
 * body is parsed only after kOk. The completions capture a copy of the handler and not the
 * CloudLevels object, so they use nothing but static helpers.
 */
#include "engine/services/cloud_levels.hpp"

#include <nlohmann/json.hpp>

#include "engine/services/cloud_game_services.hpp"

namespace engine {

namespace {

using Json = nlohmann::json;

namespace api = brickfall::protocol;

// Both limits apply to the raw text of an answer. A code shown as "XXXX-XXXX" has 9 characters, so
// 16 leaves some room before CanonicalCode decides.
constexpr std::size_t kMaxDate = 40;
constexpr std::size_t kMaxShownCode = 16;

/// Printable ASCII of 1 to `limit` characters.
bool Printable(const std::string& text, std::size_t limit) {
  if (text.empty() || text.size() > limit) return false;
  for (char c : text) {
    // Bytes of 0x80 and above fail whether char is signed or not: they are either negative, so
    // below 0x20, or above 0x7e. UTF-8 text beyond ASCII is therefore refused.
    if (c < 0x20 || c > 0x7e) return false;
  }
  return true;
}

/// A picture: printable text and line ends, at most kMaxPicture bytes.
bool PictureText(const std::string& text) {
  if (text.empty() || text.size() > CloudLevels::kMaxPicture) return false;
  for (char c : text) {
    if ((c < 0x20 || c > 0x7e) && c != '\n' && c != '\r' && c != '\t') return false;
  }
  return true;
}

// Gives none alike for a missing field, one that is not a string, and one that is empty, too long
// or not printable, so callers need a single test.
std::optional<std::string> StringField(const Json& object, const char* name, std::size_t limit) {
  auto found = object.find(name);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  std::string value = found->get<std::string>();
  if (!Printable(value, limit)) return std::nullopt;
  return value;
}

// Builds a level only when every required field passes. With `withPicture` an unusable picture
// refuses the whole level; without it the level is kept and its picture stays empty.
std::optional<CloudLevels::Level> LevelOf(const Json& object, bool withPicture) {
  if (!object.is_object()) return std::nullopt;
  CloudLevels::Level level;
  auto code = StringField(object, "code", kMaxShownCode);
  auto name = StringField(object, "name", CloudLevels::kMaxName);
  auto author = StringField(object, "author", CloudLevels::kMaxAuthor);
  // A name or author that breaks the protocol's own rules is reset to none, so the joint test
  // below refuses it like a missing one.
  if (name && !api::ValidLevelName(*name)) name.reset();
  if (author && !api::ValidAuthorName(*author)) author.reset();
  auto date = StringField(object, "date", kMaxDate);
  auto likes = object.find("likes");
  // Likes must be a JSON integer of zero or more: 0 passes, while -1, 3.0 and "3" refuse the
  // level.
  if (!code || !name || !author || !date || likes == object.end() || !likes->is_number_integer() ||
      likes->get<long long>() < 0) {
    return std::nullopt;
  }
  std::optional<std::string> canonical = CloudLevels::CanonicalCode(*code);
  if (!canonical) return std::nullopt;
  level.code = *canonical;
  level.name = *name;
  level.author = *author;
  level.date = *date;
  level.likes = likes->get<long long>();
  auto picture = object.find("picture");
  bool usable =
      picture != object.end() && picture->is_string() && PictureText(picture->get<std::string>());
  if (usable) {
    level.picture = picture->get<std::string>();
  } else if (withPicture) {
    return std::nullopt;
  }
  // A page may bring the pictures along; one that cannot be used is fetched on its own.
  return level;
}

}  // namespace

// Codes typed by the player and codes sent by the server both pass through here, so one level has
// one spelling in paths and in results.
std::optional<std::string> CloudLevels::CanonicalCode(const std::string& typed) {
  std::optional<std::string> code = api::CanonicalShareCode(typed);
  if (!code) return std::nullopt;
  return api::GroupedShareCode(*code);
}

// The order matters: 401 and 404 have to be picked out before the general test for 400 and above.
// For example, 0 and 503 give kOffline, 429 gives kRefused and 201 gives kOk.
CloudLevels::Status CloudLevels::StatusOf(const HttpResponse& response) {
  if (response.status == 0 || response.status >= 500) return Status::kOffline;
  if (response.status == 401) return Status::kNotSignedIn;
  if (response.status == 404) return Status::kNotFound;
  if (response.status >= 400) return Status::kRefused;
  return Status::kOk;
}

std::optional<CloudLevels::Level> CloudLevels::ReadLevel(const std::string& body,
                                                         bool withPicture) {
  // With exceptions turned off, malformed JSON comes back as a discarded value, which has to be
  // tested before use.
  Json json = Json::parse(body, nullptr, false);
  if (json.is_discarded()) return std::nullopt;
  return LevelOf(json, withPicture);
}

std::optional<CloudLevels::Page> CloudLevels::ReadPage(const std::string& body) {
  Json json = Json::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  auto levels = json.find("levels");
  auto next = json.find("next");
  // The size is checked before any entry is read, and "next" must be present even on the last
  // page, where it is null.
  if (levels == json.end() || !levels->is_array() || levels->size() > kMaxPage ||
      next == json.end()) {
    return std::nullopt;
  }
  Page page;
  for (const Json& entry : *levels) {
    std::optional<Level> level = LevelOf(entry, false);
    // One bad entry refuses the whole page, so the game never gets a list with silent gaps.
    if (!level) return std::nullopt;
    page.levels.push_back(std::move(*level));
  }
  if (next->is_string()) {
    page.next = next->get<std::string>();
    // An empty string fails here too, so an empty `next` in a returned page can only come from
    // null and reliably marks the last page.
    if (!Printable(page.next, kMaxCursor)) return std::nullopt;
  } else if (!next->is_null()) {
    return std::nullopt;
  }
  return page;
}

/// Letters, digits and "-_.~" only go into a query as they are; anything else is refused.
static bool QuerySafe(const std::string& text) {
  // Characters such as "&", "=" or "%" would change the query's meaning, and nothing here escapes
  // them. Empty text passes, which List needs for the first page.
  for (char c : text) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '_' || c == '.' || c == '~';
    if (!plain) return false;
  }
  return true;
}

void CloudLevels::Publish(const std::string& name, const std::string& author,
                          const std::string& picture,
                          std::function<void(Status, std::string)> done) {
  HttpRequest request;
  request.method = "POST";
  request.path = api::kLevelsPath;
  request.contentType = "application/json";
  request.body = Json{{"name", name}, {"author", author}, {"picture", picture}}.dump();
  services_.SendApiRequest(std::move(request), true, [done](HttpResponse response) {
    Status status = StatusOf(response);
    if (status != Status::kOk) return done(status, {});
    Json json = Json::parse(response.body, nullptr, false);
    std::optional<std::string> code;
    // The tests run left to right, so the code is read only from an object that holds it as a
    // string.
    if (!json.is_discarded() && json.is_object() && json.contains("code") &&
        json["code"].is_string()) {
      code = CanonicalCode(json["code"].get<std::string>());
    }
    // Success takes both status 201 and a valid code; a 200 with a good code still ends as
    // kBadAnswer.
    if (response.status != 201 || !code) return done(Status::kBadAnswer, {});
    done(Status::kOk, *code);
  });
}

void CloudLevels::Fetch(const std::string& code, std::function<void(Status, Level)> done) {
  std::optional<std::string> canonical = CanonicalCode(code);
  // Text that cannot be a code names no level, so it gets the same status as the server's 404. The
  // path is built from the canonical form, not from what was typed.
  if (!canonical) return done(Status::kNotFound, {});
  HttpRequest request;
  request.path = api::kLevelsPrefix + *canonical;
  services_.SendApiRequest(std::move(request), true, [done](HttpResponse response) {
    Status status = StatusOf(response);
    if (status != Status::kOk) return done(status, {});
    std::optional<Level> level = ReadLevel(response.body, true);
    if (!level) return done(Status::kBadAnswer, {});
    done(Status::kOk, std::move(*level));
  });
}

void CloudLevels::List(const std::string& order, const std::string& after,
                       std::function<void(Status, Page)> done) {
  if ((order != api::kOrderNew && order != api::kOrderLiked) || after.size() > kMaxCursor ||
      !QuerySafe(after)) {
    return done(Status::kRefused, {});
  }
  HttpRequest request;
  request.path = std::string(api::kLevelsPath) + "?" + api::kOrderParameter + "=" + order;
  // The first page is asked for by leaving the cursor parameter out altogether.
  if (!after.empty()) request.path += std::string("&") + api::kAfterParameter + "=" + after;
  services_.SendApiRequest(std::move(request), true, [done](HttpResponse response) {
    Status status = StatusOf(response);
    if (status != Status::kOk) return done(status, {});
    std::optional<Page> page = ReadPage(response.body);
    if (!page) return done(Status::kBadAnswer, {});
    done(Status::kOk, std::move(*page));
  });
}

void CloudLevels::Like(const std::string& code, bool like, std::function<void(Status)> done) {
  std::optional<std::string> canonical = CanonicalCode(code);
  if (!canonical) return done(Status::kNotFound);
  HttpRequest request;
  // Liking and unliking share one path and differ only in the method. The answer's body is not
  // read; its status alone decides the result.
  request.method = like ? "PUT" : "DELETE";
  request.path = api::kLevelsPrefix + *canonical + api::kLikeSuffix;
  services_.SendApiRequest(std::move(request), true,
                           [done](HttpResponse response) { done(StatusOf(response)); });
}

void CloudLevels::Report(const std::string& code, std::function<void(Status)> done) {
  std::optional<std::string> canonical = CanonicalCode(code);
  if (!canonical) return done(Status::kNotFound);
  HttpRequest request;
  request.method = "POST";
  request.path = api::kLevelsPrefix + *canonical + api::kReportSuffix;
  services_.SendApiRequest(std::move(request), true,
                           [done](HttpResponse response) { done(StatusOf(response)); });
}

}  // namespace engine
