#pragma once

#include <functional>
#include <memory>
#include <string>

#include "cloud/cloud_data_window.hpp"
#include "engine/services/cloud_game_services.hpp"
#include "server/support/cloud_process.hpp"
#include "support/game_fixture.hpp"
#include "support/temp_dir.hpp"

namespace testing_support {

/// The game's menu scene, headless, on a real brickfall-cloud server that listens on a
/// loopback port with a fresh SQLite store; the server starts with the first game that needs
/// one, so that a test that never reaches it starts none.
class CloudGameFixture : public GameFixture {
 protected:
  CloudGameFixture();
  ~CloudGameFixture() override;

  /// Starts the server, unless it runs already.
  void StartServer();
  /// Starts the game on this device's data folder (the fixture's own first), signed in to the
  /// server when `signIn`, and waits until the menu knows whether the server is reachable.
  void StartGame(bool signIn = false);
  /// Starts the game on this device's data folder with a cloud server that cannot be reached
  /// (nothing listens at its port): signed in to it from an earlier run when `signedIn`, the
  /// sign-in prompt declined otherwise. Returns once the first health probe has failed.
  void StartOffline(bool signedIn);
  /// A port of this machine where nothing listens.
  static int ClosedPort();
  /// Ends this device's run and starts another on `dataDir`, as a second device would.
  void SwitchDevice(const std::string& dataDir);

  engine::CloudGameServices& services();
  brickfall::CloudDataWindow* window();
  std::string url() const;

  /// Runs frames (with a short real sleep each, so that answers arrive) until `done`; false
  /// when 15 seconds of real time pass first.
  bool FramesUntil(const std::function<bool()>& done);
  /// Runs frames until no request is on its way and the loading screen is gone.
  bool Settle();

  /// Clicks the button on the active object `name`; fails the test when there is none.
  void Click(const std::string& name);
  bool Active(const std::string& name) const;
  std::string Text(const std::string& name) const;
  /// Opens the cloud save window from the menu's cloud button.
  void OpenWindow();
  /// Creates an account through the sign-in prompt.
  void CreateAccountThroughPrompt();
  /// The top message on screen, "" when none.
  std::string TopMessage() const;
  /// How many log lines equal `text` exactly.
  int LogCount(const std::string& text) const;
  /// Moves the clock the health probes follow on by `seconds`.
  void SkipProbeSeconds(double seconds) { probeClockOffset_ += seconds; }

  /// The clock the cloud client's probes follow: the steady clock, moved on by
  /// SkipProbeSeconds.
  double ProbeClock() const;

  TempDir serverDir_;
  std::unique_ptr<CloudProcess> server_;
  int port_ = 0;
  double probeClockOffset_ = 0;
};

}  // namespace testing_support
