/*
 * Opens accounts, signs further devices in by transfer code and signs devices out. Both ways in
 * spend the sign-in limit before doing any other work, then hand out a fresh device token. The
 * store is given hashes of codes and tokens, while the plain values go out in the reply, so a
 * client has to keep them. Signing out goes by the token hash that authentication found.
 */
#include "server/account_routes.hpp"

#include <nlohmann/json.hpp>

#include "protocol/identifiers.hpp"
#include "server/http_replies.hpp"
#include "server/secrets.hpp"
#include "server/transfer_code.hpp"

namespace brickfall::server {

namespace {

using nlohmann::json;

/// Holds a sign-in (new account, transfer code) to the address's sign-in limit.
bool TakeSignIn(ApiContext& api, const HttpRequest& request, HttpResponse& response) {
  // A wait above 0 means the limit is used up; the refusal is then already written, so callers
  // just return.
  if (int wait = api.signIns.Take(api.RateKeyOf(request)); wait > 0) {
    ReplyTooMany(response, wait);
    return false;
  }
  return true;
}

}  // namespace

void CreateAccount(ApiContext& api, const HttpRequest& request, HttpResponse& response) {
  // The body, if any, is not asked for anything.
  if (!TakeSignIn(api, request, response)) return;
  const std::string code = NewTransferCode();
  const std::string token = NewDeviceToken();
  // The code is hashed in its canonical form, as in SignInWithCode, or the lookup there would miss
  // it. The dereference relies on NewTransferCode giving a code that CanonicalTransferCode
  // accepts.
  NewAccount account{NewAccountId(), Sha256Hex(*protocol::CanonicalTransferCode(code)),
                     Sha256Hex(token)};
  api.store.CreateAccount(account);
  ReplyJson(response, 201, {{"account", account.id}, {"token", token}, {"code", code}});
}

void SignInWithCode(ApiContext& api, const HttpRequest& request, HttpResponse& response) {
  if (!TakeSignIn(api, request, response)) return;
  // With exceptions off, malformed JSON gives a discarded value and a 400; a throw would end as a
  // 500 in ApiService::Serve.
  const json parsed = json::parse(request.body, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return ReplyError(response, 400, "the body is not JSON");
  auto code = parsed.is_object() ? parsed.find("code") : parsed.end();
  if (!parsed.is_object() || code == parsed.end() || !code->is_string()) {
    return ReplyError(response, 400, R"(the body must be {"code": "XXXX-XXXX-XXXX-XXXX"})");
  }
  std::optional<std::string> canonical = protocol::CanonicalTransferCode(code->get<std::string>());
  if (!canonical) {
    return ReplyError(response, 400, "a transfer code has 16 characters, XXXX-XXXX-XXXX-XXXX");
  }
  const std::string hash = Sha256Hex(*canonical);
  std::optional<StoredCredential> found = api.store.FindCode(hash);
  if (!found || !ConstantTimeEquals(found->hash, hash)) {
    return ReplyError(response, 401, "no account has this transfer code");
  }
  const std::string token = NewDeviceToken();
  api.store.AddDevice(found->accountId, Sha256Hex(token));
  ReplyJson(response, 201, {{"account", found->accountId}, {"token", token}});
}

void SignOut(ApiContext& api, const HttpRequest& request, HttpResponse& response) {
  std::optional<Device> device = api.auth.Authenticate(request, response);
  // Without a device nothing is removed, and the response stays as Authenticate left it.
  if (!device) return;
  api.store.RemoveDevice(device->tokenHash);
  response.status = 204;
}

}  // namespace brickfall::server
