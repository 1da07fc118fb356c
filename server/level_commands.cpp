#include "server/level_commands.hpp"

#include <ctime>

#include "protocol/identifiers.hpp"

namespace brickfall::server {

namespace {

constexpr int kDone = 0;
constexpr int kNoSuchLevel = 1;
constexpr int kBadCommand = 2;

const char* StateName(LevelVisibility visibility) {
  switch (visibility) {
    case LevelVisibility::Shown:
      return "shown";
    case LevelVisibility::HiddenByReports:
      return "hidden by reports";
    case LevelVisibility::HiddenByOperator:
      return "hidden by the operator";
  }
  return "?";
}

std::string Date(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&time, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return text;
}

// Names and pictures reach the terminal as they stand: the server took only printable ASCII
// names and pictures without control characters, so nothing shown can drive the terminal.
void Print(const StoredLevel& level, std::ostream& out) {
  out << "code     " << protocol::GroupedShareCode(level.code) << "\n"
      << "name     " << level.name << "\n"
      << "author   " << level.author << "\n"
      << "state    " << StateName(level.visibility) << "\n"
      << "likes    " << level.likes << "\n"
      << "reports  " << level.reports << " (" << level.reportsSinceShown << " since last shown)\n"
      << "shared   " << Date(level.createdAt) << "\n"
      << "picture:\n"
      << level.picture;
  if (!level.picture.empty() && level.picture.back() != '\n') out << "\n";
}

}  // namespace

bool IsLevelCommand(const std::string& word) {
  return word == "print-level" || word == "reported-levels" || word == "hide-level" ||
         word == "show-level";
}

int RunLevelCommand(SaveStore& store, const std::vector<std::string>& words, std::ostream& out,
                    std::ostream& errors) {
  if (words.empty() || !IsLevelCommand(words[0])) {
    errors << "brickfall-cloud: not a command\n";
    return kBadCommand;
  }
  const std::string& command = words[0];
  if (command == "reported-levels") {
    if (words.size() != 1) {
      errors << "brickfall-cloud: reported-levels takes no argument\n";
      return kBadCommand;
    }
    std::vector<StoredLevel> levels = store.ReportedLevels();
    for (const StoredLevel& level : levels) {
      out << protocol::GroupedShareCode(level.code) << "  " << StateName(level.visibility) << "  "
          << level.reportsSinceShown << " new reports of " << level.reports << "  \"" << level.name
          << "\" by " << level.author << "\n";
    }
    if (levels.empty()) out << "no level is hidden or reported\n";
    return kDone;
  }
  if (words.size() != 2) {
    errors << "brickfall-cloud: " << command << " takes a share code\n";
    return kBadCommand;
  }
  std::optional<std::string> code = protocol::CanonicalShareCode(words[1]);
  if (!code) {
    errors << "brickfall-cloud: a share code has 8 characters, XXXX-XXXX\n";
    return kBadCommand;
  }
  const std::string shown = protocol::GroupedShareCode(*code);
  if (command == "print-level") {
    std::optional<StoredLevel> level = store.ReadLevel(*code);
    if (!level) {
      errors << "brickfall-cloud: no level has the code " << shown << "\n";
      return kNoSuchLevel;
    }
    Print(*level, out);
    return kDone;
  }
  const bool hide = command == "hide-level";
  if (!store.SetLevelVisibility(
          *code, hide ? LevelVisibility::HiddenByOperator : LevelVisibility::Shown)) {
    errors << "brickfall-cloud: no level has the code " << shown << "\n";
    return kNoSuchLevel;
  }
  out << shown << (hide ? " is hidden\n" : " is shown again\n");
  return kDone;
}

}  // namespace brickfall::server
