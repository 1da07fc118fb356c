#include "engine/core/scheduler.hpp"

#include <algorithm>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"

namespace engine {

namespace {
// Clock sums drift by far less than this; a wait of 0.1 s ends on the sixth frame at 60 fps.
constexpr double kClockSlack = 1e-9;
}  // namespace

RoutineHandle Scheduler::StartRoutine(Component& owner, RoutineStep step) {
  bool wasActive = owner.gameObject().activeInHierarchy();
  Wait first = step();
  if (first.kind == Wait::Kind::kDone) return {nextId_++};
  // The first step may have switched its own object off or destroyed it: the routine ends
  // there, as it would have at its next wait.
  if (!owner.alive() || (wasActive && !owner.gameObject().activeInHierarchy())) {
    return {nextId_++};
  }
  auto entry = std::make_unique<Entry>();
  entry->type = Type::kRoutine;
  entry->id = nextId_++;
  entry->owner = owner.weak_from_this();
  entry->ownerKey = &owner;
  entry->step = std::move(step);
  Arm(*entry, first);
  RoutineHandle handle{entry->id};
  entries_.push_back(std::move(entry));
  return handle;
}

void Scheduler::StopRoutine(RoutineHandle handle) {
  if (!handle) return;
  for (auto& entry : entries_) {
    if (entry->id == handle.id && entry->type == Type::kRoutine) entry->cancelled = true;
  }
}

void Scheduler::StopRoutines(const Component& owner) {
  for (auto& entry : entries_) {
    if (entry->type == Type::kRoutine && entry->ownerKey == &owner) entry->cancelled = true;
  }
}

void Scheduler::StopRoutinesOf(const GameObject& object) {
  for (auto& entry : entries_) {
    if (entry->type != Type::kRoutine || entry->cancelled) continue;
    auto owner = entry->owner.lock();
    if (!owner || &owner->gameObject() == &object) entry->cancelled = true;
  }
}

void Scheduler::Invoke(Component& owner, std::string name, double seconds,
                       std::function<void()> action) {
  auto entry = std::make_unique<Entry>();
  entry->type = Type::kInvoke;
  entry->id = nextId_++;
  entry->owner = owner.weak_from_this();
  entry->ownerKey = &owner;
  entry->name = std::move(name);
  entry->action = std::move(action);
  Arm(*entry, Wait::GameSeconds(seconds));
  entries_.push_back(std::move(entry));
}

void Scheduler::CancelInvoke(const Component& owner, const std::string& name) {
  for (auto& entry : entries_) {
    if (entry->type == Type::kInvoke && entry->ownerKey == &owner && entry->name == name) {
      entry->cancelled = true;
    }
  }
}

void Scheduler::CancelAll(const Component& owner) {
  for (auto& entry : entries_) {
    if (entry->ownerKey == &owner) entry->cancelled = true;
  }
}

bool Scheduler::IsInvoking(const Component& owner, const std::string& name) const {
  for (const auto& entry : entries_) {
    if (entry->type == Type::kInvoke && !entry->cancelled && entry->ownerKey == &owner &&
        entry->name == name) {
      return true;
    }
  }
  return false;
}

void Scheduler::WaitAsync(Component& owner, int milliseconds, std::function<void()> continuation) {
  auto entry = std::make_unique<Entry>();
  entry->type = Type::kAsync;
  entry->id = nextId_++;
  entry->owner = owner.weak_from_this();
  entry->ownerKey = &owner;
  entry->action = std::move(continuation);
  Arm(*entry, Wait::RealSeconds(milliseconds / 1000.0));
  entries_.push_back(std::move(entry));
}

void Scheduler::Post(std::function<void()> action) {
  posted_.push_back(std::move(action));
}

void Scheduler::RunPosted() {
  std::vector<std::function<void()>> batch;
  batch.swap(posted_);
  for (auto& action : batch) action();
}

void Scheduler::Arm(Entry& entry, Wait wait) {
  entry.wait = wait;
  entry.order = nextOrder_++;
  entry.notBeforeFrame =
      wait.kind == Wait::Kind::kEndOfFrame ? time_.frameCount : time_.frameCount + 1;
  switch (wait.kind) {
    case Wait::Kind::kGameSeconds:
      entry.due = time_.time + wait.seconds;
      break;
    case Wait::Kind::kRealSeconds:
      entry.due = time_.realtime + wait.seconds;
      break;
    default:
      entry.due = 0;
  }
}

bool Scheduler::IsDue(const Entry& entry) const {
  if (entry.cancelled || time_.frameCount < entry.notBeforeFrame) return false;
  switch (entry.wait.kind) {
    case Wait::Kind::kNextFrame:
      return true;
    case Wait::Kind::kGameSeconds:
      return time_.time + kClockSlack >= entry.due;
    case Wait::Kind::kRealSeconds:
      return time_.realtime + kClockSlack >= entry.due;
    default:
      return false;
  }
}

void Scheduler::RunEntry(Entry& entry) {
  if (entry.cancelled) return;
  // Held while the work runs, so that nothing the work does can free its owner under it. An
  // owner waiting for destruction at the end of the frame counts as gone.
  std::shared_ptr<Component> owner = entry.owner.lock();
  if (!owner || !owner->alive()) {
    entry.cancelled = true;
    return;
  }
  if (entry.type == Type::kRoutine) {
    // The step may start or stop other work; take it out so that it can be replaced safely.
    RoutineStep step = std::move(entry.step);
    Wait next = step();
    if (entry.cancelled || next.kind == Wait::Kind::kDone || !owner->alive()) {
      entry.cancelled = true;
      return;
    }
    entry.step = std::move(step);
    Arm(entry, next);
    return;
  }
  entry.cancelled = true;
  auto action = std::move(entry.action);
  action();
}

void Scheduler::RunDue() {
  // The list of a frame before is reused (a call made while this one runs gets a new one).
  std::vector<Entry*> due;
  due.swap(due_);
  due.clear();
  for (auto& entry : entries_) {
    if (entry->wait.kind != Wait::Kind::kEndOfFrame && IsDue(*entry)) due.push_back(entry.get());
  }
  std::sort(due.begin(), due.end(),
            [](const Entry* a, const Entry* b) { return a->order < b->order; });
  for (Entry* entry : due) RunEntry(*entry);
  Prune();
  due_.swap(due);
}

void Scheduler::RunEndOfFrame() {
  std::vector<Entry*> due;
  due.swap(endOfFrame_);
  due.clear();
  for (auto& entry : entries_) {
    if (entry->wait.kind == Wait::Kind::kEndOfFrame && !entry->cancelled &&
        time_.frameCount >= entry->notBeforeFrame) {
      due.push_back(entry.get());
    }
  }
  std::sort(due.begin(), due.end(),
            [](const Entry* a, const Entry* b) { return a->order < b->order; });
  for (Entry* entry : due) {
    // A routine that waits for the end of the frame again does so in the next frame.
    RunEntry(*entry);
    if (!entry->cancelled && entry->wait.kind == Wait::Kind::kEndOfFrame) {
      entry->notBeforeFrame = time_.frameCount + 1;
    }
  }
  Prune();
  endOfFrame_.swap(due);
}

void Scheduler::Prune() {
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) { return entry->cancelled; });
}

}  // namespace engine
