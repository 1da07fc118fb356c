/*
 * Runs the game's menu against a cloud server process, or against a port where nothing listens,
 * and gives tests helpers to click, wait and read the screen. StartGame and StartOffline add the
 * systems, set the probe clock and load the menu, and the other helpers rely on that. Answers
 * arrive in real time, so waiting goes through FramesUntil, which alternates frames with short
 * sleeps. Game state held in statics outlives an engine and is restored separately.
 */
#include "support/cloud_game_fixture.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "cloud/play_services_utilities.hpp"
#include "common/buttons_clicks.hpp"
#include "common/generic_top_message.hpp"
#include "common/utilities.hpp"
#include "engine/ui/text_label.hpp"
#include "state/scene_values.hpp"

namespace testing_support {

CloudGameFixture::CloudGameFixture() {
  brickfall::PlayServicesUtilities::RestoreStartValues();
}

void CloudGameFixture::StartServer() {
  if (server_) return;
  server_ = std::make_unique<CloudProcess>(
      std::vector<std::string>{"--store", "sqlite:" + serverDir_.File("cloud.sqlite")});
  port_ = server_->WaitUntilListening();
}

int CloudGameFixture::ClosedPort() {
  // A port the system just gave and took back: nothing listens there.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays 0, which asks the system to pick a free one at bind; getsockname then reads
  // back which it chose.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

void CloudGameFixture::StartOffline(bool signedIn) {
  engine::CloudAccount account;
  account.serverUrl = "http://127.0.0.1:" + std::to_string(ClosedPort());
  if (signedIn) {
    account.accountId = "3f2b8c1e-5d4a-4b6f-9e8d-7c6b5a4f3e2d";
    account.deviceToken = std::string(43, 'T');
    account.transferCode = "ABCD-EFGH-JKMN-PQRS";
  } else {
    account.promptDeclined = true;
  }
  std::string error;
  // The account is saved before the systems are added, so the run begins with the file already in
  // the data folder, as after an earlier run.
  ASSERT_TRUE(account.Save(dataDir_.File(engine::CloudAccount::kFileName), &error)) << error;
  AddSystems();
  services().SetClock([this] { return ProbeClock(); });
  RegisterContent();
  engine_->LoadSceneNow("MainMenu");
  // Before the first answer, "not reachable" could just mean not asked yet, so the check below
  // waits for a probe to finish.
  ASSERT_TRUE(FramesUntil([this] { return services().probesAnswered() > 0; }));
  ASSERT_FALSE(engine_->device().InternetReachable());
}

double CloudGameFixture::ProbeClock() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
             .count() +
         probeClockOffset_;
}

CloudGameFixture::~CloudGameFixture() {
  if (HasFailure() && engine_) {
    for (const engine::Log::Line& line : engine_->log().lines())
      std::printf("log: %s\n", line.text.c_str());
  }
  // The engine belongs to the base class and would outlive this class's members, yet the probe
  // clock it was given reads one of them. It therefore has to go first.
  engine_.reset();
  brickfall::PlayServicesUtilities::RestoreStartValues();
}

std::string CloudGameFixture::url() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

void CloudGameFixture::StartGame(bool signIn) {
  StartServer();
  // A failed ASSERT leaves this function only; the calling test carries on unless it checks for a
  // fatal failure.
  ASSERT_GT(port_, 0) << server_->Stderr();
  AddSystems();
  services().SetClock([this] { return ProbeClock(); });
  std::string error;
  ASSERT_TRUE(services().UseServer(url(), true, &error)) << error;
  RegisterContent();
  engine_->LoadSceneNow("MainMenu");
  ASSERT_TRUE(FramesUntil([this] { return engine_->device().InternetReachable(); }));
  if (signIn) CreateAccountThroughPrompt();
}

// The server keeps running, so the second device sees the same store. The old engine goes before
// the statics are restored, and the new one has no systems until StartGame or StartOffline is
// called.
void CloudGameFixture::SwitchDevice(const std::string& dataDir) {
  engine_.reset();
  brickfall::SceneValues::RestoreStartValues();
  brickfall::PlayServicesUtilities::RestoreStartValues();
  brickfall::Utilities::messageTopCreated.Reset();
  engine_ = std::make_unique<engine::Engine>(engine::Device(dataDir), 11);
  engine_->log().SetEcho(false);
  engine_->device().SetClock([] { return engine::LocalDateTime{2026, 3, 8, 9, 0, 0}; });
}

// Needs the systems to have been added to the current engine, as the result is dereferenced
// unchecked.
engine::CloudGameServices& CloudGameFixture::services() {
  return *engine_->GetSystem<engine::CloudGameServices>();
}

brickfall::CloudDataWindow* CloudGameFixture::window() {
  engine::GameObject* found = engine_->scene().FindWithTag(brickfall::CloudDataWindow::kTag);
  return found ? found->GetComponent<brickfall::CloudDataWindow>() : nullptr;
}

bool CloudGameFixture::FramesUntil(const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  // The condition is tested before the deadline and before any frame, so one that already holds
  // returns true without running a frame.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

bool CloudGameFixture::Settle() {
  int quiet = 0;
  // A few frames in a row with nothing loading: chained requests have all come back.
  return FramesUntil([this, &quiet] {
    // Any frame with the loading screen up starts the count again, so a gap between two chained
    // requests does not end the wait. If nothing loads at all, the twentieth check comes after 19
    // frames.
    quiet = Active("loading-screen") ? 0 : quiet + 1;
    return quiet >= 20;
  });
}

void CloudGameFixture::Click(const std::string& name) {
  EXPECT_TRUE(brickfall::ButtonsClicks::ClickButtonNamed(*engine_, name)) << "no button " << name;
  // One frame lets the click's effects take place before the test looks at the scene.
  Frames(1);
}

bool CloudGameFixture::Active(const std::string& name) const {
  return engine_->scene().Find(name) != nullptr;
}

std::string CloudGameFixture::Text(const std::string& name) const {
  engine::GameObject* object = engine_->scene().Find(name);
  auto* label = object ? object->GetComponentInChildren<engine::TextLabel>() : nullptr;
  // The marker keeps a missing label apart from one whose text is empty.
  return label ? label->text : "<none>";
}

void CloudGameFixture::OpenWindow() {
  Click("cloud-button");
  ASSERT_NE(window(), nullptr);
}

void CloudGameFixture::CreateAccountThroughPrompt() {
  ASSERT_TRUE(FramesUntil([this] { return Active("cloud-sign-in-create-button"); }));
  Click("cloud-sign-in-create-button");
  // Clicking only sends the request; the account exists for the game once the server's answer has
  // set this flag.
  ASSERT_TRUE(FramesUntil([] { return brickfall::SceneValues::userSigned; }));
}

std::string CloudGameFixture::TopMessage() const {
  engine::GameObject* top = brickfall::Utilities::messageTopCreated.Get();
  auto* message = top ? top->GetComponentInChildren<brickfall::GenericTopMessage>(true) : nullptr;
  engine::TextLabel* label = message ? message->message.Get() : nullptr;
  // A message object that is no longer alive counts as no message, even if its label can still be
  // reached.
  return label && top->alive() ? label->text : "";
}

int CloudGameFixture::LogCount(const std::string& text) const {
  int count = 0;
  for (const engine::Log::Line& line : engine_->log().lines()) count += line.text == text;
  return count;
}

}  // namespace testing_support
