#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/http_transport.hpp"
#include "protocol/cloud_api.hpp"
#include "protocol/identifiers.hpp"

namespace engine {

class CloudGameServices;

/// The shared levels of the cloud server, as the game uses them: publish a level, fetch one by
/// its share code, list them page by page (newest or most liked first), like, unlike and report.
/// Requests go through the game-services client (its server, token, transport and limits);
/// every answer is checked before anything of it reaches the game, and handlers run on the main
/// thread.
class CloudLevels {
 public:
  /// Longest name and author a level carries, in characters, and the largest picture in bytes.
  static constexpr std::size_t kMaxName = brickfall::protocol::kMaxLevelName;
  static constexpr std::size_t kMaxAuthor = brickfall::protocol::kMaxAuthorName;
  static constexpr std::size_t kMaxPicture = brickfall::protocol::kMaxLevelPictureBytes;
  /// Most levels a page holds, and the longest cursor to the next page.
  static constexpr std::size_t kMaxPage = std::size_t(brickfall::protocol::kLevelsPerPage);
  static constexpr std::size_t kMaxCursor = brickfall::protocol::kMaxCursorLength;

  /// A level as the list shows it (its code as the server shows it); `picture` is filled by
  /// Fetch, and by List when the page brings it.
  struct Level {
    std::string code;
    std::string name;
    std::string author;
    std::string picture;
    long long likes = 0;
    std::string date;
  };
  struct Page {
    std::vector<Level> levels;
    /// The cursor of the next page; empty on the last.
    std::string next;
  };
  /// How a request ended.
  enum class Status {
    kOk,
    /// No server, or it could not be reached or answered in time.
    kOffline,
    /// The request needs a signed-in device.
    kNotSignedIn,
    kNotFound,
    /// The server refused the request (400, 403, 409, 413, 429...).
    kRefused,
    /// The answer was not what the API promises.
    kBadAnswer,
  };

  explicit CloudLevels(CloudGameServices& services) : services_(services) {}

  /// The share code as the player may type it (any case, with the dash or spaces), in the form
  /// the server shows it ("XXXX-XXXX"); none when it cannot be a code.
  static std::optional<std::string> CanonicalCode(const std::string& typed);

  void Publish(const std::string& name, const std::string& author, const std::string& picture,
               std::function<void(Status, std::string code)> done);
  void Fetch(const std::string& code, std::function<void(Status, Level)> done);
  /// `order` is "new" or "liked"; `after` the cursor of the page before ("" for the first).
  void List(const std::string& order, const std::string& after,
            std::function<void(Status, Page)> done);
  void Like(const std::string& code, bool like, std::function<void(Status)> done);
  void Report(const std::string& code, std::function<void(Status)> done);

  /// The checks of the answers, for tests: what an answer's body gives, or none.
  static std::optional<Level> ReadLevel(const std::string& body, bool withPicture);
  static std::optional<Page> ReadPage(const std::string& body);

 private:
  static Status StatusOf(const HttpResponse& response);
  CloudGameServices& services_;
};

}  // namespace engine
