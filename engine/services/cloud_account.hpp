#pragma once

#include <optional>
#include <string>

namespace engine {

/// This device's link to a cloud server: where it is, and the account signed in on it. Kept in
/// "cloud-account.json" in the data directory, readable by its owner only. The token and the
/// transfer code are secrets: they are never logged, exported or shown in a state dump.
struct CloudAccount {
  std::string serverUrl;
  std::string accountId;
  std::string deviceToken;
  /// The code that signs another device into the account.
  std::string transferCode;
  /// The player chose "Not now" on the sign-in prompt.
  bool promptDeclined = false;

  bool signedIn() const { return !deviceToken.empty(); }

  /// The file's name in the data directory.
  static constexpr const char* kFileName = "cloud-account.json";

  /// The account in `path`; none when there is no file or (with `error` set) it cannot be read.
  static std::optional<CloudAccount> Load(const std::string& path, std::string* error);
  /// Writes the account to `path` atomically (a crash leaves the old or the new file) with mode
  /// 0600. False, with `error` set, when it cannot.
  bool Save(const std::string& path, std::string* error) const;
};

/// "" when `url` may be used as a cloud server: https://, or http:// to this machine only
/// (127.0.0.1, ::1, localhost). Otherwise what is wrong with it, in words for the player.
std::string CheckCloudServerUrl(const std::string& url);

}  // namespace engine
