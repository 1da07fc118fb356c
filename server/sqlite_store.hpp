#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "server/save_store.hpp"

namespace brickfall::server {

/// The store in one SQLite file at `path` (created when missing), in WAL mode so that readers
/// never wait for the writer, with every commit on disk before it is answered. A writer waits up to
/// `busyTimeout` for the write lock and is then told StoreUnavailable. Throws StoreUnavailable
/// when the file cannot be opened, StoreIncompatible for a newer schema.
std::unique_ptr<SaveStore> OpenSqliteStore(const std::string& path,
                                           std::chrono::milliseconds busyTimeout, int connections);

}  // namespace brickfall::server
