#include "engine/services/cloud_account.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/atomic_file.hpp"

namespace engine {

namespace {

/// The account file holds an address, two ids and a code: a few hundred bytes.
constexpr std::size_t kMaxFileBytes = 16 * 1024;

std::string HostOf(const std::string& rest) {
  // rest: "host[:port][/path]" or "[v6]:port..."
  if (!rest.empty() && rest[0] == '[') {
    auto close = rest.find(']');
    return close == std::string::npos ? std::string() : rest.substr(1, close - 1);
  }
  return rest.substr(0, rest.find_first_of(":/"));
}

}  // namespace

std::optional<CloudAccount> CloudAccount::Load(const std::string& path, std::string* error) {
  AtomicFile::ReadResult file = AtomicFile::Read(path, kMaxFileBytes);
  if (file.status == AtomicFile::ReadStatus::kMissing) return std::nullopt;
  if (file.status != AtomicFile::ReadStatus::kOk) {
    if (error) *error = "The cloud account file " + path + " cannot be read (" + file.error + ")";
    return std::nullopt;
  }
  nlohmann::json json = nlohmann::json::parse(file.bytes, nullptr, false);
  auto field = [&json](const char* name) {
    auto found = json.find(name);
    return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
  };
  if (!json.is_object()) {
    if (error) *error = "The cloud account file " + path + " is not readable; it is ignored.";
    return std::nullopt;
  }
  CloudAccount account;
  account.serverUrl = field("server");
  account.accountId = field("account");
  account.deviceToken = field("token");
  account.transferCode = field("code");
  auto declined = json.find("promptDeclined");
  account.promptDeclined =
      declined != json.end() && declined->is_boolean() && declined->get<bool>();
  return account;
}

bool CloudAccount::Save(const std::string& path, std::string* error) const {
  nlohmann::ordered_json json = {{"server", serverUrl},
                                 {"account", accountId},
                                 {"token", deviceToken},
                                 {"code", transferCode},
                                 {"promptDeclined", promptDeclined}};
  const std::string text = json.dump(2) + "\n";
  std::string problem;
  if (AtomicFile::WriteText(path, text, &problem)) return true;
  if (error) *error = "The cloud account file " + path + " could not be written (" + problem + ")";
  return false;
}

std::string CheckCloudServerUrl(const std::string& url) {
  const std::string https = "https://";
  const std::string http = "http://";
  if (url.compare(0, https.size(), https) == 0 && HostOf(url.substr(https.size())).size() > 0) {
    return "";
  }
  if (url.compare(0, http.size(), http) == 0) {
    std::string host = HostOf(url.substr(http.size()));
    if (host == "127.0.0.1" || host == "::1" || host == "localhost") return "";
    return "the cloud server " + url +
           " would be reached without encryption; use https://, or http:// only for a server on "
           "this machine (127.0.0.1, ::1 or localhost)";
  }
  return "the cloud server must be an https:// address (or http://127.0.0.1:PORT for a server "
         "on this machine), not \"" +
         url + "\"";
}

}  // namespace engine
