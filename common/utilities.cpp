/*
 * Holds shared helpers whose state lasts across calls: a reference to the latest top message and
 * one list of month names. Showing a message removes the previous one, creates a new one from its
 * template, and then fills in text and colours.
 */
#include "common/utilities.hpp"

#include "common/generic_top_message.hpp"
#include "engine/ui/shadow.hpp"
#include "engine/ui/text_label.hpp"
#include "state/tr.hpp"

namespace brickfall {

namespace {

struct MessageColors {
  engine::Color text;
  engine::Color shadow;
};

MessageColors ColorsFor(Utilities::MessageTopTypes type) {
  switch (type) {
    case Utilities::MessageTopTypes::Success:
      return {{0.5686275f, 0.8039216f, 0.5411765f, 1}, {0.015686275f, 0.23921569f, 0, 0.24705882f}};
    case Utilities::MessageTopTypes::Error:
      return {{1, 0.5764706f, 0.5254902f, 1}, {0.40784314f, 0.07450981f, 0, 0.24705882f}};
  }
  // Reached by values outside the enum, such as a cast 3: white text and white shadow.
  return {{1, 1, 1, 1}, {1, 1, 1, 1}};
}

// The list is created on first use. Getter and setter share it, so a reference from ShortMonths
// sees the names set later.
std::vector<std::string>& MonthStore() {
  // TRANSLATORS: short month names, in the dates of the cloud save ("Mar/7/2024").
  static std::vector<std::string> months = {N_("Jan"), N_("Feb"), N_("Mar"), N_("Apr"),
                                            N_("May"), N_("Jun"), N_("Jul"), N_("Aug"),
                                            N_("Sep"), N_("Oct"), N_("Nov"), N_("Dec")};
  return months;
}

}  // namespace

void Utilities::CreateMessageTop(engine::Engine& engine, const std::string& message,
                                 MessageTopTypes type) {
  // The reference yields null once the old notice is gone, so nothing is destroyed then.
  if (engine::GameObject* previous = messageTopCreated.Get()) engine.scene().Destroy(*previous);
  engine::ObjectTemplate notice = engine.resources().Template("ui/generic-message-top");
  engine::GameObject& created = engine.scene().Instantiate(notice);
  // Stored before the early return below, so the next call can replace even a notice without a
  // GenericTopMessage.
  messageTopCreated = created.ref();

  auto* top = created.GetComponentInChildren<GenericTopMessage>(true);
  if (!top) return;
  MessageColors colors = ColorsFor(type);
  if (engine::TextLabel* label = top->message.Get()) {
    label->text = message;  // already in the player's language
    label->color = colors.text;
  }
  if (engine::Shadow* shadow = top->shadow.Get()) shadow->color = colors.shadow;
}

engine::RoutineStep Utilities::Delay(std::function<void()> action, float seconds) {
  // The routine is called twice: the first call asks for the wait, the second runs the action and
  // ends. The flag lives in the lambda, hence `mutable`.
  return [action = std::move(action), seconds, waited = false]() mutable {
    if (!waited) {
      waited = true;
      return engine::Wait::GameSeconds(seconds);
    }
    action();
    return engine::Wait::Done();
  };
}

bool Utilities::CheckForConnectionAvailability(const engine::Engine& engine) {
  return engine.device().InternetReachable();
}

const std::vector<std::string>& Utilities::ShortMonths() {
  return MonthStore();
}

void Utilities::SetShortMonths(std::vector<std::string> months) {
  MonthStore() = std::move(months);
}

}  // namespace brickfall
