#include "load_player.hpp"

#include <nlohmann/json.hpp>
#include <thread>

#include "protocol/catalogue_levels.hpp"
#include "protocol/cloud_document.hpp"

namespace brickfall::load {

namespace {

constexpr const char* kSlot = "/v1/slots/qelsavegame";
constexpr int kLevels = 274;                  // a document of the full catalogue, some 40 KB
constexpr unsigned kArrivalMicros = 1000000;  // players arrive within this much real time

httplib::Headers Bearer(const std::string& token) {
  return {{"Authorization", "Bearer " + token}};
}

std::string Describe(const httplib::Result& result) {
  if (!result) return httplib::to_string(result.error());
  return std::to_string(result->status) + " " + result->body.substr(0, 120);
}

}  // namespace

LoadPlayer::LoadPlayer(int index, const Endpoint& first, const Endpoint& second,
                       std::chrono::milliseconds meanThink)
    : index_(index), endpoints_{first, second}, meanThink_(meanThink), random_(7919 * index + 1) {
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

std::int64_t LoadPlayer::VersionOf(const std::string& etag) {
  if (etag.size() < 3) return -1;
  return std::strtoll(etag.c_str() + 1, nullptr, 10);
}

bool LoadPlayer::SignIn() {
  std::uint32_t micros = 0;
  auto created = Timed([&] { return devices_[0].client->Post("/v1/accounts"); }, &micros);
  if (!created || created->status != 201) {
    stats_.Error(Op::SignIn, Describe(created));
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
    stats_.Error(Op::SignIn, Describe(second));
    return false;
  }
  stats_.Record(Op::SignIn, micros);
  devices_[1].token = nlohmann::json::parse(second->body)["token"];
  return true;
}

void LoadPlayer::CheckDocument(const std::string& etag, const std::string& body) {
  ++stats_.checked;
  auto found = written_.find(VersionOf(etag));
  if (found == written_.end() || body != DocumentOf(found->second.device, found->second.seconds)) {
    ++stats_.damaged;
  }
}

void LoadPlayer::Read(int device) {
  std::uint32_t micros = 0;
  auto result = Timed(
      [&] { return devices_[device].client->Get(kSlot, Bearer(devices_[device].token)); }, &micros);
  bool expected = result && (result->status == 200 || (result->status == 404 && lastVersion_ == 0));
  if (!expected) return stats_.Error(Op::Read, Describe(result));
  stats_.Record(Op::Read, micros);
  if (result->status == 200) {
    devices_[device].etag = result->get_header_value("ETag");
    CheckDocument(devices_[device].etag, result->body);
  }
}

void LoadPlayer::TakeUploadAnswer(Op op, int device, int seconds, const httplib::Result& result,
                                  std::uint32_t micros) {
  if (!result || result->status != 200) return stats_.Error(op, Describe(result));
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
  d.seconds += 1 + static_cast<int>(random_() % 60);
  const int seconds = d.seconds;
  const std::string document = DocumentOf(device, seconds);
  httplib::Headers headers = Bearer(d.token);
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
    if (!seen.empty()) headers.emplace("If-Match", seen);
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
}

void LoadPlayer::SignInAndOut() {
  // A third device signs in with the code and signs out again.
  nlohmann::json request = {{"code", code_}};
  std::uint32_t micros = 0;
  auto signedIn = Timed(
      [&] { return devices_[1].client->Post("/v1/sessions", request.dump(), "application/json"); },
      &micros);
  if (!signedIn || signedIn->status != 201) return stats_.Error(Op::SignIn, Describe(signedIn));
  stats_.Record(Op::SignIn, micros);
  std::string token = nlohmann::json::parse(signedIn->body)["token"];
  auto out = Timed(
      [&] { return devices_[0].client->Delete("/v1/sessions/current", Bearer(token)); }, &micros);
  if (!out || out->status != 204) return stats_.Error(Op::SignOut, Describe(out));
  stats_.Record(Op::SignOut, micros);
}

bool LoadPlayer::Run(Clock::time_point start, Clock::time_point until) {
  // Players arrive spread over the first second, not all in the same instant.
  std::this_thread::sleep_until(start + std::chrono::microseconds(random_() % kArrivalMicros));
  if (!SignIn()) return false;
  std::uniform_int_distribution<int> pick(0, 99);
  while (Clock::now() < until) {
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
    if (meanThink_.count() > 0) {
      std::uniform_int_distribution<int> think(0, static_cast<int>(2 * meanThink_.count()));
      std::this_thread::sleep_for(std::chrono::milliseconds(think(random_)));
    }
  }
  return true;
}

void LoadPlayer::CheckFinal() {
  if (devices_[0].token.empty()) return;
  auto result = devices_[0].client->Get(kSlot, Bearer(devices_[0].token));
  if (!result) return stats_.Error(Op::Read, Describe(result));
  if (lastVersion_ == 0) {
    if (result->status != 404) ++stats_.damaged;
    return;
  }
  if (result->status != 200 || VersionOf(result->get_header_value("ETag")) != lastVersion_) {
    ++stats_.lost;
    return;
  }
  CheckDocument(result->get_header_value("ETag"), result->body);
  std::string problem;
  if (!protocol::ReadCloudDocument(result->body, &problem)) ++stats_.damaged;
}

}  // namespace brickfall::load
