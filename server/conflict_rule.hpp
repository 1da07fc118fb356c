#pragma once

#include <optional>

#include "server/save_store.hpp"

namespace brickfall::server {

/// What to do with an upload, given what the slot holds now.
enum class UploadDecision {
  Write,            ///< the device saw the stored version (or asked for no check): write
  WriteOverStored,  ///< conflict, and the upload played longer: write, and say so
  KeepStored,       ///< conflict, and the stored document played as long or longer: keep it
};

/// The conflict rule, longest play time. An upload whose If-Match names the stored version, that
/// has no precondition, or whose "If-None-Match: *" finds the slot empty, is written. Otherwise
/// another device wrote (or deleted) in between, and the document with the larger
/// `secondsPlayed` is kept; on a tie the stored one stays, so that two devices with equal play
/// time do not take turns overwriting each other.
UploadDecision DecideUpload(const std::optional<StoredSlot>& stored, const SlotUpload& upload);

/// The outcome to report for a decision that was carried out.
UploadOutcome OutcomeOf(UploadDecision decision);

}  // namespace brickfall::server
