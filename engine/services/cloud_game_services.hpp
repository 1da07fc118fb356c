#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine_system.hpp"
#include "engine/services/cloud_account.hpp"
#include "engine/services/cloud_slot_cache.hpp"
#include "engine/services/game_services.hpp"
#include "engine/services/http_transport.hpp"
#include "engine/services/sign_in_prompt.hpp"

namespace engine {

class Engine;

/// The game-services client of our own cloud server, brickfall-cloud, over HTTP. Requests
/// travel on the platform's transport and never hold up a frame; their results, and the
/// results the client knows at once, reach the game at the start of a later frame.
///
/// It also keeps the device's internet flag: a probe of the server's health at start and every
/// 10 seconds of real time (the wall clock, whatever the game's frames say), one at a time, and
/// less often while the server asks for patience (429 or 503, with its Retry-After); with no
/// server set up the device counts as offline. The last cloud game read is kept in the data
/// directory, once it has been checked to be one, so that an open without network answers from
/// that copy.
///
/// What the server sends is checked before it is used: device tokens, account ids and transfer
/// codes must have the server's own form, versions must be versions, and a slot is kept on the
/// device only when it holds a cloud game with levels of the catalogue.
class CloudGameServices : public EngineSystem, public GameServices, public CloudAccountInfo {
 public:
  /// Real time between two health probes, seconds.
  static constexpr double kProbeSeconds = 10;
  /// The longest a server may make the probe wait, seconds, whatever its Retry-After says.
  static constexpr double kMaxProbeWaitSeconds = 15 * 60;
  /// Seconds of real time since some fixed moment; steady.
  using Clock = std::function<double()>;

  CloudGameServices(Engine& engine, std::unique_ptr<HttpTransport> transport);

  /// Talks to the server at `url` from now on; with `remember` the address is written into the
  /// account file. An account of another server is left behind. False, with the reason in
  /// `error`, for an address CheckCloudServerUrl refuses.
  bool UseServer(const std::string& url, bool remember, std::string* error);
  const std::string& serverUrl() const { return account_.serverUrl; }
  /// Whether the account file exists; the state dump shows only this.
  bool AccountFilePresent() const;
  /// Requests sent to the server since start, the health probes included.
  int requestsSent() const { return requestsSent_; }
  /// Health probes sent since start, and those whose answer (or failure) has come.
  int probesSent() const { return probesSent_; }
  int probesAnswered() const { return probesAnswered_; }
  /// Slot requests (open, commit, delete) sent since start.
  int slotRequestsSent() const { return slotRequestsSent_; }
  /// Sends a request of another part of the API (the shared levels) as the client sends its own:
  /// with this device's token when `signed_` and signed in, on the same transport and within its
  /// limits. `done` runs on the main thread; with no server set up it gets no answer (status 0)
  /// at the start of the next frame.
  void SendApiRequest(HttpRequest request, bool signed_, HttpTransport::Completion done);
  /// The clock the probes follow; the system's steady clock unless a test sets another.
  void SetClock(Clock clock) { clock_ = std::move(clock); }

  // GameServices.
  void Configure(const Configuration& configuration) override { configuration_ = configuration; }
  void Initialize() override { initialized_ = true; }
  void SetDebugLogging(bool on) override { debugLogging_ = on; }
  void Activate() override { active_ = true; }
  void Authenticate(SignInInteractivity interactivity, SignInHandler handler) override;
  bool IsAuthenticated() const override { return signedIn_; }
  void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                           ConflictResolutionStrategy strategy,
                                           OpenHandler handler) override;
  void CommitUpdate(const SavedGameMetadata& slot, const SavedGameMetadataUpdate& update,
                    std::vector<std::uint8_t> bytes, CommitHandler handler) override;
  void ReadBinaryData(const SavedGameMetadata& slot, ReadHandler handler) override;
  void Delete(const SavedGameMetadata& slot) override;
  void SignOut() override;

  // CloudAccountInfo.
  std::string TransferCode() const override { return signedIn_ ? account_.transferCode : ""; }
  void SetSignInPrompt(std::shared_ptr<SignInPrompt> prompt) override {
    prompt_ = std::move(prompt);
  }

  /// Delivers finished requests and the results due, and probes the server when it is time.
  void BeginFrame(Engine& engine) override;

 private:
  bool Ready() const { return initialized_ && active_ && configuration_.savedGames; }
  /// Runs `result` at the start of the next frame.
  void Defer(std::function<void()> result) { deferred_.push_back(std::move(result)); }
  /// Sends `request`, with this device's token when `signed_`; `quiet` requests are not logged.
  void Send(HttpRequest request, bool signed_, HttpTransport::Completion done, bool quiet = false);
  void Debug(const std::string& line) const;
  void SaveAccount();
  /// The server no longer knows this device's token: it is signed out here too.
  void DropToken();
  static RequestStatus StatusOf(const HttpResponse& response);

  void Probe();
  void Probed(const HttpResponse& response);

  /// Shows the prompt when the server can be reached; the sign-ins waiting fail otherwise.
  void Prompt();
  void Answered(SignInPrompt::Answer answer);
  void FinishSignIn(SignInStatus status);
  /// The server's answer to a sign-in; `code` is the code the player typed ("" for a new
  /// account).
  void SignedIn(const HttpResponse& response, const std::string& code);
  /// The sign-in in hand did not work: the prompt says why and waits for another answer.
  void SignInFailed(const std::string& problem);

  /// Keeps the slot's content as this device's copy, for this account, when it is a cloud game;
  /// forgets the copy otherwise. DropCache forgets it. Both tell the engine's storage, as
  /// SaveAccount does.
  void StoreCache(const std::string& name, const std::string& version, const std::string& document);
  void DropCache();

  Engine& engine_;
  std::unique_ptr<HttpTransport> transport_;
  CloudSlotCache cache_;
  std::shared_ptr<SignInPrompt> prompt_;
  CloudAccount account_;
  Configuration configuration_;
  Clock clock_;
  bool initialized_ = false;
  bool active_ = false;
  bool debugLogging_ = false;
  bool signedIn_ = false;
  /// Sign-ins waiting for the prompt's answer or the server's.
  std::vector<SignInHandler> signingIn_;
  bool promptOpen_ = false;
  /// A sign-in request is on its way; the prompt waits for it.
  bool signInSent_ = false;
  /// The prompt that may be shown once has been, in this run.
  bool promptedOnce_ = false;
  /// A prompt waits for the first health probe's answer.
  bool waitingForProbe_ = false;
  /// The content of each slot opened, until it is read.
  std::map<std::string, std::string> opened_;
  std::vector<std::function<void()>> deferred_;
  bool probeInFlight_ = false;
  /// When the next probe is due, on clock_; negative: at once.
  double nextProbeAt_ = -1;
  /// The wait after the last 429 or 503 without a Retry-After, seconds; doubles each time.
  double backOffSeconds_ = 0;
  bool probed_ = false;
  bool reachable_ = false;
  int requestsSent_ = 0;
  int probesSent_ = 0;
  int probesAnswered_ = 0;
  int slotRequestsSent_ = 0;
};

}  // namespace engine
