#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "server/save_store.hpp"

namespace brickfall::server {

/// Whether `word` names one of the operator's commands on shared levels.
bool IsLevelCommand(const std::string& word);

/// Runs an operator's command on the shared levels of `store`, `words` being the command and
/// its arguments: "print-level CODE", "reported-levels", "hide-level CODE", "show-level CODE".
/// Says what it did on `out` and what went wrong on `errors`; returns the exit status: 0 done,
/// 1 no level has the code, 2 a command that is not one. Throws what the store throws.
int RunLevelCommand(SaveStore& store, const std::vector<std::string>& words, std::ostream& out,
                    std::ostream& errors);

}  // namespace brickfall::server
