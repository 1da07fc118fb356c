#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// A local calendar date and time of day.
struct LocalDateTime {
  int year = 1970;
  int month = 1;  ///< 1 to 12
  int day = 1;    ///< 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

/// What the game asks of the device it runs on: where it may keep files, the local date, and
/// whether the internet is reachable.
class Device {
 public:
  /// Uses `dataDirectory` when given, else $XDG_DATA_HOME/brickfall, else
  /// ~/.local/share/brickfall. The folder is created on first use.
  explicit Device(std::string dataDirectory = {});

  /// The persistent data directory, without a trailing slash; created when missing.
  const std::string& DataDirectory() const;
  /// False when the data directory could not be created.
  bool DataDirectoryUsable() const;

  /// The local date and time now (the injected clock in tests).
  LocalDateTime Now() const { return clock_ ? clock_() : SystemNow(); }
  void SetClock(std::function<LocalDateTime()> clock) { clock_ = std::move(clock); }

  /// Whether the platform reports the internet as reachable; a setting, reachable by default.
  bool InternetReachable() const { return internetReachable_; }
  void SetInternetReachable(bool reachable) { internetReachable_ = reachable; }

  /// True when a touch screen is the input (the browser build on a phone).
  bool IsTouchPlatform() const { return touchPlatform_; }
  void SetTouchPlatform(bool touch) { touchPlatform_ = touch; }

  /// The languages the player's system asks for, most wanted first ("de_AT", "en"); set by the
  /// platform (the environment on the desktop, the browser's list in a page). Empty: none said.
  const std::vector<std::string>& PreferredLanguages() const { return preferredLanguages_; }
  void SetPreferredLanguages(std::vector<std::string> languages) {
    preferredLanguages_ = std::move(languages);
  }
  /// Whether the system asks for less motion on the screen (a browser's
  /// prefers-reduced-motion); a setting of the platform, off by default.
  bool PrefersReducedMotion() const { return reducedMotion_; }
  void SetPrefersReducedMotion(bool reduced) { reducedMotion_ = reduced; }

  static LocalDateTime SystemNow();
  static std::string DefaultDataDirectory();

 private:
  std::string dataDirectory_;
  mutable bool prepared_ = false;
  mutable bool usable_ = false;
  std::function<LocalDateTime()> clock_;
  bool internetReachable_ = true;
  bool touchPlatform_ = false;
  std::vector<std::string> preferredLanguages_;
  bool reducedMotion_ = false;
};

}  // namespace engine
