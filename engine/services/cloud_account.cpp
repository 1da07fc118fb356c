/*
 * Reads and writes the device's cloud account as a small JSON file, and decides which server
 * addresses may be used. Loading treats the file as untrusted input: fields of the wrong type
 * become empty, and credentials of the wrong form are dropped before a request can carry them. The
 * address check is separate from loading, so whoever loads an account has to run it on the stored
 * address.
 */
#include "engine/services/cloud_account.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/atomic_file.hpp"
#include "protocol/identifiers.hpp"

namespace engine {

namespace {

/// The account file holds an address, two ids and a code: a few hundred bytes.
constexpr std::size_t kMaxFileBytes = 16 * 1024;

/// The host of an authority "host[:port]" or "[v6]:port".
std::string HostOf(const std::string& authority) {
  // For "[::1]:8080" the bracket closes at index 4, so three characters from index 1 give "::1".
  // Without a closing bracket the host is empty, which no caller accepts.
  if (!authority.empty() && authority[0] == '[') {
    auto close = authority.find(']');
    return close == std::string::npos ? std::string() : authority.substr(1, close - 1);
  }
  return authority.substr(0, authority.find(':'));
}

/// Whether every character of `url` may stand in an address as it is: no spaces, no control
/// characters, nothing outside ASCII.
bool PlainAscii(const std::string& url) {
  for (char c : url) {
    auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F) return false;
  }
  return true;
}

}  // namespace

// An account can come back together with an error, when its credentials were dropped, so a caller
// has to look at both. A missing file gives neither.
std::optional<CloudAccount> CloudAccount::Load(const std::string& path, std::string* error) {
  AtomicFile::ReadResult file = AtomicFile::Read(path, kMaxFileBytes);
  if (file.status == AtomicFile::ReadStatus::kMissing) return std::nullopt;
  if (file.status != AtomicFile::ReadStatus::kOk) {
    if (error) *error = "The cloud account file " + path + " cannot be read (" + file.error + ")";
    return std::nullopt;
  }
  // Parsing with exceptions off turns damaged text into a discarded value, which the object check
  // below refuses.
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
  // The server makes these; anything else did not come from it and must not reach a request
  // (a token holding CR/LF would add a header to every one).
  const bool signedIn = !account.deviceToken.empty() || !account.accountId.empty();
  // Token and account id stand or fall together: either one alone, or one of the wrong form, signs
  // the device out. The server address and the declined prompt are kept.
  if (signedIn && (!brickfall::protocol::LooksLikeDeviceToken(account.deviceToken) ||
                   !brickfall::protocol::LooksLikeAccountId(account.accountId))) {
    if (error) {
      *error = "The cloud account file " + path +
               " holds a device token or account id the cloud server does not make; this "
               "device is signed out.";
    }
    account.accountId.clear();
    account.deviceToken.clear();
    account.transferCode.clear();
  }
  // A bad transfer code alone costs only the code; the device stays signed in.
  if (!account.transferCode.empty() &&
      !brickfall::protocol::LooksLikeTransferCode(account.transferCode)) {
    account.transferCode.clear();
  }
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
  const bool secure = url.compare(0, https.size(), https) == 0;
  const bool plain = !secure && url.compare(0, http.size(), http) == 0;
  if ((secure || plain) && !PlainAscii(url)) {
    return "the cloud server's address holds spaces or characters an address cannot hold";
  }
  const std::string rest = url.substr(secure ? https.size() : plain ? http.size() : 0);
  const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
  // Must come before the host is compared: HostOf stops at the first ':' and would read
  // "localhost" from the address below.
  if ((secure || plain) && authority.find('@') != std::string::npos) {
    // "http://localhost:80@192.0.2.1" names 192.0.2.1, whatever its start looks like.
    return "the cloud server's address may not hold a user name or password (\"@\")";
  }
  if (secure && !HostOf(authority).empty()) return "";
  if (plain) {
    std::string host = HostOf(authority);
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
