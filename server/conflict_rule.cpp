/*
 * Decides between a stored save and an upload from the upload's preconditions and both play times,
 * then maps that decision to the outcome reported.
 */
#include "server/conflict_rule.hpp"

namespace brickfall::server {

UploadDecision DecideUpload(const std::optional<StoredSlot>& stored, const SlotUpload& upload) {
  // Tested first, so an If-Match sent along with it is ignored.
  if (upload.ifNoneMatchAny) {
    if (!stored) return UploadDecision::Write;
    // Another device wrote the slot since this one saw it empty.
    return upload.secondsPlayed > stored->secondsPlayed ? UploadDecision::WriteOverStored
                                                        : UploadDecision::KeepStored;
  }
  bool checked = upload.ifMatch.has_value() || upload.ifMatchAny;
  if (!checked) return UploadDecision::Write;
  // ifMatchAny is tested before ifMatch is read, since ifMatch may then be empty.
  if (stored && (upload.ifMatchAny || *upload.ifMatch == stored->version)) {
    return UploadDecision::Write;
  }
  // Stale: the slot changed (or went) since the device read it.
  if (!stored) return UploadDecision::WriteOverStored;
  // With 500 seconds stored, an upload of 501 replaces it and one of 500 does not.
  return upload.secondsPlayed > stored->secondsPlayed ? UploadDecision::WriteOverStored
                                                      : UploadDecision::KeepStored;
}

UploadOutcome OutcomeOf(UploadDecision decision) {
  switch (decision) {
    case UploadDecision::Write:
      return UploadOutcome::Written;
    case UploadDecision::WriteOverStored:
      return UploadOutcome::KeptUpload;
    case UploadDecision::KeepStored:
      return UploadOutcome::KeptStored;
  }
  return UploadOutcome::Written;
}

}  // namespace brickfall::server
