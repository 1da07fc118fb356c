#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "server/save_store.hpp"

namespace brickfall::server {

/// The store named by `location`, "sqlite:PATH" or a "postgresql://" URL, with room for
/// `connections` requests at once. Throws what the store throws when it cannot be opened.
std::unique_ptr<SaveStore> OpenStore(const std::string& location, std::chrono::milliseconds timeout,
                                     int connections);

}  // namespace brickfall::server
