#include "load_player.hpp"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <thread>

#include "protocol/brick_colors.hpp"
#include "protocol/catalogue_levels.hpp"
#include "protocol/cloud_document.hpp"
#include "protocol/level_picture.hpp"

namespace brickfall::load {

namespace {

constexpr const char* kSlot = "/v1/slots/qelsavegame";
constexpr int kLevels = 274;                  // a document of the full catalogue, some 40 KB
constexpr unsigned kArrivalMicros = 1000000;  // players arrive within this much real time
constexpr int kLevelsEach = 3;                // levels a player shares at once, at most
constexpr std::size_t kCodesKept = 64;        // codes of pages a player remembers
constexpr int kLevelActionsPercent = 15;      // of a player's actions, with --levels

httplib::Headers Bearer(const std::string& token) {
  return {{"Authorization", "Bearer " + token}};
}

// Without an answer the transport error is named; otherwise the status and at most 120 characters
// of the body, so a whole save document never lands in an error entry.
std::string Describe(const httplib::Result& result) {
  if (!result) return httplib::to_string(result.error());
  return std::to_string(result->status) + " " + result->body.substr(0, 120);
}

/// Whether an upload that got this may still have been written: no answer, or the store
/// failed (the commit may have happened before the connection to the database broke).
bool MaybeWritten(const httplib::Result& result) {
  return !result || result->status >= 500;
}

/// The play time and hearts a document says it has, or -1.
std::pair<int, int> SecondsAndHearts(const std::string& body) {
  std::string problem;
  auto document = protocol::ReadCloudDocument(body, &problem);
  if (!document) return {-1, -1};
  return {document->secondsPlayed, document->hearts};
}

/// The picture the level "load PLAYER NUMBER" stands for: any player can make it again, so that
/// every level read back is compared whole, whoever shared it. Sizes, colours, blocks, a
/// sliding row and a light vary with the name, within what the game's reader takes.
std::string PictureOf(int player, int number) {
  std::mt19937 random(static_cast<std::uint32_t>(player) * 1000003u +
                      static_cast<std::uint32_t>(number) * 7919u + 17u);
  const int columns = 3 + static_cast<int>(random() % 16);
  const int rows = 1 + static_cast<int>(random() % 17);
  const auto colour = [&] { return protocol::kBrickColorNames[random() % 16]; };
  std::string text = "# load level " + std::to_string(player) + " " + std::to_string(number) +
                     "\nlegend:\n  a = " + std::string(colour()) +
                     " capsule\n  b = " + std::string(colour()) +
                     "\n  c = " + std::string(colour()) + "\n  # = unbreakable\n  o = circle\n";
  if (random() % 2) {
    char moving[64];
    std::snprintf(moving, sizeof moving, "moving: %d %s %.1f\n", int(random() % rows),
                  random() % 2 ? "left" : "right", 0.5 + (random() % 25) / 10.0);
    text += moving;
  }
  if (random() % 3 == 0) {
    text += "light: " + std::to_string(random() % rows) + " " + std::to_string(random() % columns) +
            ".5\n";
  }
  text += "grid:\n";
  static const char kCells[] = "..#oabcbcbc";
  for (int row = 0; row < rows; ++row) {
    std::string line(static_cast<std::size_t>(columns), '.');
    for (char& cell : line) cell = kCells[random() % (sizeof kCells - 1)];
    if (row == 0) line[0] = 'a';  // a brick to break, always
    text += "  " + line + "\n";
  }
  return text;
}

std::string LevelName(int player, int number) {
  return "load " + std::to_string(player) + " " + std::to_string(number);
}

std::string AuthorName(int player) {
  return "player " + std::to_string(player);
}

}  // namespace

void LoadPlayer::Fail(Op op, const httplib::Result& result) {
  const bool retry = result && result->has_header("Retry-After");
  stats_.Error(op, Describe(result), result ? result->status : 0, retry);
}

LoadPlayer::LoadPlayer(int index, const Endpoint& first, const Endpoint& second,
                       std::chrono::milliseconds meanThink, bool levels)
    : index_(index),
      endpoints_{first, second},
      meanThink_(meanThink),
      random_(7919 * index + 1),
      levels_(levels) {
  for (int d = 0; d < 2; ++d) devices_[d].client = Connect(endpoints_[d]);
}

std::unique_ptr<httplib::Client> LoadPlayer::Connect(const Endpoint& endpoint) const {
  // As the game's client does: one connection per request.
  auto client = std::make_unique<httplib::Client>(endpoint.host, endpoint.port);
  client->set_connection_timeout(std::chrono::seconds(5));
  client->set_read_timeout(std::chrono::seconds(20));
  client->set_write_timeout(std::chrono::seconds(5));
  // httplib sends a request's head and body in two writes; with Nagle's algorithm the body
  // would wait for the server's delayed ACK (some 40 ms).
  client->set_tcp_nodelay(true);
  return client;
}

template <class Call>
httplib::Result LoadPlayer::Timed(Call call, std::uint32_t* micros) {
  auto start = Clock::now();
  httplib::Result result = call();
  *micros = static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
  return result;
}

std::string LoadPlayer::DocumentOf(int device, int seconds) const {
  protocol::CloudDocument data;
  data.sfxVolume = 1;
  data.hearts = 1 + device;
  data.saveDate = "12/24/2026";
  data.secondsPlayed = seconds;
  for (int i = 0; i < kLevels; ++i) {
    data.levels.push_back({protocol::CatalogueLevelId(i),
                           i < seconds % kLevels,
                           i <= seconds % kLevels,
                           {float(index_ % 256), 40, 80},
                           {255, float(i % 256), 0},
                           0.5f,
                           i % 2 == 0,
                           (seconds + i) % 6});
  }
  return protocol::WriteCloudDocument(data);
}

// Skips the opening quote and lets strtoll stop at the closing one, so an ETag of "12" in quotes
// gives 12. One too short to hold a quoted digit gives -1.
std::int64_t LoadPlayer::VersionOf(const std::string& etag) {
  if (etag.size() < 3) return -1;
  return std::strtoll(etag.c_str() + 1, nullptr, 10);
}

bool LoadPlayer::SignIn() {
  std::uint32_t micros = 0;
  auto created = Timed([&] { return devices_[0].client->Post("/v1/accounts"); }, &micros);
  if (!created || created->status != 201) {
    Fail(Op::SignIn, created);
    return false;
  }
  stats_.Record(Op::SignIn, micros);
  auto account = nlohmann::json::parse(created->body);
  devices_[0].token = account["token"];
  code_ = account["code"];

  nlohmann::json request = {{"code", code_}};
  auto second = Timed(
      [&] { return devices_[1].client->Post("/v1/sessions", request.dump(), "application/json"); },
      &micros);
  if (!second || second->status != 201) {
    Fail(Op::SignIn, second);
    return false;
  }
  stats_.Record(Op::SignIn, micros);
  devices_[1].token = nlohmann::json::parse(second->body)["token"];
  return true;
}

bool LoadPlayer::KnownDocument(const std::string& etag, const std::string& body) {
  const std::int64_t version = VersionOf(etag);
  auto found = written_.find(version);
  if (found != written_.end()) {
    return body == DocumentOf(found->second.device, found->second.seconds);
  }
  // A version never answered: one of the uploads whose answer was lost, whole.
  auto [seconds, hearts] = SecondsAndHearts(body);
  const int device = hearts - 1;
  if (!unanswered_.count({device, seconds}) || body != DocumentOf(device, seconds)) return false;
  written_[version] = {device, seconds};
  return true;
}

void LoadPlayer::CheckDocument(const std::string& etag, const std::string& body) {
  ++stats_.checked;
  if (!KnownDocument(etag, body)) ++stats_.damaged;
}

void LoadPlayer::Read(int device) {
  std::uint32_t micros = 0;
  auto result = Timed(
      [&] { return devices_[device].client->Get(kSlot, Bearer(devices_[device].token)); }, &micros);
  bool expected = result && (result->status == 200 || (result->status == 404 && lastVersion_ == 0));
  if (!expected) return Fail(Op::Read, result);
  stats_.Record(Op::Read, micros);
  if (result->status == 200) {
    devices_[device].etag = result->get_header_value("ETag");
    CheckDocument(devices_[device].etag, result->body);
  }
}

void LoadPlayer::TakeUploadAnswer(Op op, int device, int seconds, const httplib::Result& result,
                                  std::uint32_t micros) {
  if (!result || result->status != 200) {
    if (MaybeWritten(result)) unanswered_.insert({device, seconds});
    return Fail(op, result);
  }
  stats_.Record(op, micros);
  const std::string etag = result->get_header_value("ETag");
  const std::string conflict = result->get_header_value("X-Conflict");
  std::int64_t version = VersionOf(etag);
  if (!conflict.empty()) ++stats_.conflicts;
  if (conflict == "kept-stored") {
    CheckDocument(etag, result->body);  // the answer carries what the slot holds
  } else {
    written_[version] = {device, seconds};
  }
  lastVersion_ = std::max(lastVersion_, version);
  devices_[device].etag = etag;
}

void LoadPlayer::Upload(int device) {
  Device& d = devices_[device];
  // Grows by 1 to 60 and is not rolled back when the upload fails, so no two uploads of a device
  // carry the same seconds.
  d.seconds += 1 + static_cast<int>(random_() % 60);
  const int seconds = d.seconds;
  const std::string document = DocumentOf(device, seconds);
  httplib::Headers headers = Bearer(d.token);
  // Before the device has seen a version there is nothing to match, and the header is left out.
  if (!d.etag.empty()) headers.emplace("If-Match", d.etag);
  std::uint32_t micros = 0;
  auto result =
      Timed([&] { return d.client->Put(kSlot, headers, document, "application/json"); }, &micros);
  TakeUploadAnswer(Op::Upload, device, seconds, result, micros);
}

void LoadPlayer::UploadBothAtOnce() {
  // Both devices start from the version the first one saw last, so at most one of them finds it
  // fresh and the other meets the conflict rule, possibly on another server.
  const std::string seen = devices_[0].etag;
  std::string documents[2];
  int seconds[2];
  for (int d = 0; d < 2; ++d) {
    devices_[d].seconds += 1 + static_cast<int>(random_() % 60);
    seconds[d] = devices_[d].seconds;
    documents[d] = DocumentOf(d, seconds[d]);
  }
  httplib::Result results[2] = {httplib::Result(nullptr, httplib::Error::Unknown),
                                httplib::Result(nullptr, httplib::Error::Unknown)};
  std::uint32_t micros[2] = {0, 0};
  auto upload = [&](int d) {
    httplib::Headers headers = Bearer(devices_[d].token);
    // A device that has seen no version yet says it saw the slot empty.
    headers.emplace(seen.empty() ? "If-None-Match" : "If-Match", seen.empty() ? "*" : seen);
    results[d] = Timed(
        [&] { return devices_[d].client->Put(kSlot, headers, documents[d], "application/json"); },
        &micros[d]);
  };
  std::thread other(upload, 1);
  upload(0);
  other.join();
  // The written one first: the other's answer may carry it as the slot's content.
  bool firstKept = results[0] && results[0]->get_header_value("X-Conflict") == "kept-stored";
  for (int d : {firstKept ? 1 : 0, firstKept ? 0 : 1}) {
    TakeUploadAnswer(Op::Conflict, d, seconds[d], results[d], micros[d]);
  }
  CheckCrossing(results, seconds);
}

void LoadPlayer::CheckCrossing(const httplib::Result (&results)[2], const int (&seconds)[2]) {
  for (const auto& result : results) {
    if (!result || result->status != 200) return;  // a fault took one: nothing to compare
  }
  ++stats_.crossings;
  // Both started from one version: at most one of them can have found it current.
  int plain = 0;
  std::int64_t lastVersion = -1;
  long long lastSeconds = -1;
  for (int d = 0; d < 2; ++d) {
    const std::string conflict = results[d]->get_header_value("X-Conflict");
    const long long held = std::atoll(results[d]->get_header_value("X-Seconds-Played").c_str());
    if (conflict.empty()) ++plain;
    // Kept the stored one: it played at least as long as this upload.
    if (conflict == "kept-stored" && held < seconds[d]) ++stats_.ruleBroken;
    const std::int64_t version = VersionOf(results[d]->get_header_value("ETag"));
    if (version > lastVersion) {
      lastVersion = version;
      lastSeconds = held;
    }
  }
  // What the slot holds afterwards played at least as long as either upload.
  if (plain > 1 || lastSeconds < std::max(seconds[0], seconds[1])) ++stats_.ruleBroken;
}

void LoadPlayer::SignInAndOut() {
  // A third device signs in with the code and signs out again.
  nlohmann::json request = {{"code", code_}};
  std::uint32_t micros = 0;
  auto signedIn = Timed(
      [&] { return devices_[1].client->Post("/v1/sessions", request.dump(), "application/json"); },
      &micros);
  if (!signedIn || signedIn->status != 201) return Fail(Op::SignIn, signedIn);
  stats_.Record(Op::SignIn, micros);
  std::string token = nlohmann::json::parse(signedIn->body)["token"];
  auto out = Timed(
      [&] { return devices_[0].client->Delete("/v1/sessions/current", Bearer(token)); }, &micros);
  if (!out || out->status != 204) return Fail(Op::SignOut, out);
  stats_.Record(Op::SignOut, micros);
}

void LoadPlayer::LevelAction() {
  const int roll = static_cast<int>(random_() % 100);
  if (roll < 20) {
    ShareLevel();
  } else if (roll < 50) {
    BrowseLevels();
  } else if (roll < 70) {
    FetchLevel();
  } else if (roll < 93) {
    LikeLevel();
  } else {
    DeleteLevel();
  }
}

bool LoadPlayer::CheckLevel(const nlohmann::json& level) {
  ++stats_.levelsChecked;
  int player = -1, number = -1;
  const bool whole =
      level.is_object() && level.value("name", "").size() < 40 &&
      std::sscanf(level.value("name", "").c_str(), "load %d %d", &player, &number) == 2 &&
      level.value("name", "") == LevelName(player, number) &&
      level.value("author", "") == AuthorName(player) &&
      level.value("picture", "") == PictureOf(player, number) &&
      protocol::CheckLevelPicture(level.value("picture", ""), nullptr).has_value() &&
      level.value("likes", -1) >= 0;
  if (!whole) ++stats_.levelsDamaged;
  return whole;
}

void LoadPlayer::Remember(const std::string& code) {
  seen_.push_back(code);
  if (seen_.size() > kCodesKept) seen_.pop_front();
}

std::string LoadPlayer::SomeCode() {
  const std::size_t choices = seen_.size() + mine_.size();
  if (choices == 0) return "";
  std::size_t pick = random_() % choices;
  if (pick < seen_.size()) return seen_[pick];
  auto it = mine_.begin();
  std::advance(it, static_cast<long>(pick - seen_.size()));
  return it->first;
}

void LoadPlayer::ShareLevel() {
  if (mine_.size() >= static_cast<std::size_t>(kLevelsEach)) return DeleteLevel();
  const int number = ++shares_;
  const nlohmann::json body = {{"name", LevelName(index_, number)},
                               {"author", AuthorName(index_)},
                               {"picture", PictureOf(index_, number)}};
  std::uint32_t micros = 0;
  auto result = Timed(
      [&] {
        return devices_[0].client->Post("/v1/levels", Bearer(devices_[0].token), body.dump(),
                                        "application/json");
      },
      &micros);
  // A share whose answer was lost may have been stored all the same: it is one level more of
  // the account's, under a code this player does not know, and nothing is checked of it.
  if (!result || (result->status != 201 && result->status != 200)) {
    return Fail(Op::Share, result);
  }
  stats_.Record(Op::Share, micros);
  ++stats_.levelsShared;
  const std::string code = nlohmann::json::parse(result->body, nullptr, false).value("code", "");
  mine_[code] = number;
}

void LoadPlayer::BrowseLevels() {
  // Newest or most liked first, from the start or on from the page read last.
  const bool liked = random_() % 2 == 0;
  std::string path = std::string("/v1/levels?limit=10&order=") + (liked ? "liked" : "new");
  if (!liked && !nextPage_.empty() && random_() % 2 == 0) path += "&after=" + nextPage_;
  std::uint32_t micros = 0;
  auto result = Timed([&] { return devices_[1].client->Get(path); }, &micros);
  if (!result || result->status != 200) return Fail(Op::Browse, result);
  stats_.Record(Op::Browse, micros);
  nlohmann::json page = nlohmann::json::parse(result->body, nullptr, false);
  if (!page.is_object() || !page["levels"].is_array()) {
    ++stats_.levelsChecked;
    ++stats_.levelsDamaged;
    return;
  }
  for (const nlohmann::json& level : page["levels"]) {
    if (CheckLevel(level)) Remember(level["code"]);
  }
  if (!liked) nextPage_ = page["next"].is_string() ? page["next"].get<std::string>() : "";
}

void LoadPlayer::FetchLevel() {
  const std::string code = SomeCode();
  if (code.empty()) return BrowseLevels();
  std::uint32_t micros = 0;
  auto result = Timed([&] { return devices_[1].client->Get("/v1/levels/" + code); }, &micros);
  const bool own = mine_.count(code) > 0;
  // Another player's level may be gone: its author deleted it.
  if (result && result->status == 404 && !own) {
    stats_.Record(Op::Fetch, micros);
    return;
  }
  if (!result || result->status != 200) {
    if (result && result->status == 404) ++stats_.levelsLost;
    return Fail(Op::Fetch, result);
  }
  stats_.Record(Op::Fetch, micros);
  CheckLevel(nlohmann::json::parse(result->body, nullptr, false));
}

void LoadPlayer::LikeLevel() {
  const std::string code = SomeCode();
  if (code.empty()) return BrowseLevels();
  const bool like = random_() % 3 != 0;
  const std::string path = "/v1/levels/" + code + "/like";
  std::uint32_t micros = 0;
  auto result = Timed(
      [&] {
        return like ? devices_[0].client->Put(path, Bearer(devices_[0].token), "", "text/plain")
                    : devices_[0].client->Delete(path, Bearer(devices_[0].token));
      },
      &micros);
  if (result && result->status == 404 && !mine_.count(code)) {
    stats_.Record(Op::Like, micros);  // gone meanwhile
    liked_.erase(code);
    return;
  }
  if (!result || result->status != 200) {
    likeInDoubt_.insert(code);
    return Fail(Op::Like, result);
  }
  stats_.Record(Op::Like, micros);
  nlohmann::json answer = nlohmann::json::parse(result->body, nullptr, false);
  const bool held = answer.is_object() && answer.value("liked", !like) == like &&
                    answer.value("likes", -1) >= (like ? 1 : 0);
  if (!held) ++stats_.likesWrong;
  liked_[code] = like;
}

void LoadPlayer::DeleteLevel() {
  if (mine_.empty()) return ShareLevel();
  const std::string code = mine_.begin()->first;
  std::uint32_t micros = 0;
  auto result = Timed(
      [&] { return devices_[0].client->Delete("/v1/levels/" + code, Bearer(devices_[0].token)); },
      &micros);
  mine_.erase(code);
  if (!result || result->status != 204) {
    if (result && result->status == 404) ++stats_.levelsLost;
    if (!result || result->status >= 500) inDoubt_.insert(code);
    return Fail(Op::Unshare, result);
  }
  stats_.Record(Op::Unshare, micros);
  deleted_.insert(code);
}

void LoadPlayer::CheckLevels() {
  // A server that is just back may still refuse for a moment; ask again a few times.
  const auto read = [&](const std::string& code) {
    httplib::Result result(nullptr, httplib::Error::Unknown);
    for (int attempt = 0; attempt < 10; ++attempt) {
      if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(500));
      result = devices_[attempt % 2].client->Get("/v1/levels/" + code, Bearer(devices_[0].token));
      if (result && result->status < 500 && result->status != 429) break;
    }
    return result;
  };
  for (const auto& [code, number] : mine_) {
    auto result = read(code);
    if (!result || result->status >= 500) {
      Fail(Op::Fetch, result);
    } else if (result->status != 200) {
      ++stats_.levelsLost;
    } else if (nlohmann::json level = nlohmann::json::parse(result->body, nullptr, false);
               CheckLevel(level) && level.value("mine", false) != true) {
      ++stats_.levelsDamaged;
    }
  }
  for (const std::string& code : deleted_) {
    auto result = read(code);
    if (!result || result->status >= 500) {
      Fail(Op::Fetch, result);
    } else if (result->status != 404) {
      ++stats_.levelsLost;  // deleted, yet there
    }
  }
  for (const auto& [code, like] : liked_) {
    if (likeInDoubt_.count(code)) continue;
    auto result = read(code);
    if (!result || result->status != 200) continue;  // deleted by its author, or unreachable
    ++stats_.likesChecked;
    if (nlohmann::json::parse(result->body, nullptr, false).value("liked", !like) != like) {
      ++stats_.likesWrong;
    }
  }
}

bool LoadPlayer::Run(Clock::time_point start, Clock::time_point until) {
  stats_.start = start;
  // Players arrive spread over the first second, not all in the same instant.
  std::this_thread::sleep_until(start + std::chrono::microseconds(random_() % kArrivalMicros));
  if (!SignIn()) return false;
  std::uniform_int_distribution<int> pick(0, 99);
  while (Clock::now() < until) {
    if (levels_ && pick(random_) < kLevelActionsPercent) {
      LevelAction();
    } else {
      int roll = pick(random_);
      int device = static_cast<int>(random_() % 2);
      if (roll < 40) {
        Read(device);
      } else if (roll < 75) {
        Upload(device);
      } else if (roll < 90) {
        UploadBothAtOnce();
      } else {
        SignInAndOut();
      }
    }
    if (meanThink_.count() > 0) {
      std::uniform_int_distribution<int> think(0, static_cast<int>(2 * meanThink_.count()));
      std::this_thread::sleep_for(std::chrono::milliseconds(think(random_)));
    }
  }
  return true;
}

void LoadPlayer::CheckFinal() {
  if (devices_[0].token.empty()) return;
  if (levels_) CheckLevels();
  // A server that is just back may still refuse for a moment; ask again a few times.
  httplib::Result result(nullptr, httplib::Error::Unknown);
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    result = devices_[0].client->Get(kSlot, Bearer(devices_[0].token));
    if (result && result->status < 500 && result->status != 429) break;
  }
  if (!result || result->status >= 500 || result->status == 429) return Fail(Op::Read, result);
  const bool everWritten = lastVersion_ > 0 || !unanswered_.empty();
  if (!everWritten) {
    if (result->status != 404) ++stats_.damaged;
    return;
  }
  if (result->status != 200) {
    if (lastVersion_ > 0) ++stats_.lost;
    return;
  }
  const std::string etag = result->get_header_value("ETag");
  const std::int64_t held = VersionOf(etag);
  std::string problem;
  if (!protocol::ReadCloudDocument(result->body, &problem) || !KnownDocument(etag, result->body)) {
    ++stats_.damaged;
  } else if (held < lastVersion_) {
    ++stats_.lost;  // the last upload answered 200 is not what the slot holds
  } else if (held > lastVersion_) {
    ++stats_.unansweredKept;  // a later upload, committed though its answer was lost
  }
  ++stats_.checked;
}

}  // namespace brickfall::load
