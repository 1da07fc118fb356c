#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/game_services.hpp"
#include "protocol/cloud_api.hpp"

namespace engine {
class Engine;
}

namespace brickfall {

/// The cloud operations on the player's one saved-game slot: save, read and delete, each with
/// a start action run at once and an ended action run exactly once when the operation has
/// finished in any way; and the sign-in on request and the sign-out. Outcomes reach the player
/// as top messages and the log as fixed upper-case lines.
class PlayServicesUtilities {
 public:
  using Action = std::function<void()>;
  using Status = engine::GameServices::RequestStatus;
  using Metadata = engine::GameServices::SavedGameMetadata;

  /// The player's one slot.
  static constexpr const char* kSlotName = protocol::kGameSlot;

  /// Writes the cloud document built from the local save file into the slot.
  static void SaveGameToCloud(engine::Engine& engine, Action startAction, Action savingEndedAction);
  /// Reads the slot's content into `dataReceivedFromCloud`.
  static void ReadGameDataFromCloud(engine::Engine& engine, Action startAction,
                                    Action readingEndedAction);
  /// Deletes the slot.
  static void DeleteCloudGame(engine::Engine& engine, Action startAction,
                              Action deletingEndedAction);
  /// Signs in, allowing the sign-in prompt.
  static void PromptSignIn(engine::Engine& engine);
  /// Signs out and tells the cloud save window.
  static void SignOut(engine::Engine& engine);
  /// The sign-in result handler of the start-up sign-in and of PromptSignIn.
  static void SignInResult(engine::Engine& engine, engine::GameServices::SignInStatus status);

  /// The cloud document of the last successful read; "" after a failed one.
  static inline std::string dataReceivedFromCloud;
  /// Whether the last upload found a game with as much play time or more that another device (or
  /// another upload) had stored meanwhile, which the cloud kept instead.
  static inline bool lastSaveKeptStored = false;

  /// `text` as the log shows a cloud text: whole when it is a cloud game, otherwise only its
  /// start and its size (nothing unchecked is logged in full). In a browser, whose log is the
  /// page's console, a cloud game shows only its size: the player's whole progress, tens of
  /// kilobytes, is no line for a console.
  static std::string LoggedCloudText(const std::string& text);

  /// Back to the values at start (tests).
  static void RestoreStartValues();

 private:
  static void SaveToCloudRequestCallback(engine::Engine& engine, Status status,
                                         const Metadata& metadata);
  static void SaveUploadCallback(engine::Engine& engine, Status status, const Metadata& metadata);
  static void ReadFromCloudRequestCallback(engine::Engine& engine, Status status,
                                           const Metadata& metadata);
  /// `slot` is the slot whose data this is, as its open found it.
  static void DataReturnedFromCloudCallback(engine::Engine& engine, Status status,
                                            const std::vector<std::uint8_t>& data,
                                            const Metadata& slot);
  static void DeleteCloudGameRequestCallback(engine::Engine& engine, Status status,
                                             const Metadata& metadata);
  /// The cloud document of the local save file, stamped with today's date and the play time in
  /// memory.
  static std::string GetDataForCloud(engine::Engine& engine);
  /// False, with the "No connected to internet." message, when the internet is unreachable.
  static bool CheckConnection(engine::Engine& engine);
  /// Opens the slot; `then` gets the result.
  static void OpenSlot(engine::Engine& engine,
                       void (*then)(engine::Engine&, Status, const Metadata&));

  /// The slot as the last successful read found it: the version the player has seen. An upload
  /// is a change of that version, so that an upload from another device in between goes to the
  /// server's conflict rule.
  static inline std::optional<Metadata> seenSlot;

  static inline Action saveFileEndedCallback;
  static inline Action deleteFileEndedCallback;
  static inline Action readFileEndedCallback;
};

}  // namespace brickfall
