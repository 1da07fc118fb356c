/*
 * Keeps the outcome of the latest store check under mutex_, written by Check and read by Ready.
 * The constructor checks once itself, then the thread repeats it until the destructor sets
 * stopping_ and wakes it.
 */
#include "server/readiness_monitor.hpp"

#include <cstdio>

namespace brickfall::server {

ReadinessMonitor::ReadinessMonitor(SaveStore& store) : store_(store) {
  Check();
  thread_ = std::thread([this] { Run(); });
}

ReadinessMonitor::~ReadinessMonitor() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

bool ReadinessMonitor::Ready() const {
  std::lock_guard lock(mutex_);
  return lastOk_ && Clock::now() - lastSuccess_ < kFresh;
}

void ReadinessMonitor::Check() {
  bool ok = true;
  try {
    store_.CheckReady();
  } catch (const StoreUnavailable&) {
    ok = false;
  } catch (const std::exception& fault) {
    std::fprintf(stderr, "brickfall-cloud: readiness check failed: %s\n", fault.what());
    ok = false;
  }
  // Locked only after the store has answered, so Ready never waits for a slow check.
  std::lock_guard lock(mutex_);
  lastOk_ = ok;
  if (ok) lastSuccess_ = Clock::now();
}

void ReadinessMonitor::Run() {
  std::unique_lock lock(mutex_);
  // Waiting on stopping_ ends the pause early at shutdown.
  while (!wake_.wait_for(lock, kInterval, [&] { return stopping_; })) {
    lock.unlock();
    Check();
    lock.lock();
  }
}

}  // namespace brickfall::server
