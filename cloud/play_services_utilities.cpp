/*
 * Saves, reads and deletes the player's one cloud slot, and passes sign-in results on to the game.
 * The three slot operations take the same path: run the start action, store the ended action,
 * check that the player is signed in, open the slot, and go on in a callback when the client
 * replies. Static fields carry what must last between these steps: the ended actions, the text
 * last read and the slot version last seen. A read records that version and a later save commits
 * against it, so the order of the two matters.
 */
#include "cloud/play_services_utilities.hpp"

#include "cloud/cloud_data_window.hpp"
#include "common/utilities.hpp"
#include "engine/core/engine.hpp"
#include "state/cloud_record.hpp"
#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"
#include "state/tr.hpp"

namespace brickfall {

namespace {

using Type = Utilities::MessageTopTypes;

engine::GameServices* Services(engine::Engine& engine) {
  return engine.GetSystem<engine::GameServices>();
}

// False also when the engine has no game services, so after a true result Services() can be
// dereferenced, as OpenSlot does.
bool Authenticated(engine::Engine& engine) {
  engine::GameServices* services = Services(engine);
  return services && services->IsAuthenticated();
}

/// Runs the stored ended action; it may start another operation that stores a new one.
void RunEnded(const PlayServicesUtilities::Action& ended) {
  // Runs a copy because `ended` refers to the static field itself: an action that starts another
  // operation assigns to that field, which would replace the function while it is still running.
  PlayServicesUtilities::Action run = ended;
  if (run) run();
}

/// Cloud text as ASCII: a character outside it becomes "?".
std::string AsciiText(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::uint8_t byte : bytes) text.push_back(byte < 0x80 ? char(byte) : '?');
  return text;
}

std::vector<std::uint8_t> AsciiBytes(const std::string& text) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size());
  for (char c : text) {
    // `char` may be signed, in which case a byte such as 0xC3 is negative and would pass the `<
    // 0x80` test without this cast.
    auto byte = static_cast<std::uint8_t>(c);
    bytes.push_back(byte < 0x80 ? byte : std::uint8_t('?'));
  }
  return bytes;
}

}  // namespace

// Pending ended actions are dropped without being run. A reply that arrives afterwards finds an
// empty action, which RunEnded skips.
void PlayServicesUtilities::RestoreStartValues() {
  dataReceivedFromCloud.clear();
  lastSaveKeptStored = false;
  seenSlot.reset();
  saveFileEndedCallback = nullptr;
  deleteFileEndedCallback = nullptr;
  readFileEndedCallback = nullptr;
}

// Describes cloud text for the log. A text of 500 bytes that doesn't parse as a cloud game gives
// its first 160 bytes and "... [not a cloud game: 500 bytes in all]".
std::string PlayServicesUtilities::LoggedCloudText(const std::string& text) {
  // A cloud game is a few tens of kilobytes; anything that is not one shows this much.
  constexpr std::size_t kShownBytes = 160;
  if (text.empty()) return text;
  // The null second argument means that only the result of the parse is wanted here, not the game.
  if (ReadCloudGame(text, nullptr)) {
#ifdef __EMSCRIPTEN__
    // In the browser build just the size is logged; elsewhere the whole document is.
    return "[a cloud game of " + std::to_string(text.size()) + " bytes]";
#else
    return text;
#endif
  }
  if (text.size() <= kShownBytes) return text + " [not a cloud game]";
  return text.substr(0, kShownBytes) + "... [not a cloud game: " + std::to_string(text.size()) +
         " bytes in all]";
}

// Shows the error message itself, so a caller that gets false has only its ended action left to
// run.
bool PlayServicesUtilities::CheckConnection(engine::Engine& engine) {
  if (Utilities::CheckForConnectionAvailability(engine)) return true;
  Utilities::CreateMessageTop(engine, Tr("No connected to internet."), Type::Error);
  return false;
}

// Call it only after Authenticated() has returned true, since the services pointer isn't tested
// here. `then` is a plain function pointer and can capture nothing, which is why the ended actions
// wait in static fields.
void PlayServicesUtilities::OpenSlot(engine::Engine& engine,
                                     void (*then)(engine::Engine&, Status, const Metadata&)) {
  engine::Engine* owner = &engine;
  Services(engine)->OpenWithAutomaticConflictResolution(
      kSlotName, engine::GameServices::DataSource::kReadCacheOrNetwork,
      engine::GameServices::ConflictResolutionStrategy::kUseLongestPlaytime,
      [owner, then](Status status, Metadata metadata) { then(*owner, status, metadata); });
}

// Once `startAction` has run, the early exits and both callbacks run the ended action, so whatever
// the start action put up can be taken down again. One save action is stored at a time; a new call
// replaces it.
void PlayServicesUtilities::SaveGameToCloud(engine::Engine& engine, Action startAction,
                                            Action savingEndedAction) {
  if (startAction) startAction();
  engine.log().Info("ACTION STARTED");
  saveFileEndedCallback = std::move(savingEndedAction);
  if (!CheckConnection(engine)) return RunEnded(saveFileEndedCallback);
  if (!Authenticated(engine)) {
    RunEnded(saveFileEndedCallback);
    Utilities::CreateMessageTop(engine, Tr("Cannot save to cloud. User is not authenticated."),
                                Type::Error);
    engine.log().Info("CANNOT SAVE TO CLOUD. USER NOT AUTHENTICATED.");
    return;
  }
  OpenSlot(engine, SaveToCloudRequestCallback);
}

// Second step of a save, with the slot open. If no version has been seen yet, the upload is
// committed against the one just opened.
void PlayServicesUtilities::SaveToCloudRequestCallback(engine::Engine& engine, Status status,
                                                       const Metadata& metadata) {
  engine.log().Info("SAVE REQUEST PHASE");
  if (status == Status::kSuccess) {
    engine::Engine* owner = &engine;
    // The upload changes the version the player compared with, not the one just opened.
    Services(engine)->CommitUpdate(
        seenSlot ? *seenSlot : metadata, {}, AsciiBytes(GetDataForCloud(engine)),
        [owner](Status result, Metadata stored) { SaveUploadCallback(*owner, result, stored); });
    return;
  }
  RunEnded(saveFileEndedCallback);
  Utilities::CreateMessageTop(engine, Tr("Failed to save game to server."), Type::Error);
  engine.log().Info("REQUEST TO SAVE DATA TO CLOUD FAILED.");
}

void PlayServicesUtilities::SaveUploadCallback(engine::Engine& engine, Status status,
                                               const Metadata& metadata) {
  engine.log().Info("SAVE UPLOAD CALLBACK");
  // Set before the ended action runs at the bottom, so that action can tell an upload that was
  // stored from one where the cloud kept its own game.
  lastSaveKeptStored = status == Status::kSuccess && metadata.keptStored;
  if (status == Status::kSuccess) seenSlot = metadata;
  if (lastSaveKeptStored) {
    // Another device (or a second upload) got there first with as much play time or more.
    Utilities::CreateMessageTop(
        engine, Tr("The cloud kept the game uploaded meanwhile: it has as much play time or more."),
        Type::Error);
    engine.log().Info("CLOUD KEPT THE GAME UPLOADED MEANWHILE.");
  } else if (status == Status::kSuccess) {
    Utilities::CreateMessageTop(engine, Tr("Game progress uploaded."), Type::Success);
    engine.log().Info("GAME SAVE SUCCESFULLY UPLOADED.");
  } else {
    Utilities::CreateMessageTop(engine, Tr("Failed to upload game save file."), Type::Error);
    engine.log().Info("FAILED WHEN UPLOADING GAME SAVE.");
  }
  RunEnded(saveFileEndedCallback);
}

// Takes the game from GameDataManager and overwrites the date and play time in the local copy, so
// the document carries the moment of the upload and the running count of seconds.
std::string PlayServicesUtilities::GetDataForCloud(engine::Engine& engine) {
  GameData data = GameDataManager::LoadData(engine);
  data.saveDate = FormatSaveDate(engine.device().Now());
  data.secondsPlayed = SceneValues::secondsPlayed;
  return ToCloudDocument(data);
}

void PlayServicesUtilities::ReadGameDataFromCloud(engine::Engine& engine, Action startAction,
                                                  Action readingEndedAction) {
  if (startAction) startAction();
  readFileEndedCallback = std::move(readingEndedAction);
  engine.log().Info("READING FROM CLOUD...");
  if (!Authenticated(engine)) {
    RunEnded(readFileEndedCallback);
    Utilities::CreateMessageTop(
        engine, Tr("Failed to get save file from server. User is not authenticated."), Type::Error);
    engine.log().Info("CANNOT READ SAVE FROM THE CLOUD. USER NOT AUTHENTICATED.");
    return;
  }
  // No connection test here: without a network the client may answer from its copy.
  OpenSlot(engine, ReadFromCloudRequestCallback);
}

// Second step of a read. The lambda copies `metadata`, as the reference need not outlive this call
// and the last step records which version the bytes came from.
void PlayServicesUtilities::ReadFromCloudRequestCallback(engine::Engine& engine, Status status,
                                                         const Metadata& metadata) {
  engine.log().Info("READ FROM CLOUD REQUEST CALLBACK...");
  if (status == Status::kSuccess) {
    engine::Engine* owner = &engine;
    Services(engine)->ReadBinaryData(
        metadata, [owner, metadata](Status result, std::vector<std::uint8_t> data) {
          DataReturnedFromCloudCallback(*owner, result, data, metadata);
        });
    return;
  }
  engine.log().Info("COULD NOT READ DATA FROM CLOUD.");
  Utilities::CreateMessageTop(engine, Tr("Failed to read data from server."), Type::Error);
  RunEnded(readFileEndedCallback);
}

// Last step of a read. The text and its version are set or cleared together, before the ended
// action runs, so that action can use the text at once. After a failure here the next save falls
// back to the version it opens.
void PlayServicesUtilities::DataReturnedFromCloudCallback(engine::Engine& engine, Status status,
                                                          const std::vector<std::uint8_t>& data,
                                                          const Metadata& slot) {
  engine.log().Info("CHECKING DATA RETURNED...");
  if (status == Status::kSuccess) {
    dataReceivedFromCloud = AsciiText(data);
    seenSlot = slot;
    engine.log().Info("DATA RECEIVED FROM CLOUD: " + LoggedCloudText(dataReceivedFromCloud));
  } else {
    Utilities::CreateMessageTop(engine, Tr("Failed to get data from server."), Type::Error);
    engine.log().Info("COULD NOT GET DATA FROM CLOUD");
    dataReceivedFromCloud = "";
    seenSlot.reset();
  }
  engine.log().Info("DATA AFTER CHECK: " + LoggedCloudText(dataReceivedFromCloud));
  RunEnded(readFileEndedCallback);
}

// Deleting needs the slot's metadata, so the slot is opened first, just as for a save.
void PlayServicesUtilities::DeleteCloudGame(engine::Engine& engine, Action startAction,
                                            Action deletingEndedAction) {
  if (startAction) startAction();
  deleteFileEndedCallback = std::move(deletingEndedAction);
  if (!CheckConnection(engine)) return RunEnded(deleteFileEndedCallback);
  if (!Authenticated(engine)) {
    RunEnded(deleteFileEndedCallback);
    Utilities::CreateMessageTop(engine, Tr("User is not authenticated."), Type::Error);
    engine.log().Info("CANNOT DELETE CLOUD FILE. USER NOT AUTHENTICATED.");
    return;
  }
  OpenSlot(engine, DeleteCloudGameRequestCallback);
}

void PlayServicesUtilities::DeleteCloudGameRequestCallback(engine::Engine& engine, Status status,
                                                           const Metadata& metadata) {
  if (status == Status::kSuccess) {
    Services(engine)->Delete(metadata);
    Utilities::CreateMessageTop(engine, Tr("Deleted game file succesfuly."), Type::Success);
    engine.log().Info("DELETED GAME FILE SUCCESFULY.");
  } else {
    Utilities::CreateMessageTop(engine, Tr("Failed to delete game file."), Type::Error);
    engine.log().Info("REQUEST TO DELETE CLOUD FILE FAILED.");
  }
  RunEnded(deleteFileEndedCallback);
}

void PlayServicesUtilities::SignInResult(engine::Engine& engine,
                                         engine::GameServices::SignInStatus status) {
  if (status == engine::GameServices::SignInStatus::kSuccess) {
    // Set before the window is told, so that code run from the callback already sees the player as
    // signed in.
    SceneValues::userSigned = true;
    CloudDataWindow::UserSignedCallback(engine);
  } else {
    SceneValues::userSigned = false;
  }
}

// Unlike the sign-in at start, which may prompt once, this one may prompt each time. Without game
// services it reports a failure through the same SignInResult path.
void PlayServicesUtilities::PromptSignIn(engine::Engine& engine) {
  engine::GameServices* services = Services(engine);
  if (!services) return SignInResult(engine, engine::GameServices::SignInStatus::kFailed);
  engine::Engine* owner = &engine;
  services->Authenticate(
      engine::GameServices::SignInInteractivity::kCanPromptAlways,
      [owner](engine::GameServices::SignInStatus status) { SignInResult(*owner, status); });
}

void PlayServicesUtilities::SignOut(engine::Engine& engine) {
  if (engine::GameServices* services = Services(engine)) services->SignOut();
  // Forgets the version seen under this account, so a save after another sign-in isn't committed
  // against it.
  seenSlot.reset();
  // Signed out means the window must not open on a screen whose read can only fail.
  SceneValues::userSigned = false;
  CloudDataWindow::UserSignedOutCallback(engine);
}

}  // namespace brickfall
