#include "engine/services/cloud_game_services.hpp"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/engine.hpp"
#include "engine/i18n/translations.hpp"
#include "protocol/cloud_api.hpp"

namespace engine {

namespace {

std::string Unquote(const std::string& entityTag) {
  if (entityTag.size() >= 2 && entityTag.front() == '"' && entityTag.back() == '"') {
    return entityTag.substr(1, entityTag.size() - 2);
  }
  return entityTag;
}

std::string AsText(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> AsBytes(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

/// Why a sign-in answer did not sign the player in, in the player's words.
std::string SignInProblem(const HttpResponse& response, bool withCode) {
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

/// A typed transfer code as the server shows it: capitals in four groups of four ("abcd efgh
/// jkmn pqrs" is "ABCD-EFGH-JKMN-PQRS"); any other text as it was typed.
std::string TidyCode(const std::string& typed) {
  std::string letters;
  for (char c : typed) {
    if (c == '-' || c == ' ') continue;
    letters.push_back(char(std::toupper(static_cast<unsigned char>(c))));
  }
  if (letters.size() != 16) return typed;
  return letters.substr(0, 4) + "-" + letters.substr(4, 4) + "-" + letters.substr(8, 4) + "-" +
         letters.substr(12, 4);
}

}  // namespace

CloudGameServices::CloudGameServices(Engine& engine, std::unique_ptr<HttpTransport> transport)
    : engine_(engine),
      transport_(std::move(transport)),
      cache_(engine.device().DataDirectory() + "/" + CloudSlotCache::kFileName) {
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
  } else if (!error.empty()) {
    engine_.log().Error(error);
  }
}

bool CloudGameServices::UseServer(const std::string& url, bool remember, std::string* error) {
  std::string problem = CheckCloudServerUrl(url);
  if (!problem.empty()) {
    if (error) *error = problem;
    return false;
  }
  if (url != account_.serverUrl) {
    // An account lives on one server; another server starts without one.
    CloudAccount fresh;
    fresh.serverUrl = url;
    account_ = fresh;
    signedIn_ = false;
    reachable_ = false;
    probed_ = false;
    lastProbeAt_ = -1;
  }
  if (remember) SaveAccount();
  return true;
}

bool CloudGameServices::AccountFilePresent() const {
  struct stat info;
  std::string path = engine_.device().DataDirectory() + "/" + CloudAccount::kFileName;
  return ::stat(path.c_str(), &info) == 0;
}

void CloudGameServices::BeginFrame(Engine& engine) {
  std::vector<std::function<void()>> due;
  due.swap(deferred_);
  transport_->DeliverFinished();
  for (auto& result : due) result();

  if (account_.serverUrl.empty()) {
    reachable_ = false;
  } else if (!probeInFlight_ &&
             (lastProbeAt_ < 0 || engine.time().realtime - lastProbeAt_ >= kProbeSeconds)) {
    probeInFlight_ = true;
    lastProbeAt_ = engine.time().realtime;
    HttpRequest probe;
    probe.path = brickfall::protocol::kHealthPath;
    Send(std::move(probe), false, [this](HttpResponse response) {
      probeInFlight_ = false;
      probed_ = true;
      reachable_ = response.status == 200;
      if (waitingForProbe_) {
        waitingForProbe_ = false;
        Prompt();
      }
    });
  }
  engine.device().SetInternetReachable(reachable_);
}

void CloudGameServices::Send(HttpRequest request, bool signed_, HttpTransport::Completion done) {
  ++requestsSent_;
  if (signed_) request.headers.emplace_back("Authorization", "Bearer " + account_.deviceToken);
  std::string line = request.method + " " + request.path;
  Debug("Cloud request: " + line);
  transport_->Send(account_.serverUrl, std::move(request),
                   [this, line, done = std::move(done)](HttpResponse response) {
                     Debug("Cloud answer: " + line + " -> " +
                           (response.status ? std::to_string(response.status)
                                            : "no answer (" + response.error + ")"));
                     done(std::move(response));
                   });
}

void CloudGameServices::Debug(const std::string& line) const {
  if (debugLogging_) engine_.log().Info(line);
}

void CloudGameServices::SaveAccount() {
  std::string error;
  std::string path = engine_.device().DataDirectory() + "/" + CloudAccount::kFileName;
  if (!account_.Save(path, &error)) {
    engine_.log().Error(error);
    return;
  }
  // A browser keeps the data folder only once it is copied; without the account a reload would
  // have to sign in again, and the cloud game would be out of reach.
  engine_.storage().FileWritten(path);
}

void CloudGameServices::DropToken() {
  engine_.log().Info("The cloud server no longer knows this device; sign in again.");
  account_.accountId.clear();
  account_.deviceToken.clear();
  account_.transferCode.clear();
  signedIn_ = false;
  SaveAccount();
}

GameServices::RequestStatus CloudGameServices::StatusOf(const HttpResponse& response) {
  if (response.status == 0) return RequestStatus::kTimeout;
  if (response.status == 401) return RequestStatus::kAuthenticationError;
  return RequestStatus::kInternalError;
}

void CloudGameServices::Authenticate(SignInInteractivity interactivity, SignInHandler handler) {
  auto answer = [this, &handler](SignInStatus status) {
    Defer([handler = std::move(handler), status] { handler(status); });
  };
  if (!Ready() || account_.serverUrl.empty()) {
    Debug("Cloud sign-in: no cloud server is set up.");
    return answer(SignInStatus::kFailed);
  }
  if (account_.signedIn()) {
    signedIn_ = true;
    return answer(SignInStatus::kSuccess);
  }
  if (interactivity == SignInInteractivity::kCanPromptOnce) {
    // Asked at start-up only, and never again once the player has said "Not now".
    if (account_.promptDeclined || promptedOnce_) return answer(SignInStatus::kCanceled);
    promptedOnce_ = true;
  }
  if (!prompt_) return answer(SignInStatus::kFailed);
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
  promptOpen_ = true;
  prompt_->Ask([this](SignInPrompt::Answer reply) { Answered(std::move(reply)); });
}

void CloudGameServices::Answered(SignInPrompt::Answer answer) {
  promptOpen_ = false;
  using Choice = SignInPrompt::Answer::Choice;
  if (answer.choice == Choice::kNotNow || answer.choice == Choice::kClosed) {
    if (answer.choice == Choice::kNotNow && !account_.promptDeclined) {
      account_.promptDeclined = true;
      SaveAccount();
    }
    return Defer([this] { FinishSignIn(SignInStatus::kCanceled); });
  }
  HttpRequest request;
  request.method = "POST";
  request.contentType = "application/json";
  std::string code;
  if (answer.choice == Choice::kCreateAccount) {
    request.path = brickfall::protocol::kAccountsPath;
    request.body = "{}";
  } else {
    code = TidyCode(answer.code);
    request.path = brickfall::protocol::kSessionsPath;
    request.body = nlohmann::json{{"code", code}}.dump();
  }
  Send(std::move(request), false,
       [this, code](HttpResponse response) { SignedIn(response, code); });
}

void CloudGameServices::SignedIn(const HttpResponse& response, const std::string& code) {
  nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
  auto text = [&body](const char* name) {
    auto found = body.is_object() ? body.find(name) : body.end();
    return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
  };
  if (response.status != 201 || text("token").empty()) {
    if (prompt_) prompt_->Tell(SignInProblem(response, !code.empty()));
    return FinishSignIn(SignInStatus::kFailed);
  }
  account_.accountId = text("account");
  account_.deviceToken = text("token");
  account_.transferCode = code.empty() ? text("code") : code;
  SaveAccount();
  signedIn_ = true;
  FinishSignIn(SignInStatus::kSuccess);
}

void CloudGameServices::FinishSignIn(SignInStatus status) {
  std::vector<SignInHandler> waiting;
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
      handler(RequestStatus::kAuthenticationError, {name, "", false, false});
    });
  }
  ++slotRequestsSent_;
  HttpRequest request;
  request.path = brickfall::protocol::kSlotsPrefix + name;
  Send(std::move(request), true,
       [this, name, source, handler = std::move(handler)](HttpResponse response) {
         SavedGameMetadata slot{name, "", false, false};
         if (response.status == 200 || response.status == 404) {
           slot.exists = response.status == 200;
           slot.version = Unquote(response.Header(brickfall::protocol::kETagHeader));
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
         if (response.status == 0 && source == DataSource::kReadCacheOrNetwork) {
           cached = cache_.Load(account_.accountId, name);
         }
         if (!cached) return handler(StatusOf(response), slot);
         Debug("Cloud: the server cannot be reached; the slot is read from this device.");
         slot = {name, cached->version, true, true};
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
  request.path = brickfall::protocol::kSlotsPrefix + slot.name;
  request.contentType = "application/json";
  request.body = AsText(bytes);
  if (!slot.version.empty()) {
    request.headers.emplace_back(brickfall::protocol::kIfMatchHeader, "\"" + slot.version + "\"");
  }
  std::string upload = request.body;
  Send(std::move(request), true,
       [this, slot, upload, handler = std::move(handler)](HttpResponse response) {
         if (response.status != 200) {
           if (response.status == 401) DropToken();
           return handler(StatusOf(response), slot);
         }
         SavedGameMetadata stored{
             slot.name, Unquote(response.Header(brickfall::protocol::kETagHeader)), true, false};
         std::string kept = upload;
         if (response.Header(brickfall::protocol::kConflictHeader) ==
             brickfall::protocol::kKeptStored) {
           engine_.log().Info(
               "Cloud: another device saved a game with a longer play time; the cloud keeps it.");
           kept = response.body;
         }
         opened_[slot.name] = kept;
         StoreCache(slot.name, stored.version, kept);
         handler(RequestStatus::kSuccess, stored);
       });
}

void CloudGameServices::ReadBinaryData(const SavedGameMetadata& slot, ReadHandler handler) {
  auto found = opened_.find(slot.name);
  RequestStatus status = !signedIn_               ? RequestStatus::kAuthenticationError
                         : found == opened_.end() ? RequestStatus::kInternalError
                                                  : RequestStatus::kSuccess;
  std::vector<std::uint8_t> bytes;
  if (status == RequestStatus::kSuccess) bytes = AsBytes(found->second);
  Defer([handler = std::move(handler), status, bytes = std::move(bytes)]() mutable {
    handler(status, std::move(bytes));
  });
}

void CloudGameServices::Delete(const SavedGameMetadata& slot) {
  if (!signedIn_) return;
  ++slotRequestsSent_;
  opened_.erase(slot.name);
  DropCache();
  HttpRequest request;
  request.method = "DELETE";
  request.path = brickfall::protocol::kSlotsPrefix + slot.name;
  Send(std::move(request), true, [this](HttpResponse response) {
    if (response.status == 401) DropToken();
  });
}

void CloudGameServices::SignOut() {
  if (account_.deviceToken.empty()) return;
  HttpRequest request;
  request.method = "DELETE";
  request.path = brickfall::protocol::kCurrentSessionPath;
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
  if (!cache_.Store({account_.accountId, name, version, document})) {
    engine_.log().Error("The copy of the cloud game on this device could not be written.");
    return;
  }
  engine_.storage().FileWritten(cache_.path());
}

void CloudGameServices::DropCache() {
  cache_.Drop();
  engine_.storage().FileWritten(cache_.path());
}

}  // namespace engine
