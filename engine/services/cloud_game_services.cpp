/*
 * Connects the game's sign-in and saved-game calls to a cloud server over HTTP. BeginFrame drives
 * it: it hands out deferred results and finished answers, then probes the server when a probe is
 * due. Sign-in goes through a prompt and ends in a token; only after that do slot calls go out,
 * and otherwise they are answered with an authentication error. Opening or committing a slot
 * leaves its document in opened_, where ReadBinaryData finds it, and a copy on the device that can
 * stand in when the server gives no answer.
 */
#include "engine/services/cloud_game_services.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/engine.hpp"
#include "engine/i18n/translations.hpp"
#include "protocol/cloud_api.hpp"
#include "protocol/cloud_document.hpp"
#include "protocol/entity_tag.hpp"
#include "protocol/identifiers.hpp"

namespace engine {

namespace {

namespace api = brickfall::protocol;

// The steady clock does not jump when the system time is changed, so probe times stay in order.
// Its start is arbitrary: only differences mean anything.
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// The version an ETag names, as the metadata keeps it ("12"); "" when the header is not the
/// tag of one version.
std::string VersionOf(const std::string& entityTag) {
  std::optional<api::EntityTag> tag = api::ParseEntityTag(entityTag);
  return tag && !tag->any ? std::to_string(tag->version) : std::string();
}

/// The version kept in metadata as an entity tag to send; none when it is not a version.
std::optional<std::string> TagOf(const std::string& version) {
  // Metadata keeps the bare number while the parser takes the header's form, so the quotes are put
  // back first.
  std::optional<api::EntityTag> tag = api::ParseEntityTag("\"" + version + "\"");
  if (!tag || tag->any) return std::nullopt;
  return api::QuotedVersion(tag->version);
}

/// The seconds of a Retry-After header given as a whole number; none for a date or anything
/// else.
std::optional<double> RetryAfterSeconds(const std::string& header) {
  // At most nine characters, all digits, so std::stod can neither throw nor overflow; "120" gives
  // 120 seconds.
  if (header.empty() || header.size() > 9) return std::nullopt;
  for (char c : header) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return std::stod(header);
}

std::vector<std::uint8_t> AsBytes(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

/// Why a sign-in answer did not sign the player in, in the player's words.
std::string SignInProblem(const HttpResponse& response, bool withCode) {
  // Statuses 400 and 401 speak of the transfer code only when one was sent; for a new account they
  // fall through to the general message.
  if (response.status == 0) return Tr("The cloud server cannot be reached. Try again later.");
  if (withCode && response.status == 401) {
    return Tr("No cloud account has this transfer code.");
  }
  if (withCode && response.status == 400) {
    return Tr("A transfer code has 16 letters and digits, like ABCD-EFGH-JKMN-PQRS.");
  }
  if (response.status == 429) return Tr("Too many sign-in attempts. Wait a minute and try again.");
  return Tr("The cloud server could not sign you in. Try again later.");
}

}  // namespace

// A stored token does not sign the player in here: that waits for Authenticate. A refused server
// address is cleared in memory, which stops probes and makes sign-in fail, but nothing is written
// to the file at this point.
CloudGameServices::CloudGameServices(Engine& engine, std::unique_ptr<HttpTransport> transport)
    : engine_(engine),
      transport_(std::move(transport)),
      cache_(engine.device().DataDirectory() + "/" + CloudSlotCache::kFileName),
      clock_(SteadySeconds) {
  // Offline until the server has answered a probe.
  engine_.device().SetInternetReachable(false);
  std::string error;
  std::string path = engine_.device().DataDirectory() + "/" + CloudAccount::kFileName;
  if (std::optional<CloudAccount> stored = CloudAccount::Load(path, &error)) {
    account_ = *stored;
    std::string problem = CheckCloudServerUrl(account_.serverUrl);
    if (!account_.serverUrl.empty() && !problem.empty()) {
      engine_.log().Error("Cloud save is off: " + problem);
      account_.serverUrl.clear();
    }
  }
  // Outside the block above because Load can report an error with or without returning an account.
  if (!error.empty()) engine_.log().Error(error);
}

// Naming the server already in use keeps the account and all that is known of its reachability.
// Without `remember` the choice stays in memory until something else saves the account.
bool CloudGameServices::UseServer(const std::string& url, bool remember, std::string* error) {
  std::string problem = CheckCloudServerUrl(url);
  if (!problem.empty()) {
    if (error) *error = problem;
    return false;
  }
  if (url != account_.serverUrl) {
    // An account lives on one server; another server starts without one.
    CloudAccount fresh;
    // The whole account is replaced, so an earlier "Not now" is forgotten too. The probe time of
    // -1 below means at once: the next BeginFrame may probe without waiting.
    fresh.serverUrl = url;
    account_ = fresh;
    signedIn_ = false;
    reachable_ = false;
    probed_ = false;
    nextProbeAt_ = -1;
    backOffSeconds_ = 0;
  }
  if (remember) SaveAccount();
  return true;
}

// Tests only that the file exists; one that Load would refuse counts as well.
bool CloudGameServices::AccountFilePresent() const {
  struct stat info;
  std::string path = engine_.device().DataDirectory() + "/" + CloudAccount::kFileName;
  return ::stat(path.c_str(), &info) == 0;
}

void CloudGameServices::BeginFrame(Engine& engine) {
  std::vector<std::function<void()>> due;
  // The list is emptied before its results run, so a result that defers another leaves it for the
  // next frame instead of growing the list being walked.
  due.swap(deferred_);
  transport_->DeliverFinished();
  for (auto& result : due) result();

  if (account_.serverUrl.empty()) {
    reachable_ = false;
  } else if (!probeInFlight_ && (nextProbeAt_ < 0 || clock_() >= nextProbeAt_)) {
    Probe();
  }
  // Reported last, so that a probe answered earlier in this call already counts for the frame.
  engine.device().SetInternetReachable(reachable_);
}

void CloudGameServices::Probe() {
  probeInFlight_ = true;
  ++probesSent_;
  HttpRequest probe;
  probe.path = api::kHealthPath;
  // Sent without the token, and quietly: Probed logs only a change of reachability, not each
  // probe.
  Send(
      std::move(probe), false, [this](HttpResponse response) { Probed(response); }, true);
}

void CloudGameServices::Probed(const HttpResponse& response) {
  probeInFlight_ = false;
  probed_ = true;
  ++probesAnswered_;
  double wait = kProbeSeconds;
  if (response.status == 429 || response.status == 503) {
    // The server asks for patience: as long as it says, or longer each time it does not say.
    if (std::optional<double> asked = RetryAfterSeconds(response.Header(api::kRetryAfterHeader))) {
      wait = std::clamp(*asked, kProbeSeconds, kMaxProbeWaitSeconds);
    } else {
      // Without a usable header the wait doubles each time: two probe intervals, then four, then
      // eight, up to kMaxProbeWaitSeconds. Any status other than 429 and 503 starts the series
      // afresh.
      backOffSeconds_ = std::min(backOffSeconds_ > 0 ? 2 * backOffSeconds_ : 2 * kProbeSeconds,
                                 kMaxProbeWaitSeconds);
      wait = backOffSeconds_;
    }
  } else {
    backOffSeconds_ = 0;
  }
  // Counted from the answer, not from the sending, so a slow answer does not bring the next probe
  // closer.
  nextProbeAt_ = clock_() + wait;

  // A server that limits its probes is there all the same.
  bool reachable = response.status == 429 ? reachable_ : response.status == 200;
  if (reachable != reachable_) {
    Debug(reachable
              ? "Cloud: the server can be reached."
              : "Cloud: the server cannot be reached (" +
                    (response.status ? std::to_string(response.status) : response.error) + ").");
  }
  reachable_ = reachable;
  // Runs after reachable_ is set, since Prompt decides by it whether to ask the player or to fail
  // the waiting sign-ins.
  if (waitingForProbe_) {
    waitingForProbe_ = false;
    Prompt();
  }
}

void CloudGameServices::Send(HttpRequest request, bool signed_, HttpTransport::Completion done,
                             bool quiet) {
  ++requestsSent_;
  if (signed_) request.headers.emplace_back("Authorization", "Bearer " + account_.deviceToken);
  // Only method and path go into the log line: the token travels in a header and a transfer code
  // in the body. It is built before the request is moved away, and the answer's log line uses it
  // again.
  std::string line = request.method + " " + request.path;
  if (!quiet) Debug("Cloud request: " + line);
  transport_->Send(account_.serverUrl, std::move(request),
                   [this, line, quiet, done = std::move(done)](HttpResponse response) {
                     if (!quiet) {
                       Debug("Cloud answer: " + line + " -> " +
                             (response.status ? std::to_string(response.status)
                                              : "no answer (" + response.error + ")"));
                     }
                     done(std::move(response));
                   });
}

// Unlike the slot calls, a signed request is not refused while nobody is signed in; it goes out
// without the token. With no server the caller still gets its answer, through Defer, with only an
// error text.
void CloudGameServices::SendApiRequest(HttpRequest request, bool signed_,
                                       HttpTransport::Completion done) {
  if (account_.serverUrl.empty()) {
    Defer([done = std::move(done)] {
      HttpResponse none;
      none.error = "no cloud server";
      done(std::move(none));
    });
    return;
  }
  Send(std::move(request), signed_ && signedIn_, std::move(done));
}

void CloudGameServices::Debug(const std::string& line) const {
  if (debugLogging_) engine_.log().Info(line);
}

void CloudGameServices::SaveAccount() {
  std::string error;
  std::string path = engine_.device().DataDirectory() + "/" + CloudAccount::kFileName;
  // When writing fails the account in memory stays in use, and storage is not told of a file that
  // was not written.
  if (!account_.Save(path, &error)) {
    engine_.log().Error(error);
    return;
  }
  // A browser keeps the data folder only once it is copied; without the account a reload would
  // have to sign in again, and the cloud game would be out of reach.
  engine_.storage().FileWritten(path);
}

// For a 401 to a slot request. The server address and the player's "Not now" survive, and saving
// at once keeps the next start from loading the refused token again.
void CloudGameServices::DropToken() {
  engine_.log().Info("The cloud server no longer knows this device; sign in again.");
  account_.accountId.clear();
  account_.deviceToken.clear();
  account_.transferCode.clear();
  signedIn_ = false;
  SaveAccount();
}

// For failures only: a 200 passed in here would come out as an internal error, so callers sort out
// their successes first.
GameServices::RequestStatus CloudGameServices::StatusOf(const HttpResponse& response) {
  if (response.status == 0) return RequestStatus::kTimeout;
  if (response.status == 401) return RequestStatus::kAuthenticationError;
  return RequestStatus::kInternalError;
}

void CloudGameServices::Authenticate(SignInInteractivity interactivity, SignInHandler handler) {
  // Moves the handler out of the parameter it refers to, so it can be used once per call and not
  // after the handler has joined signingIn_. That is why each use returns.
  auto answer = [this, &handler](SignInStatus status) {
    Defer([handler = std::move(handler), status] { handler(status); });
  };
  if (!Ready() || account_.serverUrl.empty()) {
    Debug("Cloud sign-in: no cloud server is set up.");
    return answer(SignInStatus::kFailed);
  }
  // A stored token is taken at its word, without asking the server, so sign-in also works offline
  // and the device's copy of a slot can be opened. A token the server no longer knows shows up as
  // a 401 on a later slot request.
  if (account_.signedIn()) {
    signedIn_ = true;
    return answer(SignInStatus::kSuccess);
  }
  // Other kinds of sign-in skip this check, so a player who once declined can still be prompted
  // when asking for it. The decline is saved in the account file, promptedOnce_ is not.
  if (interactivity == SignInInteractivity::kCanPromptOnce) {
    // Asked at start-up only, and never again once the player has said "Not now".
    if (account_.promptDeclined || promptedOnce_) return answer(SignInStatus::kCanceled);
    promptedOnce_ = true;
  }
  if (!prompt_) return answer(SignInStatus::kFailed);
  // From here on the handler is answered by FinishSignIn, together with all others waiting.
  signingIn_.push_back(std::move(handler));
  // The prompt on screen, or the one waiting for the first probe, answers this sign-in too.
  if (promptOpen_ || waitingForProbe_) return;
  if (!probed_) {
    waitingForProbe_ = true;  // no prompt before we know the server can be reached
    return;
  }
  Prompt();
}

void CloudGameServices::Prompt() {
  if (!reachable_) {
    Debug("Cloud sign-in: the cloud server cannot be reached.");
    return Defer([this] { FinishSignIn(SignInStatus::kFailed); });
  }
  // Set before asking, so that Answered finds the flag up even if the prompt replies from inside
  // Ask.
  promptOpen_ = true;
  prompt_->Ask([this](SignInPrompt::Answer reply) { Answered(std::move(reply)); });
}

void CloudGameServices::Answered(SignInPrompt::Answer answer) {
  using Choice = SignInPrompt::Answer::Choice;
  // Both choices cancel the waiting sign-ins, but only "Not now" is remembered. This stands before
  // the signInSent_ check, so the player can leave while a request is still out.
  if (answer.choice == Choice::kNotNow || answer.choice == Choice::kClosed) {
    promptOpen_ = false;
    if (answer.choice == Choice::kNotNow && !account_.promptDeclined) {
      account_.promptDeclined = true;
      SaveAccount();
    }
    return Defer([this] { FinishSignIn(SignInStatus::kCanceled); });
  }
  // Without this a second press could ask the server for a second account.
  if (signInSent_) return;  // the prompt waits for the answer to the last try
  HttpRequest request;
  request.method = "POST";
  request.contentType = "application/json";
  std::string code;
  if (answer.choice == Choice::kCreateAccount) {
    request.path = api::kAccountsPath;
    request.body = "{}";
  } else {
    std::optional<std::string> canonical = api::CanonicalTransferCode(answer.code);
    // A malformed code is turned down without a request. signInSent_ is still false then, so the
    // player can correct the code and try again.
    if (!canonical) {
      return Defer([this] {
        SignInFailed(Tr("A transfer code has 16 letters and digits, like ABCD-EFGH-JKMN-PQRS."));
      });
    }
    code = api::GroupedTransferCode(*canonical);
    request.path = api::kSessionsPath;
    request.body = nlohmann::json{{"code", code}}.dump();
  }
  signInSent_ = true;
  // The code goes along to SignedIn, where an empty one marks a new account.
  Send(std::move(request), false,
       [this, code](HttpResponse response) { SignedIn(response, code); });
}

void CloudGameServices::SignedIn(const HttpResponse& response, const std::string& code) {
  // Cleared before any check, so that every kind of failure leaves the prompt ready for another
  // try.
  signInSent_ = false;
  if (response.status != 201) return SignInFailed(SignInProblem(response, !code.empty()));
  nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
  // Gives "" for a body that is not an object or a field that is not a string, and the form checks
  // below then refuse the answer.
  auto text = [&body](const char* name) {
    auto found = body.is_object() ? body.find(name) : body.end();
    return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
  };
  std::string token = text("token");
  std::string accountId = text("account");
  // Signing in with a code keeps the code that was sent; only a new account takes one from the
  // answer.
  std::string transferCode = code.empty() ? text("code") : code;
  // Only what the server makes is kept: anything else could add a header to every request.
  if (!api::LooksLikeDeviceToken(token) || !api::LooksLikeAccountId(accountId) ||
      !api::LooksLikeTransferCode(transferCode)) {
    engine_.log().Error(
        "The cloud server's sign-in answer does not hold a device token, account id and transfer "
        "code of the forms it makes; nothing of it was kept.");
    return SignInFailed(Tr("The cloud server could not sign you in. Try again later."));
  }
  account_.accountId = accountId;
  account_.deviceToken = token;
  account_.transferCode = transferCode;
  SaveAccount();
  signedIn_ = true;
  // The player may have closed the prompt while the request was out. The account is kept even so,
  // and the handlers that were waiting then have already been told the sign-in was cancelled.
  if (promptOpen_) {
    promptOpen_ = false;
    if (prompt_) prompt_->Done();
  }
  FinishSignIn(SignInStatus::kSuccess);
}

// signingIn_ is left alone: the callers go on waiting until the player gets in or leaves the
// prompt.
void CloudGameServices::SignInFailed(const std::string& problem) {
  // The prompt stays up for another try; a prompt the player closed meanwhile has nothing to
  // tell.
  if (promptOpen_ && prompt_) prompt_->Tell(problem);
}

void CloudGameServices::FinishSignIn(SignInStatus status) {
  std::vector<SignInHandler> waiting;
  // Emptied before the calls, so a handler that starts another sign-in joins a new list and nobody
  // is answered twice.
  waiting.swap(signingIn_);
  for (auto& handler : waiting) handler(status);
}

void CloudGameServices::OpenWithAutomaticConflictResolution(const std::string& name,
                                                            DataSource source,
                                                            ConflictResolutionStrategy strategy,
                                                            OpenHandler handler) {
  // The server settles conflicts by the longest play time, the one strategy there is.
  (void)strategy;
  if (!signedIn_) {
    return Defer([handler = std::move(handler), name] {
      SavedGameMetadata slot;
      slot.name = name;
      handler(RequestStatus::kAuthenticationError, slot);
    });
  }
  ++slotRequestsSent_;
  HttpRequest request;
  request.path = api::kSlotsPrefix + name;
  Send(std::move(request), true,
       [this, name, source, handler = std::move(handler)](HttpResponse response) {
         SavedGameMetadata slot;
         slot.name = name;
         // A slot the server does not have is a success too, with `exists` false and an empty
         // document. The device's copy is dropped then, so a deleted game does not come back
         // offline.
         if (response.status == 200 || response.status == 404) {
           slot.exists = response.status == 200;
           if (slot.exists) slot.version = VersionOf(response.Header(api::kETagHeader));
           opened_[name] = slot.exists ? response.body : "";
           if (slot.exists) {
             StoreCache(name, slot.version, response.body);
           } else {
             DropCache();
           }
           return handler(RequestStatus::kSuccess, slot);
         }
         if (response.status == 401) DropToken();
         std::optional<CloudSlotCache::Slot> cached;
         // Only silence from the server lets the device's copy stand in, and only if the caller
         // allowed it. An answer such as 500 is reported as a failure.
         if (response.status == 0 && source == DataSource::kReadCacheOrNetwork) {
           cached = cache_.Load(account_.accountId, name);
         }
         if (!cached) return handler(StatusOf(response), slot);
         Debug("Cloud: the server cannot be reached; the slot is read from this device.");
         // The cached version matters later: CommitUpdate sends it as the version the player saw,
         // so a game continued offline still meets the server's conflict rule.
         slot.version = cached->version;
         slot.exists = true;
         slot.fromCache = true;
         opened_[name] = cached->document;
         handler(RequestStatus::kSuccess, slot);
       });
}

void CloudGameServices::CommitUpdate(const SavedGameMetadata& slot,
                                     const SavedGameMetadataUpdate& update,
                                     std::vector<std::uint8_t> bytes, CommitHandler handler) {
  (void)update;  // the game sends no description, image or played time
  if (!signedIn_) {
    return Defer([handler = std::move(handler), slot] {
      handler(RequestStatus::kAuthenticationError, slot);
    });
  }
  ++slotRequestsSent_;
  HttpRequest request;
  request.method = "PUT";
  request.path = api::kSlotsPrefix + slot.name;
  request.contentType = "application/json";
  request.body.assign(bytes.begin(), bytes.end());
  // The version the player saw: when another device has written since, the server's conflict
  // rule (the longer play time wins) decides, not the order the uploads arrive in.
  std::optional<std::string> seen = slot.exists ? TagOf(slot.version) : std::nullopt;
  // A slot at version "12" sends If-Match with that version. A slot that does not exist, or whose
  // version cannot be read, sends If-None-Match "*", which in HTTP asks for the write only where
  // nothing is stored.
  if (seen) {
    request.headers.emplace_back(api::kIfMatchHeader, *seen);
  } else {
    request.headers.emplace_back(api::kIfNoneMatchHeader, "*");
  }
  // Copied before the request is moved away: on success it becomes the opened document and the
  // device's copy.
  std::string upload = request.body;
  Send(std::move(request), true,
       [this, slot, upload, handler = std::move(handler)](HttpResponse response) {
         if (response.status != 200) {
           if (response.status == 401) DropToken();
           return handler(StatusOf(response), slot);
         }
         SavedGameMetadata stored;
         stored.name = slot.name;
         stored.version = VersionOf(response.Header(api::kETagHeader));
         stored.exists = true;
         // A lost conflict is still reported as success, so a caller has to look at keptStored to
         // learn that its own game was not stored. The answer's body is then the winning document,
         // and both local copies take it.
         stored.keptStored = response.Header(api::kConflictHeader) == api::kKeptStored;
         std::string kept = upload;
         if (stored.keptStored) {
           engine_.log().Info(
               "Cloud: another device saved a game with a longer play time; the cloud keeps it.");
           kept = response.body;
         }
         opened_[slot.name] = kept;
         StoreCache(slot.name, stored.version, kept);
         handler(RequestStatus::kSuccess, stored);
       });
}

// Needs an earlier open or commit of the slot; without one the result is an internal error. A slot
// opened as missing succeeds with no bytes.
void CloudGameServices::ReadBinaryData(const SavedGameMetadata& slot, ReadHandler handler) {
  auto found = opened_.find(slot.name);
  RequestStatus status = !signedIn_               ? RequestStatus::kAuthenticationError
                         : found == opened_.end() ? RequestStatus::kInternalError
                                                  : RequestStatus::kSuccess;
  std::vector<std::uint8_t> bytes;
  // Copied now, so a change to opened_ before the deferred result runs does not alter what the
  // caller gets.
  if (status == RequestStatus::kSuccess) bytes = AsBytes(found->second);
  Defer([handler = std::move(handler), status, bytes = std::move(bytes)]() mutable {
    handler(status, std::move(bytes));
  });
}

void CloudGameServices::Delete(const SavedGameMetadata& slot) {
  if (!signedIn_) return;
  ++slotRequestsSent_;
  // Both local copies go before the server answers, so the deleted game cannot be read from this
  // device meanwhile. The caller gets no result.
  opened_.erase(slot.name);
  DropCache();
  HttpRequest request;
  request.method = "DELETE";
  request.path = api::kSlotsPrefix + slot.name;
  Send(std::move(request), true, [this](HttpResponse response) {
    if (response.status == 401) DropToken();
  });
}

void CloudGameServices::SignOut() {
  if (account_.deviceToken.empty()) return;
  HttpRequest request;
  request.method = "DELETE";
  request.path = api::kCurrentSessionPath;
  // Dropped if the game quits before it goes out; this device forgets its token all the same.
  Send(std::move(request), true, [](HttpResponse) {});
  account_.accountId.clear();
  account_.deviceToken.clear();
  account_.transferCode.clear();
  signedIn_ = false;
  opened_.clear();
  DropCache();
  SaveAccount();
}

void CloudGameServices::StoreCache(const std::string& name, const std::string& version,
                                   const std::string& document) {
  // Only a cloud game is kept: anything else would be offered to the player when offline.
  std::string problem;
  // Both checks report through `problem`, and the document is kept only if it ends up empty.
  // Otherwise the older copy is dropped as well, so that it does not stand in for what the cloud
  // now holds.
  std::optional<api::CloudDocument> read = api::ReadCloudDocument(document, &problem);
  if (read) problem = api::LoadableLevelsProblem(*read);
  if (!problem.empty()) {
    Debug("Cloud: the slot holds no cloud game this device can read (" + problem +
          "); it is not kept on the device.");
    return DropCache();
  }
  // Stored under the account id, which an offline open hands back to the cache when it looks for
  // the slot.
  if (!cache_.Store({account_.accountId, name, version, document})) {
    engine_.log().Error("The copy of the cloud game on this device could not be written.");
    return;
  }
  engine_.storage().FileWritten(cache_.path());
}

void CloudGameServices::DropCache() {
  cache_.Drop();
  // Storage is told of the removal just as of a write, so that a kept copy of the data folder can
  // follow.
  engine_.storage().FileWritten(cache_.path());
}

}  // namespace engine
