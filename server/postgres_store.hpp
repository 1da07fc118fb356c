#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "server/save_store.hpp"

namespace brickfall::server {

/// The store in a PostgreSQL database given by a libpq connection URL ("postgresql://..."),
/// which several server processes may share: uploads lock their account's row. Connecting,
/// statements and lock waits give up after `timeout` with StoreUnavailable, and broken
/// connections are opened again when the database is back. Throws StoreUnavailable when the
/// database cannot be reached at start, StoreIncompatible for a newer schema.
std::unique_ptr<SaveStore> OpenPostgresStore(const std::string& url,
                                             std::chrono::milliseconds timeout, int connections);

}  // namespace brickfall::server
