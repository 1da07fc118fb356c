#pragma once

#include <httplib.h>
#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

/// The path of the brickfall-cloud executable of this build.
std::string CloudExecutable();

/// A brickfall-cloud process started by a test, with its stdout (the access log) and stderr in
/// files. Killed with SIGKILL when the object goes, if it still runs.
class CloudProcess {
 public:
  /// Starts brickfall-cloud with `args`, adding "--listen 127.0.0.1:0" unless `args` has
  /// --listen; `environment` entries ("NAME=value") are added to the test's own.
  CloudProcess(std::vector<std::string> args, std::vector<std::string> environment = {});
  ~CloudProcess();
  CloudProcess(const CloudProcess&) = delete;
  CloudProcess& operator=(const CloudProcess&) = delete;

  /// Waits (up to 20 s) for the "listening on" line and returns the port, or 0 when the
  /// process ended first or never said it.
  int WaitUntilListening();
  int port() const { return port_; }
  /// The --metrics-listen port, once WaitUntilListening() has seen it; 0 without one.
  int metricsPort() const { return metricsPort_; }
  pid_t pid() const { return pid_; }

  /// A client of this server on 127.0.0.1, with short timeouts.
  std::unique_ptr<httplib::Client> Client() const;

  void Signal(int signal);
  /// Waits for the process to end: its exit status, 128 + the signal that ended it, or -1 when
  /// it still runs after `timeout`.
  int Wait(std::chrono::milliseconds timeout = std::chrono::seconds(20));

  std::string Stdout() const;
  std::string Stderr() const;

 private:
  std::string folder_;
  pid_t pid_ = -1;
  int port_ = 0;
  int metricsPort_ = 0;
  int status_ = -1;
};

/// Runs brickfall-cloud to its end with `args` (no --listen added): exit status and stderr.
struct CloudRun {
  int status;
  std::string stderrText;
  std::string stdoutText;
};
CloudRun RunCloud(std::vector<std::string> args, std::vector<std::string> environment = {});

}  // namespace testing_support
