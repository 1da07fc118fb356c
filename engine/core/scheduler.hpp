#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
struct Time;

/// What a timed routine waits for before its next step.
struct Wait {
  enum class Kind { kDone, kNextFrame, kGameSeconds, kRealSeconds, kEndOfFrame };
  Kind kind = Kind::kDone;
  double seconds = 0;

  static Wait Done() { return {Kind::kDone, 0}; }
  static Wait NextFrame() { return {Kind::kNextFrame, 0}; }
  /// Seconds of game time: stretched by slow motion, frozen while the time scale is 0.
  static Wait GameSeconds(double seconds) { return {Kind::kGameSeconds, seconds}; }
  /// Seconds of real time, whatever the time scale.
  static Wait RealSeconds(double seconds) { return {Kind::kRealSeconds, seconds}; }
  static Wait EndOfFrame() { return {Kind::kEndOfFrame, 0}; }
};

/// One step of a timed routine; it returns what to wait for before the next step.
using RoutineStep = std::function<Wait()>;

struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

/// The main thread's deferred work: timed routines, delayed self-calls and asynchronous waits.
/// Work due in the same frame runs in the order it started waiting. Nothing runs on another
/// thread; the browser build has none.
class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}

  RoutineHandle StartRoutine(Component& owner, RoutineStep step);
  void StopRoutine(RoutineHandle handle);
  void StopRoutines(const Component& owner);
  /// Stops the routines of every component on `object` (it was deactivated or destroyed).
  void StopRoutinesOf(const GameObject& object);

  void Invoke(Component& owner, std::string name, double seconds, std::function<void()> action);
  void CancelInvoke(const Component& owner, const std::string& name);
  /// Drops every routine, self-call and wait of `owner` (it is being destroyed).
  void CancelAll(const Component& owner);
  bool IsInvoking(const Component& owner, const std::string& name) const;

  void WaitAsync(Component& owner, int milliseconds, std::function<void()> continuation);
  /// Runs `action` at the start of the next frame, with no owner.
  void Post(std::function<void()> action);

  /// Runs work posted for this frame; called first in a frame.
  void RunPosted();
  /// Runs routines, self-calls and waits that are due; called after the per-frame updates.
  void RunDue();
  /// Runs routines waiting for the end of the frame.
  void RunEndOfFrame();

  /// Number of pending entries (routines, self-calls, waits); for tests and the state dump.
  std::size_t PendingCount() const { return entries_.size(); }

 private:
  enum class Type { kRoutine, kInvoke, kAsync };
  struct Entry {
    Type type;
    std::uint64_t id;
    std::uint64_t order;  // when the current wait began; ties run in this order
    std::weak_ptr<Component> owner;
    const Component* ownerKey;
    std::string name;
    Wait wait;
    double due = 0;                // game or real seconds at which the wait is over
    std::int64_t notBeforeFrame;   // waits begun in a frame end in a later frame
    RoutineStep step;              // routines
    std::function<void()> action;  // self-calls and waits
    bool cancelled = false;
  };

  void Arm(Entry& entry, Wait wait);
  bool IsDue(const Entry& entry) const;
  void RunEntry(Entry& entry);
  void Prune();

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  // The due entries of RunDue and RunEndOfFrame, kept between frames so that they allocate once.
  std::vector<Entry*> due_;
  std::vector<Entry*> endOfFrame_;
  std::vector<std::function<void()>> posted_;
  std::uint64_t nextId_ = 1;
  std::uint64_t nextOrder_ = 1;
};

}  // namespace engine
