/*
 * Turns HTTP requests for save slots into store calls and the store's answers into statuses,
 * headers and JSON bodies. Each handler first passes through one shared step that authenticates
 * the device and checks the slot name, and returns at once when that step has already answered. An
 * upload is then parsed and its conditional headers are read before the store is asked, so a
 * rejected request changes no slot. Version and play time travel as headers, which a device can
 * send back later as a condition.
 */
#include "server/slot_routes.hpp"

#include "protocol/cloud_api.hpp"
#include "protocol/cloud_document.hpp"
#include "protocol/entity_tag.hpp"
#include "protocol/identifiers.hpp"
#include "server/http_replies.hpp"

namespace brickfall::server {

namespace {

/// The slot's content as headers: ETag and X-Seconds-Played.
void DescribeSlot(HttpResponse& response, const StoredSlot& slot) {
  response.SetHeader(protocol::kETagHeader, protocol::QuotedVersion(slot.version));
  response.SetHeader(protocol::kSecondsPlayedHeader, std::to_string(slot.secondsPlayed));
}

/// The signed-in device and the slot name of a slot request; none with `response` answered.
std::optional<Device> DeviceAndSlot(ApiContext& api, const HttpRequest& request,
                                    HttpResponse& response, std::string* name) {
  std::optional<Device> device = api.auth.Authenticate(request, response);
  if (!device) return std::nullopt;
  *name = request.path.substr(std::string_view(protocol::kSlotsPrefix).size());
  // The name is whatever follows the prefix, so "/v1/slots/main" gives "main". The path must be at
  // least as long as the prefix, or substr throws.
  if (!protocol::ValidSlotName(*name)) {
    ReplyError(response, 400, "a slot name is 1 to 32 of a-z, 0-9 and -");
    return std::nullopt;
  }
  return device;
}

}  // namespace

void ReadSlot(ApiContext& api, const HttpRequest& request, HttpResponse& response) {
  std::string name;
  std::optional<Device> device = DeviceAndSlot(api, request, response, &name);
  if (!device) return;
  std::optional<StoredSlot> slot = api.store.ReadSlot(device->accountId, name);
  if (!slot) return ReplyError(response, 404, "the slot was never written");
  // Set before the condition is checked, so that a 304 carries the current ETag and play time too.
  DescribeSlot(response, *slot);
  if (request.HasHeader(protocol::kIfNoneMatchHeader)) {
    auto seen = protocol::ParseEntityTag(request.Header(protocol::kIfNoneMatchHeader));
    // A tag that cannot be parsed counts as no match here, and the whole document is sent. With
    // version 7 stored, a tag for 7 or "*" gives 304 and a tag for 6 gives 200.
    if (seen && (seen->any || seen->version == slot->version)) {
      response.status = 304;
      return;
    }
  }
  response.status = 200;
  response.SetContent(std::move(slot->document), "application/json");
}

void WriteSlot(ApiContext& api, const HttpRequest& request, HttpResponse& response) {
  std::string name;
  std::optional<Device> device = DeviceAndSlot(api, request, response, &name);
  if (!device) return;
  SlotUpload upload;
  upload.document = request.body;

  // A slot only ever holds a document the game can read back.
  std::string problem;
  std::optional<protocol::CloudDocument> document =
      protocol::ReadCloudDocument(upload.document, &problem);
  if (!document) return ReplyError(response, 400, "not a cloud document: " + problem);
  // The game reads only the catalogue's levels back; a document without them is of no use.
  problem = protocol::CatalogueLevelsProblem(*document);
  if (!problem.empty()) return ReplyError(response, 400, "not a cloud document: " + problem);
  // The play time comes from the parsed document, not from a header, so the two cannot disagree.
  upload.secondsPlayed = document->secondsPlayed;
  if (request.HasHeader(protocol::kIfMatchHeader)) {
    auto seen = protocol::ParseEntityTag(request.Header(protocol::kIfMatchHeader));
    if (!seen) return ReplyError(response, 400, "If-Match must be an ETag of this slot");
    upload.ifMatchAny = seen->any;
    // Either the "any" flag or one version is set, not both. Without If-Match both keep their
    // defaults and the upload names no version it expects.
    if (!seen->any) upload.ifMatch = seen->version;
  }
  if (request.HasHeader(protocol::kIfNoneMatchHeader)) {
    // Only "*" says something of an upload: the device saw the slot empty.
    auto seen = protocol::ParseEntityTag(request.Header(protocol::kIfNoneMatchHeader));
    if (!seen || !seen->any || request.HasHeader(protocol::kIfMatchHeader)) {
      return ReplyError(response, 400, "If-None-Match of an upload must be * and alone");
    }
    upload.ifNoneMatchAny = true;
  }

  UploadResult result =
      api.store.WriteSlot(device->accountId, name, upload, protocol::kMaxSlotsPerAccount);
  // Only the slot limit ends in an error status. A conflict is still answered with 200, and the
  // conflict header says which side was kept.
  switch (result.outcome) {
    case UploadOutcome::TooManySlots:
      return ReplyError(response, 409,
                        "an account holds at most " +
                            std::to_string(protocol::kMaxSlotsPerAccount) +
                            " slots; delete one first");
    case UploadOutcome::Written:
      break;
    case UploadOutcome::KeptUpload:
      response.SetHeader(protocol::kConflictHeader, protocol::kKeptUpload);
      break;
    case UploadOutcome::KeptStored:
      // The device learns what the slot holds instead of its upload.
      response.SetHeader(protocol::kConflictHeader, protocol::kKeptStored);
      response.SetContent(std::move(result.kept.document), "application/json");
      break;
  }
  // The document may have been moved into the body by now; only the version and play time are read
  // here, and the move leaves those intact.
  DescribeSlot(response, result.kept);
  response.status = 200;
}

void DeleteSlot(ApiContext& api, const HttpRequest& request, HttpResponse& response) {
  std::string name;
  std::optional<Device> device = DeviceAndSlot(api, request, response, &name);
  if (!device) return;
  // The store does not report whether the slot existed, so deleting one twice answers 204 both
  // times.
  api.store.DeleteSlot(device->accountId, name);
  response.status = 204;
}

}  // namespace brickfall::server
