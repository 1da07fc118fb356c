#pragma once

#include <string>

#include "engine/core/log.hpp"
#include "engine/render/font.hpp"

namespace engine {

/// The regular and bold faces of the user interface, loaded on first use. A face that cannot be
/// loaded is reported once, in one error line, and its text is not drawn.
class FontLibrary {
 public:
  FontLibrary() : regularPath_(Font::DefaultPath()), boldPath_(Font::DefaultBoldPath()) {}

  /// Where the faces are read from; forgets faces already loaded.
  void SetPaths(std::string regular, std::string bold);
  /// The face for `bold` text; the regular face when the bold one is missing; null when neither
  /// loads.
  Font* Get(bool bold, Log& log);

 private:
  struct Face {
    Font font;
    bool tried = false;
  };
  Font* Load(Face& face, const std::string& path, Log& log);

  std::string regularPath_;
  std::string boldPath_;
  Face regular_;
  Face bold_;
};

}  // namespace engine
