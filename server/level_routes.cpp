#include "server/level_routes.hpp"

#include <charconv>
#include <ctime>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "protocol/cloud_api.hpp"
#include "protocol/identifiers.hpp"
#include "server/api_paths.hpp"
#include "server/http_replies.hpp"
#include "server/level_cursor.hpp"
#include "server/level_upload.hpp"
#include "server/query_string.hpp"
#include "server/secrets.hpp"
#include "server/transfer_code.hpp"

namespace brickfall::server {

namespace {

using nlohmann::json;

// New codes tried before a share gives up: with 40 bits, a second one is already next to never
// needed.
constexpr int kCodeAttempts = 4;

/// A time as the API shows it: "2027-01-02T20:50:46Z".
std::string IsoTime(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&time, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

/// A level as the API shows it, with its picture or without.
json LevelJson(const StoredLevel& level, bool withPicture) {
  json shown = {{"code", protocol::GroupedShareCode(level.code)},
                {"name", level.name},
                {"author", level.author}};
  if (withPicture) shown["picture"] = level.picture;
  shown["likes"] = level.likes;
  shown["date"] = IsoTime(level.createdAt);
  return shown;
}

/// The canonical code of a level route's path; none with `response` answered 400.
std::optional<std::string> CodeOf(const HttpRequest& request, HttpResponse& response) {
  std::optional<std::string> code = protocol::CanonicalShareCode(LevelCodeOfPath(request.path));
  if (!code) ReplyError(response, 400, "a share code has 8 characters, XXXX-XXXX");
  return code;
}

void ReplyNoLevel(HttpResponse& response) {
  ReplyError(response, 404, "no shown level has this code");
}

}  // namespace

void ShareLevel(ApiContext& api, const HttpRequest& request, HttpResponse& response) {
  std::optional<Device> device = api.auth.Authenticate(request, response);
  if (!device) return;
  if (int wait = api.shares.Take(device->accountId); wait > 0) return ReplyTooMany(response, wait);
  std::string problem;
  std::optional<LevelUpload> upload = ReadLevelUpload(request.body, &problem);
  if (!upload) return ReplyError(response, 400, problem);

  NewLevel level{"",
                 device->accountId,
                 upload->name,
                 upload->author,
                 upload->picture,
                 Sha256Hex(upload->picture)};
  ShareResult result;
  for (int attempt = 0; attempt < kCodeAttempts; ++attempt) {
    level.code = NewShareCode();
    result = api.store.ShareLevel(level, protocol::kMaxLevelsPerAccount);
    if (result.outcome != ShareOutcome::CodeTaken) break;
  }
  switch (result.outcome) {
    case ShareOutcome::TooManyLevels:
      return ReplyError(response, 409,
                        "an account shares at most " +
                            std::to_string(protocol::kMaxLevelsPerAccount) +
                            " levels; delete one first");
    case ShareOutcome::CodeTaken:
      throw std::runtime_error("no free share code in " + std::to_string(kCodeAttempts) +
                               " attempts");
    case ShareOutcome::Shared:
    case ShareOutcome::AlreadyShared:
      break;
  }
  const std::string code = protocol::GroupedShareCode(result.code);
  response.SetHeader("Location", protocol::kLevelsPrefix + code);
  ReplyJson(response, result.outcome == ShareOutcome::Shared ? 201 : 200, {{"code", code}});
}

void ListLevels(ApiContext& api, const HttpRequest& request, HttpResponse& response) {
  auto query = ParseQuery(request.query);
  if (!query) return ReplyError(response, 400, "the query is malformed");
  const auto parameter = [&](const char* name, const char* otherwise) {
    auto found = query->find(name);
    return found == query->end() ? std::string(otherwise) : found->second;
  };
  const std::string orderName = parameter(protocol::kOrderParameter, protocol::kOrderNew);
  if (orderName != protocol::kOrderNew && orderName != protocol::kOrderLiked) {
    return ReplyError(response, 400, "order is new or liked");
  }
  const LevelOrder order =
      orderName == protocol::kOrderNew ? LevelOrder::Newest : LevelOrder::MostLiked;
  const std::string limitText =
      parameter(protocol::kLimitParameter, std::to_string(protocol::kLevelsPerPage).c_str());
  int limit = 0;
  auto [end, error] = std::from_chars(limitText.data(), limitText.data() + limitText.size(), limit);
  if (error != std::errc() || end != limitText.data() + limitText.size() || limit < 1 ||
      limit > protocol::kLevelsPerPage) {
    return ReplyError(response, 400, "limit is 1 to " + std::to_string(protocol::kLevelsPerPage));
  }
  std::optional<LevelCursor> after;
  if (query->count(protocol::kAfterParameter)) {
    after = ReadCursor(order, query->at(protocol::kAfterParameter));
    if (!after) {
      return ReplyError(response, 400, "after must be the next cursor of a page of this order");
    }
  }

  // One more than asked for tells whether a page follows.
  std::vector<StoredLevel> levels = api.store.ListLevels(order, after, limit + 1);
  json page = json::array();
  std::size_t bytes = 64;  // the envelope and the cursor
  std::size_t taken = 0;
  for (; taken < levels.size() && taken < static_cast<std::size_t>(limit); ++taken) {
    json item = LevelJson(levels[taken], /*withPicture=*/true);
    const std::size_t size = item.dump().size() + 1;
    // A page stays within what a client takes; the rest follows on the next one.
    if (taken > 0 && bytes + size > protocol::kMaxLevelPageBytes) break;
    bytes += size;
    page.push_back(std::move(item));
  }
  json next = nullptr;
  if (taken < levels.size()) next = WriteCursor(order, levels[taken - 1]);
  ReplyJson(response, 200, {{"levels", std::move(page)}, {"next", std::move(next)}});
}

void ReadLevel(ApiContext& api, const HttpRequest& request, HttpResponse& response) {
  std::optional<std::string> code = CodeOf(request, response);
  if (!code) return;
  // Signing in is not needed to play a shared level; a device that signs its request learns
  // what it has done with it.
  std::optional<Device> device;
  if (request.HasHeader("Authorization")) {
    device = api.auth.Authenticate(request, response);
    if (!device) return;
  }
  std::optional<StoredLevel> level = api.store.ReadLevel(*code);
  if (!level || level->visibility != LevelVisibility::Shown) return ReplyNoLevel(response);
  json shown = LevelJson(*level, /*withPicture=*/true);
  if (device) {
    shown["liked"] = api.store.Likes(*code, device->accountId);
    shown["mine"] = level->accountId == device->accountId;
  }
  ReplyJson(response, 200, shown);
}

void DeleteLevel(ApiContext& api, const HttpRequest& request, HttpResponse& response) {
  std::optional<Device> device = api.auth.Authenticate(request, response);
  if (!device) return;
  std::optional<std::string> code = CodeOf(request, response);
  if (!code) return;
  switch (api.store.DeleteLevel(*code, device->accountId)) {
    case LevelChange::Done:
      response.status = 204;
      return;
    case LevelChange::NotFound:
      return ReplyNoLevel(response);
    case LevelChange::NotYours:
      return ReplyError(response, 403, "only the level's author may delete it");
  }
}

void LikeLevel(ApiContext& api, const HttpRequest& request, HttpResponse& response) {
  std::optional<Device> device = api.auth.Authenticate(request, response);
  if (!device) return;
  std::optional<std::string> code = CodeOf(request, response);
  if (!code) return;
  const bool like = request.method == "PUT";
  std::optional<std::int64_t> likes = api.store.SetLike(*code, device->accountId, like);
  if (!likes) return ReplyNoLevel(response);
  ReplyJson(response, 200, {{"likes", *likes}, {"liked", like}});
}

void ReportLevel(ApiContext& api, const HttpRequest& request, HttpResponse& response) {
  std::optional<Device> device = api.auth.Authenticate(request, response);
  if (!device) return;
  std::optional<std::string> code = CodeOf(request, response);
  if (!code) return;
  if (!api.store.ReportLevel(*code, device->accountId, api.reportsToHide)) {
    return ReplyNoLevel(response);
  }
  response.status = 204;
}

}  // namespace brickfall::server
