/*
 * Runs the window where the player compares, uploads, loads and deletes the cloud game. Cloud
 * calls are given steps of this window to run later; a finished read leaves its text in
 * PlayServicesUtilities, and TakeCloudRead turns it into the held cloud record. That record and
 * the device's values in SceneValues feed the same counting methods, which fill the screens and
 * decide whether an upload needs a question first. Loading the cloud game or deleting the device's
 * writes the save file, brings SceneValues into line with it and then reloads the menu.
 */
#include "cloud/cloud_data_window.hpp"

#include <algorithm>
#include <cstdlib>

#include "cloud/cloud_replace_question.hpp"
#include "cloud/play_services_utilities.hpp"
#include "common/buttons_clicks.hpp"
#include "common/utilities.hpp"
#include "engine/core/engine.hpp"
#include "engine/services/sign_in_prompt.hpp"
#include "state/cloud_record.hpp"
#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"
#include "state/tr.hpp"

namespace brickfall {

namespace {

/// "{0}/{1}".
std::string Ratio(int part, int whole) {
  return std::to_string(part) + "/" + std::to_string(whole);
}

// Gives null when no window is open, which lets the static sign-in callbacks be called at any
// time.
CloudDataWindow* OpenWindow(engine::Engine& engine) {
  engine::GameObject* object = engine.scene().FindWithTag(CloudDataWindow::kTag);
  return object ? object->GetComponent<CloudDataWindow>() : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* target = object.Get()) target->SetActive(active);
}

void SetText(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
  if (engine::TextLabel* target = label.Get()) target->text = text;
}

/// Whether `text` is all decimal digits, at least one.
bool Digits(const std::string& text) {
  // An empty part is refused, so a date such as "3//2024" is not taken for a complete one.
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

// The status comes first because the choice of dialog reads the two flags it sets.
void CloudDataWindow::OnCreated() {
  CheckPlayServicesStatus();
  OpenCorrespondingDialog();
}

void CloudDataWindow::CheckPlayServicesStatus() {
  connectionAvaliable = Utilities::CheckForConnectionAvailability(engine());
  userSigned = SceneValues::userSigned;
}

void CloudDataWindow::OpenCorrespondingDialog() {
  // Being offline outranks the sign-in state: even a signed-in player gets the offline screen, and
  // no cloud read is started.
  if (!connectionAvaliable) {
    SetActive(OfflineScreen, true);
    return;
  }
  if (userSigned) {
    ShowCloudDataScreen();
  } else {
    SetActive(NotSignedScreen, true);
  }
}

// Keeps at most one of the six screens up. The wanted screen is skipped in the loop, so one that
// is already showing is not switched off and on again.
void CloudDataWindow::Show(const engine::Ref<engine::GameObject>& screen) {
  for (const auto* each : {&NotSignedScreen, &OfflineScreen, &CloudDataScreen, &DeleteDataScreen,
                           &LoadingScreen, &CloudGameScreen}) {
    if (each->Get() != screen.Get()) SetActive(*each, false);
  }
  SetActive(screen, true);
}

// Wraps a step so that it can outlive the window: it holds a Ref, not `this`, and does nothing if
// the window has been closed by the time the cloud answers.
std::function<void()> CloudDataWindow::Later(void (CloudDataWindow::*step)()) {
  engine::Ref<CloudDataWindow> self = ref<CloudDataWindow>();
  return [self, step] {
    if (CloudDataWindow* window = self.Get()) (window->*step)();
  };
}

void CloudDataWindow::ShowLoadingScreen() {
  Show(LoadingScreen);
}

void CloudDataWindow::ShowSignInScreen() {
  Show(NotSignedScreen);
}

void CloudDataWindow::ShowCloudDataScreen() {
  Show(CloudDataScreen);
  // Hidden at each return to this screen, so the player has to ask for the transfer code again.
  if (engine::TextLabel* code = TransferCodeText.Get()) code->gameObject().SetActive(false);
  PlayServicesUtilities::ReadGameDataFromCloud(engine(), Later(&CloudDataWindow::ShowLoadingScreen),
                                               Later(&CloudDataWindow::SetCloudDataScreenValues));
  // The device's figures need no cloud answer, so they are filled in without waiting for the read.
  FillDeviceValues();
}

void CloudDataWindow::FillDeviceValues() {
  SetText(CompletedLevels, Ratio(GetCompletedLevelsNumber(true), LevelCount(true)));
  // A level counts for five stars, so 10 levels holding 32 stars read "32/50".
  SetText(StarsNumber, Ratio(GetCollectedStarsNumber(true), 5 * LevelCount(true)));
  SetText(TotalPlayTime, GetTimeFromSecondsPlayed(true));
}

void CloudDataWindow::SetCloudDataScreenValues() {
  SetActive(LoadingScreen, false);
  SetActive(CloudDataScreen, true);
  bool cloudGame = TakeCloudRead();
  // The flag is cleared before it is acted on, so one upload opens the cloud game's screen at most
  // once. Without a readable game the main screen stays.
  if (showCloudGameAfterRead_) {
    showCloudGameAfterRead_ = false;
    if (cloudGame) FillCloudGameFileScreen();
  }
}

// Turns the last read into the held record and returns true only if there is a game to show. The
// button to the cloud game follows the result, so it is not offered for an empty or unreadable
// document.
bool CloudDataWindow::TakeCloudRead() {
  const std::string& data = PlayServicesUtilities::dataReceivedFromCloud;
  engine().log().Info("DATA RECEIVED FROM CLOUD: " + PlayServicesUtilities::LoggedCloudText(data));
  if (data.empty()) {
    // Nothing in the cloud now: no older game stays behind to be compared with or loaded.
    deserializedDataFromCloud.reset();
    SetActive(GoToCloudGameScreenButton, false);
    return false;
  }
  DeserializeDataFromCloud();
  // DeserializeDataFromCloud reports failure by leaving the record empty, so this check must
  // follow it.
  if (!deserializedDataFromCloud) {
    SetActive(GoToCloudGameScreenButton, false);
    return false;
  }
  SetActive(GoToCloudGameScreenButton, true);
  engine().log().Info("FILE DATE: " + deserializedDataFromCloud->saveDate);
  std::string shown = "(";
  shown.append(GetDateFromGameData()).append(")");
  SetText(LoadFromCloudButtonDate, shown);
  return true;
}

void CloudDataWindow::DeserializeDataFromCloud() {
  std::string problem;
  // Parsed into a local first; the held record is replaced only once the read has succeeded.
  std::optional<GameData> read =
      ReadCloudGame(PlayServicesUtilities::dataReceivedFromCloud, &problem);
  if (read) {
    deserializedDataFromCloud = std::move(read);
    return;
  }
  // Not a game this device can load (not a cloud document, or no level of this game): nothing
  // of it is shown or loaded, and the player may still delete it or upload over it.
  engine().log().Error("The cloud game cannot be read: " + problem);
  deserializedDataFromCloud.reset();
  Utilities::CreateMessageTop(engine(), Tr("The cloud game cannot be read."),
                              Utilities::MessageTopTypes::Error);
}

// True when the cloud is ahead in either passed levels or play time. With 12 levels on both sides,
// 5000 s in the cloud against 4000 s here is enough; equal values are not a loss. Stars are not
// compared, and with no cloud record held the answer is false.
bool CloudDataWindow::UploadWouldLoseProgress() const {
  if (!deserializedDataFromCloud) return false;
  return GetCompletedLevelsNumber(false) > GetCompletedLevelsNumber(true) ||
         deserializedDataFromCloud->secondsPlayed > SceneValues::secondsPlayed;
}

void CloudDataWindow::SaveToCloud() {
  engine().log().Info("SAVE GAME BUTTON CLICK!");
  // With nothing to lose the upload starts at once; otherwise both sides are put to the player,
  // and UploadToCloud is handed on as a step for the question to run.
  if (!UploadWouldLoseProgress()) return UploadToCloud();
  // What the upload would carry: the device's levels, the play time in memory, today's date.
  GameData today;
  today.saveDate = FormatSaveDate(engine().device().Now());
  CloudReplaceQuestion::Side device{Ratio(GetCompletedLevelsNumber(true), LevelCount(true)),
                                    Ratio(GetCollectedStarsNumber(true), 5 * LevelCount(true)),
                                    GetTimeFromSecondsPlayed(true), ShownDate(today)};
  CloudReplaceQuestion::Side cloud{Ratio(GetCompletedLevelsNumber(false), LevelCount(false)),
                                   Ratio(GetCollectedStarsNumber(false), 5 * LevelCount(false)),
                                   GetTimeFromSecondsPlayed(false), GetDateFromGameData()};
  CloudReplaceQuestion::Ask(engine(), device, cloud, Later(&CloudDataWindow::UploadToCloud));
}

void CloudDataWindow::UploadToCloud() {
  PlayServicesUtilities::SaveGameToCloud(engine(), Later(&CloudDataWindow::ShowLoadingScreen),
                                         Later(&CloudDataWindow::UploadEnded));
}

void CloudDataWindow::UploadEnded() {
  // The main screen is read anew whatever the outcome; when the cloud kept another device's
  // game, that game is what the player sees next.
  showCloudGameAfterRead_ = PlayServicesUtilities::lastSaveKeptStored;
  // The flag has to be set before this call, because the end of the read that it starts is where
  // the flag is used up.
  ShowCloudDataScreen();
}

// Reads the cloud before offering anything, since the delete button depends on what is stored
// there.
void CloudDataWindow::ShowDeleteDataScreen() {
  Show(DeleteDataScreen);
  PlayServicesUtilities::ReadGameDataFromCloud(engine(), Later(&CloudDataWindow::ShowLoadingScreen),
                                               Later(&CloudDataWindow::SetUpDeleteDataScreen));
}

void CloudDataWindow::SetUpDeleteDataScreen() {
  SetActive(LoadingScreen, false);
  SetActive(DeleteDataScreen, true);
  engine().log().Info(
      "DATA RECEIVED FROM CLOUD: " +
      PlayServicesUtilities::LoggedCloudText(PlayServicesUtilities::dataReceivedFromCloud));
  // Tests the raw text, not the parsed record, so a document that this device cannot read can
  // still be deleted.
  SetActive(DeleteCloudDataButton, !PlayServicesUtilities::dataReceivedFromCloud.empty());
}

void CloudDataWindow::DeleteCloudGame() {
  // Afterwards the delete screen is opened anew, which reads again and so sets the button by what
  // the cloud then holds.
  PlayServicesUtilities::DeleteCloudGame(engine(), Later(&CloudDataWindow::ShowLoadingScreen),
                                         Later(&CloudDataWindow::ShowDeleteDataScreen));
}

void CloudDataWindow::DeleteDeviceGame() {
  // Starts from a new default game and carries over just the volume and the settings: progress is
  // deleted, preferences are not.
  GameData fresh = GameData::CreateDefaultData(engine().device().Now());
  fresh.sfxVolume = SceneValues::sfxVolume;
  fresh.settings = SceneValues::settings;
  GameDataManager::SaveData(engine(), fresh);
  // What is in memory follows the file at once: a play-time save before the menu reloads (the
  // game quitting, a scene change) must not bring the deleted progress back.
  SceneValues::hearts = fresh.hearts;
  SceneValues::levels = fresh.levels;
  SceneValues::secondsPlayed = fresh.secondsPlayed;
  ShowLoadingScreen();
  ReloadMenuAfter(engine().random().Int(kDeviceDeleteMinMs, kDeviceDeleteMaxMs));
}

void CloudDataWindow::ReloadMenuAfter(int milliseconds) {
  // The scene's button handler lives as long as the scene; the window may be closed meanwhile.
  engine::Component* owner = ButtonsClicks::Find(engine());
  // With no button handler in the scene the window itself carries the wait.
  if (!owner) owner = this;
  // The engine is captured instead of `this`, so the reload does not touch a window that may be
  // gone by then.
  engine::Engine* game = &engine();
  owner->WaitAsync(milliseconds, [game] { game->LoadScene("MainMenu"); });
}

void CloudDataWindow::ShowCloudGameFileScreen() {
  // Read again: another device may have uploaded since the main screen was shown.
  Show(CloudGameScreen);
  PlayServicesUtilities::ReadGameDataFromCloud(engine(), Later(&CloudDataWindow::ShowLoadingScreen),
                                               Later(&CloudDataWindow::SetUpCloudGameFileScreen));
}

void CloudDataWindow::SetUpCloudGameFileScreen() {
  SetActive(LoadingScreen, false);
  // The fresh read replaces the record held since the main screen, so what is shown here is also
  // what a load would take.
  if (TakeCloudRead()) return FillCloudGameFileScreen();
  // The cloud game is gone (or cannot be loaded): back to the main screen, without its button.
  Show(CloudDataScreen);
  FillDeviceValues();
}

// Reached from the main screen's read after an upload and from this screen's own read. Both call
// it only after TakeCloudRead has returned true, so a record is held.
void CloudDataWindow::FillCloudGameFileScreen() {
  Show(CloudGameScreen);
  SetText(CloudGameSaveDataText, Format(Tr("Game date: {0}"), GetDateFromGameData()));
  SetText(CloudGameCompletedLevelsText,
          Format(Tr("Completed levels: {0}"),
                 Ratio(GetCompletedLevelsNumber(false), LevelCount(false))));
  SetText(CloudGameStarsCollectedText,
          Format(Tr("Collected stars: {0}"),
                 Ratio(GetCollectedStarsNumber(false), 5 * LevelCount(false))));
  SetText(CloudGamePlayedTimeText, Format(Tr("Played time: {0}"), GetTimeFromSecondsPlayed(false)));
}

void CloudDataWindow::LoadCloudGameContent() {
  if (!deserializedDataFromCloud) return;  // the button shows only with a cloud game in hand
  ShowLoadingScreen();
  const GameData& cloud = *deserializedDataFromCloud;
  // Built on this game's own catalogue, so the level list stays complete: a level the cloud does
  // not mention keeps its default state, and a cloud level with an unknown id is dropped.
  GameData merged = GameData::CreateDefaultData(engine().device().Now());
  merged.hearts = cloud.hearts;
  merged.saveDate = cloud.saveDate;
  merged.secondsPlayed = cloud.secondsPlayed;
  // Volume and settings stay the device's own, whatever the cloud record holds.
  merged.sfxVolume = SceneValues::sfxVolume;
  merged.settings = SceneValues::settings;
  for (LevelData& level : merged.levels) {
    for (const LevelData& saved : cloud.levels) {
      if (saved.id != level.id) continue;
      // Only the progress is copied; the rest of the level comes from the catalogue. The search
      // stops at the first matching id, so a later duplicate in the cloud record has no effect.
      level.passed = saved.passed;
      level.unlocked = saved.unlocked;
      level.stars = saved.stars;
      break;
    }
  }
  GameDataManager::SaveData(engine(), merged);
  // Memory takes the merged values right after the file, so both hold the same progress while the
  // reload is pending.
  SceneValues::hearts = merged.hearts;
  SceneValues::sfxVolume = merged.sfxVolume;
  SceneValues::levels = merged.levels;
  SceneValues::secondsPlayed = merged.secondsPlayed;
  ReloadMenuAfter(engine().random().Int(kCloudLoadMinMs, kCloudLoadMaxMs));
}

void CloudDataWindow::ShowTransferCode() {
  engine::TextLabel* label = TransferCodeText.Get();
  if (!label) return;
  auto* account = engine().GetSystem<engine::CloudAccountInfo>();
  // No account system and an empty code end the same way: the player is asked to sign in again
  // instead of seeing a blank code.
  std::string code = account ? account->TransferCode() : "";
  label->text = code.empty() ? Tr("Sign in again with your transfer code to see it here.")
                             : Format(Tr("Your transfer code:\n{0}"), code);
  label->gameObject().SetActive(true);
}

void CloudDataWindow::UserSignedCallback(engine::Engine& engine) {
  if (CloudDataWindow* window = OpenWindow(engine)) window->ShowCloudDataScreen();
}

void CloudDataWindow::UserSignedOutCallback(engine::Engine& engine) {
  CloudDataWindow* window = OpenWindow(engine);
  if (!window) return;
  window->ShowLoadingScreen();
  // The loading screen stays up for a random time within the two limits before the sign-in screen
  // replaces it.
  int wait = engine.random().Int(kSignOutMinMs, kSignOutMaxMs);
  window->WaitAsync(wait, [window] { window->ShowSignInScreen(); });
}

std::string CloudDataWindow::PlayTimeText(int seconds) {
  // A negative time counts as 0. Hours are not split into days: 3725 s gives 1h 2min, and 90000 s
  // gives 25h 0min.
  seconds = std::max(0, seconds);
  // TRANSLATORS: a play time in hours and minutes, such as 3h 12min.
  return Format(TrC("play time", "{0}h {1}min"), seconds / 3600, seconds % 3600 / 60);
}

// Turns a month/day/year date into one with a short month name. Anything of another form is
// returned as it came, less its control characters, and a missing record gives a fixed date.
std::string CloudDataWindow::ShownDate(const std::optional<GameData>& record) {
  if (!record) return "1/1/1999";
  // A date from another device may hold anything; what cannot be drawn is left out.
  std::string date;
  for (char c : record->saveDate) {
    auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up are kept, so UTF-8 letters survive; control characters, line breaks among
    // them, are dropped.
    if (byte >= 0x20 && byte != 0x7F) date.push_back(c);
  }
  std::size_t first = date.find('/');
  std::size_t second = first == std::string::npos ? first : date.find('/', first + 1);
  // Exactly two slashes are required. "3/7/2024" has them at 1 and 3, which gives the parts "3",
  // "7" and "2024"; a third slash sends the text back unchanged.
  if (second == std::string::npos || date.find('/', second + 1) != std::string::npos) return date;
  std::string month = date.substr(0, first);
  std::string day = date.substr(first + 1, second - first - 1);
  std::string year = date.substr(second + 1);
  // The limit of two digits keeps the month within what atoi can convert. Day and year stay text,
  // so their length does not matter.
  if (!Digits(month) || month.size() > 2 || !Digits(day) || !Digits(year)) return date;
  int m = std::atoi(month.c_str());
  const auto& months = Utilities::ShortMonths();
  // Month 0 or 13 would index outside the list of names, so such a date is shown as it is.
  if (m < 1 || m > int(months.size())) return date;
  // TRANSLATORS: a date: {0} the short month name, {1} the day, {2} the year ("Mar/7/2024").
  return Format(TrC("date", "{0}/{1}/{2}"), Tr(months[std::size_t(m - 1)].c_str()), day, year);
}

std::string CloudDataWindow::GetDateFromGameData() const {
  return ShownDate(deserializedDataFromCloud);
}

// Picks the side to count: true for the device's levels in memory, false for the held cloud
// record. Null means that side has no data, and the counting methods then give 0. The pointer
// refers to the live list, so it must not be kept across a new read or load.
const std::vector<LevelData>* CloudDataWindow::Levels(bool device) const {
  if (device) return SceneValues::levels ? &*SceneValues::levels : nullptr;
  return deserializedDataFromCloud ? &deserializedDataFromCloud->levels : nullptr;
}

int CloudDataWindow::LevelCount(bool device) const {
  const std::vector<LevelData>* levels = Levels(device);
  return levels ? int(levels->size()) : 0;
}

int CloudDataWindow::GetCompletedLevelsNumber(bool device) const {
  int count = 0;
  if (const std::vector<LevelData>* levels = Levels(device)) {
    for (const LevelData& level : *levels) count += level.passed ? 1 : 0;
  }
  return count;
}

int CloudDataWindow::GetCollectedStarsNumber(bool device) const {
  int stars = 0;
  if (const std::vector<LevelData>* levels = Levels(device)) {
    for (const LevelData& level : *levels) stars += level.stars;
  }
  return stars;
}

std::string CloudDataWindow::GetTimeFromSecondsPlayed(bool device) const {
  if (device) return PlayTimeText(SceneValues::secondsPlayed);
  // With no cloud record the time is that of 0 seconds, shown as 0h 0min.
  return PlayTimeText(deserializedDataFromCloud ? deserializedDataFromCloud->secondsPlayed : 0);
}

}  // namespace brickfall
