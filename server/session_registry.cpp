/*
 * Holds weak references to open sessions under one mutex, so that being registered never keeps a
 * session alive, and ends those still alive on request.
 */
#include "server/session_registry.hpp"

#include <vector>

namespace brickfall::server {

void SessionRegistry::Add(std::weak_ptr<StoppableSession> session, const StoppableSession* key) {
  std::lock_guard lock(mutex_);
  sessions_.emplace(key, std::move(session));
}

void SessionRegistry::Remove(const StoppableSession* key) {
  std::lock_guard lock(mutex_);
  sessions_.erase(key);
}

void SessionRegistry::StopAll() {
  std::vector<std::shared_ptr<StoppableSession>> open;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    for (auto& [key, session] : sessions_) {
      if (auto alive = session.lock()) open.push_back(std::move(alive));
    }
  }
  // Runs after the mutex is released: a session that calls Remove() while stopping would otherwise
  // deadlock.
  for (auto& session : open) session->Stop();
}

bool SessionRegistry::stopping() const {
  std::lock_guard lock(mutex_);
  return stopping_;
}

}  // namespace brickfall::server
