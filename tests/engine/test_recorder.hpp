#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace engine::testing {

/// Lines written by recorders and by the test itself, in the order things happened.
struct Journal {
  std::vector<std::string> lines;
  void Note(std::string line) { lines.push_back(std::move(line)); }
  /// The lines since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(lines);
    return taken;
  }
};

/// A component that writes "label:hook" for every hook it receives and can run an extra action
/// in any of them.
class Recorder : public Component {
 public:
  using Action = std::function<void(Recorder&)>;

  Recorder(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

  Action onCreated, onEnabled, onDisabled, onStart, onUpdate, onDestroyed;
  /// Set before OnCreated by a template's prepare function, read back in OnCreated.
  int preparedValue = 0;

  void OnCreated() override { Hook("created", onCreated); }
  void OnEnabled() override { Hook("enabled", onEnabled); }
  void OnDisabled() override { Hook("disabled", onDisabled); }
  void OnStart() override { Hook("start", onStart); }
  void OnUpdate() override { Hook("update", onUpdate); }
  void OnDestroyed() override { Hook("destroyed", onDestroyed); }
  void OnTriggerEntered(GameObject& other) override { Note("trigger " + other.name()); }
  void OnTriggerLeft(GameObject& other) override { Note("left " + other.name()); }
  void OnCollision(GameObject& other) override { Note("collision " + other.name()); }

  void Note(const std::string& what) { journal_->Note(label_ + ":" + what); }
  const std::string& label() const { return label_; }

 private:
  void Hook(const char* name, const Action& action) {
    Note(name);
    if (action) action(*this);
  }

  Journal* journal_;
  std::string label_;
};

/// One frame at 60 frames per second.
inline void Step(Engine& engine, int frames = 1) {
  for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60);
}

}  // namespace engine::testing
