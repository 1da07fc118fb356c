#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// The game-services client: sign-in and saved games, as the game uses them. Every result
/// handler runs on the main thread, at the start of a frame after the call that asked for it,
/// never inside that call.
class GameServices {
 public:
  /// What the client is set up to offer.
  struct Configuration {
    bool savedGames = false;
  };
  /// A configuration with saved games switched on.
  static Configuration ConfigurationWithSavedGames() { return Configuration{true}; }

  /// How far a sign-in may go in asking the player.
  enum class SignInInteractivity {
    /// Prompt unless the player has turned the prompt down before (then silent).
    kCanPromptOnce,
    /// Prompt whenever no account is signed in on this device.
    kCanPromptAlways,
  };
  enum class SignInStatus { kSuccess, kCanceled, kFailed };

  /// Where an open may take the slot from.
  enum class DataSource { kReadCacheOrNetwork, kReadNetworkOnly };
  /// Which of two conflicting versions of a slot survives.
  enum class ConflictResolutionStrategy { kUseLongestPlaytime };
  enum class RequestStatus { kSuccess, kTimeout, kAuthenticationError, kInternalError };

  /// An opened saved-game slot, as the client describes it.
  struct SavedGameMetadata {
    std::string name;
    /// The version the server gave the slot; empty for a slot never written.
    std::string version;
    /// Whether the slot holds a game (false: nothing was committed to it yet).
    bool exists = false;
    /// Whether the open was answered from the copy on this device.
    bool fromCache = false;
    /// After a commit: another device had stored a version with a longer play time since the
    /// one this commit was based on, and the slot kept that version, not these bytes.
    bool keptStored = false;
  };
  /// Changes to a slot's description, cover image or played time; the game sends none.
  struct SavedGameMetadataUpdate {};

  using SignInHandler = std::function<void(SignInStatus)>;
  using OpenHandler = std::function<void(RequestStatus, SavedGameMetadata)>;
  using CommitHandler = std::function<void(RequestStatus, SavedGameMetadata)>;
  using ReadHandler = std::function<void(RequestStatus, std::vector<std::uint8_t>)>;

  virtual ~GameServices() = default;

  /// Keeps the configuration for Initialize.
  virtual void Configure(const Configuration& configuration) = 0;
  /// Starts the client with the configuration.
  virtual void Initialize() = 0;
  /// Writes the client's requests and results to the engine's log (never a secret).
  virtual void SetDebugLogging(bool on) = 0;
  /// Makes this client the one that the game's sign-in and saved games go to.
  virtual void Activate() = 0;

  /// Signs the player in; `handler` runs once with the outcome.
  virtual void Authenticate(SignInInteractivity interactivity, SignInHandler handler) = 0;
  /// True while a player is signed in.
  virtual bool IsAuthenticated() const = 0;
  /// Opens the slot `name`; a slot never written opens as empty and nothing is created until a
  /// commit. `handler` gets the status and the slot's metadata.
  virtual void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                                   ConflictResolutionStrategy strategy,
                                                   OpenHandler handler) = 0;
  /// Stores `bytes` in the slot, as a change of the version `slot` describes: the version of an
  /// earlier open, or none for a slot that opened empty. When the slot has changed since, the
  /// conflict strategy decides. Success means the bytes are stored, or that the slot kept
  /// another device's version with a longer play time (`keptStored` in the handler's metadata).
  virtual void CommitUpdate(const SavedGameMetadata& slot, const SavedGameMetadataUpdate& update,
                            std::vector<std::uint8_t> bytes, CommitHandler handler) = 0;
  /// The bytes of the opened slot: empty for a slot never written.
  virtual void ReadBinaryData(const SavedGameMetadata& slot, ReadHandler handler) = 0;
  /// Deletes the opened slot; nothing is awaited.
  virtual void Delete(const SavedGameMetadata& slot) = 0;
  /// Signs the player out on this device.
  virtual void SignOut() = 0;
};

}  // namespace engine
