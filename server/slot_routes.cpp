/*
 * Serves reading, writing and deleting one named slot of the signed-in account over HTTP.
 * AddSlotRoutes binds the handlers to one path; each gets its device and slot name from
 * DeviceAndSlot, calls the store and turns the result into a status and headers. Versions travel
 * as quoted entity tags: DescribeSlot sends them out, and ParseEntityTag reads them back from
 * If-None-Match and If-Match.
 */
#include "server/slot_routes.hpp"

#include <charconv>

#include "cloud/cloud_document.hpp"
#include "server/http_replies.hpp"
#include "server/request_body.hpp"

namespace brickfall::server {

namespace {

constexpr std::size_t kMaxSlotName = 32;

std::string Quoted(std::int64_t version) {
  std::string tag(1, '"');
  tag += std::to_string(version);
  tag += '"';
  return tag;
}

/// The slot's content as headers: ETag and X-Seconds-Played.
void DescribeSlot(httplib::Response& response, const StoredSlot& slot) {
  response.set_header("ETag", Quoted(slot.version));
  response.set_header("X-Seconds-Played", std::to_string(slot.secondsPlayed));
}

/// The signed-in device and the slot name of a slot request; none with `response` answered.
std::optional<Device> DeviceAndSlot(ApiContext& api, const httplib::Request& request,
                                    httplib::Response& response, std::string* name) {
  // Signing in comes first, so a request without a valid device gets that error even when its slot
  // name is bad too. A caller that gets none must not write a second answer.
  std::optional<Device> device = api.auth.Authenticate(request, response);
  if (!device) return std::nullopt;
  *name = request.matches[1];
  if (!ValidSlotName(*name)) {
    ReplyError(response, 400, "a slot name is 1 to 32 of a-z, 0-9 and -");
    return std::nullopt;
  }
  return device;
}

void ReadSlot(ApiContext& api, const httplib::Request& request, httplib::Response& response) {
  std::string name;
  std::optional<Device> device = DeviceAndSlot(api, request, response, &name);
  if (!device) return;
  std::optional<StoredSlot> slot = api.store.ReadSlot(device->accountId, name);
  if (!slot) return ReplyError(response, 404, "the slot was never written");
  DescribeSlot(response, *slot);
  if (request.has_header("If-None-Match")) {
    // A tag that does not parse, such as a list of several, is passed over and the full document
    // is sent.
    auto seen = ParseEntityTag(request.get_header_value("If-None-Match"));
    if (seen && (seen->any || seen->version == slot->version)) {
      response.status = 304;
      return;
    }
  }
  response.status = 200;
  response.set_content(std::move(slot->document), "application/json");
}

void WriteSlot(ApiContext& api, const httplib::Request& request, httplib::Response& response,
               const httplib::ContentReader& reader) {
  std::string name;
  std::optional<Device> device = DeviceAndSlot(api, request, response, &name);
  // The upload is still unread when sign-in or the name fails; DropBody clears it off the
  // connection and keeps the error status already set.
  if (!device) return DropBody(request, reader, kMaxDocumentBytes, response);
  SlotUpload upload;
  if (!ReadWholeBody(request, reader, kMaxDocumentBytes, response, &upload.document)) return;

  // A slot only ever holds a document the game can read back.
  std::string problem;
  std::optional<GameData> data = FromCloudDocument(upload.document, &problem);
  if (!data) return ReplyError(response, 400, "not a cloud document: " + problem);
  upload.secondsPlayed = data->secondsPlayed;
  if (request.has_header("If-Match")) {
    // Unlike in If-None-Match, a bad tag is refused: ignoring it would drop the condition the
    // device asked for. Without the header, both match fields keep their defaults.
    auto seen = ParseEntityTag(request.get_header_value("If-Match"));
    if (!seen) return ReplyError(response, 400, "If-Match must be an ETag of this slot");
    upload.ifMatchAny = seen->any;
    if (!seen->any) upload.ifMatch = seen->version;
  }

  UploadResult result = api.store.WriteSlot(device->accountId, name, upload, kMaxSlotsPerAccount);
  switch (result.outcome) {
    case UploadOutcome::TooManySlots:
      return ReplyError(response, 409,
                        "an account holds at most " + std::to_string(kMaxSlotsPerAccount) +
                            " slots; delete one first");
    case UploadOutcome::Written:
      break;
    case UploadOutcome::KeptUpload:
      response.set_header("X-Conflict", "kept-upload");
      break;
    case UploadOutcome::KeptStored:
      // The device learns what the slot holds instead of its upload.
      response.set_header("X-Conflict", "kept-stored");
      response.set_content(std::move(result.kept.document), "application/json");
      break;
  }
  // The document may have been moved out of `kept` by now; this reads just the version and play
  // time. After a conflict they describe the winner.
  DescribeSlot(response, result.kept);
  response.status = 200;
}

void DeleteSlot(ApiContext& api, const httplib::Request& request, httplib::Response& response,
                const httplib::ContentReader& reader) {
  std::string body;
  // The body is read before sign-in, so a refusal below leaves nothing of it on the connection.
  if (!ReadWholeBody(request, reader, kMaxSmallBody, response, &body)) return;
  std::string name;
  std::optional<Device> device = DeviceAndSlot(api, request, response, &name);
  if (!device) return;
  api.store.DeleteSlot(device->accountId, name);
  response.status = 204;
}

}  // namespace

bool ValidSlotName(const std::string& name) {
  if (name.empty() || name.size() > kMaxSlotName) return false;
  for (char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  }
  return true;
}

std::optional<EntityTag> ParseEntityTag(const std::string& header) {
  auto begin = header.find_first_not_of(' ');
  auto end = header.find_last_not_of(' ');
  if (begin == std::string::npos) return std::nullopt;
  std::string tag = header.substr(begin, end - begin + 1);
  if (tag == "*") return EntityTag{true, 0};
  if (tag.rfind("W/", 0) == 0) tag = tag.substr(2);
  // Three characters are the least, two quotes and a digit; a lone quote would otherwise pass as
  // both front and back.
  if (tag.size() < 3 || tag.front() != '"' || tag.back() != '"') return std::nullopt;
  std::int64_t version = 0;
  const char* first = tag.data() + 1;
  const char* last = tag.data() + tag.size() - 1;
  auto [stop, error] = std::from_chars(first, last, version);
  // The digits must reach the closing quote, so "7a" fails, and from_chars reports overflow. It
  // also reads a minus sign, hence the check below zero.
  if (error != std::errc() || stop != last || version < 0) return std::nullopt;
  return EntityTag{false, version};
}

void AddSlotRoutes(httplib::Server& server, ApiContext& api) {
  using Request = const httplib::Request&;
  using Reader = const httplib::ContentReader&;
  // The group also takes an empty name or one with slashes, so a bad name reaches ValidSlotName
  // and gets its 400 instead of finding no route.
  const char* path = R"(/v1/slots/(.*))";
  // The handlers hold `api` by reference, so it must outlive the server's use of them.
  server.Get(path, [&api](Request request, httplib::Response& response) {
    ReadSlot(api, request, response);
  });
  server.Put(path, [&api](Request request, httplib::Response& response, Reader reader) {
    WriteSlot(api, request, response, reader);
  });
  server.Delete(path, [&api](Request request, httplib::Response& response, Reader reader) {
    DeleteSlot(api, request, response, reader);
  });
}

}  // namespace brickfall::server
