#pragma once

#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "load_stats.hpp"

namespace brickfall::load {

/// A server of the run.
struct Endpoint {
  std::string host;
  int port;
};

/// One simulated player with two devices on one account, each device talking to its own server
/// when there are several. It signs in, then reads, uploads, makes both devices upload at once,
/// and signs further devices in and out, checking every document it reads back against what it
/// uploaded. With shared levels, it also shares a few levels of its own, reads pages of them
/// and levels by code, likes and unlikes them and deletes its own, checking every level it reads
/// against the picture its name stands for.
class LoadPlayer {
 public:
  using Clock = std::chrono::steady_clock;

  LoadPlayer(int index, const Endpoint& first, const Endpoint& second,
             std::chrono::milliseconds meanThink, bool levels);

  /// Arrives within a second of `start` and plays until `until`; false when it could not even
  /// sign in.
  bool Run(Clock::time_point start, Clock::time_point until);
  /// Reads the slot a last time: it must hold the last version answered, whole; and its levels
  /// and likes: each must be as last answered.
  void CheckFinal();

  const LoadStats& stats() const { return stats_; }

 private:
  struct Device {
    std::unique_ptr<httplib::Client> client;
    std::string token;
    std::string etag;  ///< the version this device saw last
    int seconds = 0;   ///< its play time, which grows
  };
  /// Who wrote a version, and with what play time: enough to make its document again.
  struct Written {
    int device;
    int seconds;
  };

  std::string DocumentOf(int device, int seconds) const;
  std::unique_ptr<httplib::Client> Connect(const Endpoint& endpoint) const;
  bool SignIn();
  void Read(int device);
  void Upload(int device);
  void UploadBothAtOnce();
  void SignInAndOut();
  void LevelAction();
  void ShareLevel();
  void BrowseLevels();
  void FetchLevel();
  void LikeLevel();
  void DeleteLevel();
  void CheckLevels();
  /// Compares a level read back with the one its name stands for; false when it is not.
  bool CheckLevel(const nlohmann::json& level);
  /// A code seen in pages or shared by this player, at random; "" when none.
  std::string SomeCode();
  void Remember(const std::string& code);
  /// Records an upload's answer; `op` says which kind it was.
  void TakeUploadAnswer(Op op, int device, int seconds, const httplib::Result& result,
                        std::uint32_t micros);
  /// Checks a slot's document, byte for byte, against the version it says it is.
  void CheckDocument(const std::string& etag, const std::string& body);
  /// Whether `body` is the document of version `etag`: one answered, or one sent whose answer
  /// was lost (then known from now on).
  bool KnownDocument(const std::string& etag, const std::string& body);
  /// Both devices uploaded from one version at once: their answers must follow the conflict
  /// rule.
  void CheckCrossing(const httplib::Result (&results)[2], const int (&seconds)[2]);
  void Fail(Op op, const httplib::Result& result);
  static std::int64_t VersionOf(const std::string& etag);

  template <class Call>
  httplib::Result Timed(Call call, std::uint32_t* micros);

  int index_;
  Endpoint endpoints_[2];
  std::chrono::milliseconds meanThink_;
  std::mt19937 random_;
  Device devices_[2];
  std::string code_;
  std::map<std::int64_t, Written> written_;  ///< every version answered
  /// Uploads (device, play time) without an answer, which may have been written all the same.
  std::set<std::pair<int, int>> unanswered_;
  std::int64_t lastVersion_ = 0;  ///< the highest version answered
  // Shared levels.
  bool levels_;
  int shares_ = 0;                     ///< levels this player has tried to share
  std::map<std::string, int> mine_;    ///< code -> number of each level it shares
  std::set<std::string> deleted_;      ///< own levels whose delete was answered 204
  std::set<std::string> inDoubt_;      ///< own levels whose delete went unanswered
  std::map<std::string, bool> liked_;  ///< code -> like state last answered
  std::set<std::string> likeInDoubt_;  ///< codes whose like or unlike went unanswered
  std::deque<std::string> seen_;       ///< codes of pages lately read
  std::string nextPage_;               ///< the cursor of the page after the last one read
  LoadStats stats_;
};

}  // namespace brickfall::load
