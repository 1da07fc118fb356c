/*
 * Starts the server executable as a child process whose stdout and stderr go to files in a fresh
 * temporary folder, and reads those files back to learn what it said. A CloudProcess is a child
 * that keeps serving: WaitUntilListening() must have returned a port before Client() has one to
 * connect to, and Signal() and Wait() then act on the process. RunCloud() is for a run expected to
 * end by itself, so it reads the output after the child has been reaped. In CloudProcess, status_
 * stays negative until the exit has been collected, and that decides whether pid_ may still be
 * signalled or waited for.
 */
#include "server/support/cloud_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace testing_support {

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string MakeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "brickfall-cloud-XXXXXX");
  std::vector<char> buffer(pattern.begin(), pattern.end());
  // mkdtemp() rewrites the X characters in place and needs a terminated, writable buffer, so the
  // pattern is copied with its end mark.
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed");
  return buffer.data();
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment,
            const std::string& outPath, const std::string& errPath) {
  std::vector<std::string> argv = {CloudExecutable()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> argp;
  // The pointers lead into the strings of argv, so argv must be complete before this loop: growing
  // it afterwards could move the strings and leave argp dangling. The same holds for env and envp.
  for (auto& arg : argv) argp.push_back(arg.data());
  argp.push_back(nullptr);

  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.insert(env.end(), environment.begin(), environment.end());
  std::vector<char*> envp;
  for (auto& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  // posix_spawn() does not search PATH and returns the error number itself, with 0 for success.
  // The file actions open the two files in the child, so the test's own output is untouched.
  int failed = posix_spawn(&pid, argp[0], &files, nullptr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  if (failed) throw std::runtime_error("cannot start " + argv[0]);
  return pid;
}

// Folds both ways of ending into one number, as a shell does: exit code 3 gives 3, and death by
// SIGKILL (9) gives 128 + 9 = 137.
int DecodeStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

std::string CloudExecutable() {
  return BRICKFALL_CLOUD_EXE;
}

CloudProcess::CloudProcess(std::vector<std::string> args, std::vector<std::string> environment)
    : folder_(MakeFolder()) {
  // httplib's client writes without MSG_NOSIGNAL: an upload to a server that a test kills
  // would end the whole test program by SIGPIPE, leaving its servers running.
  signal(SIGPIPE, SIG_IGN);
  // Port 0 lets the system pick a free port, so servers of several tests do not collide. Only a
  // separate "--listen" argument counts as one given by the caller.
  if (std::find(args.begin(), args.end(), "--listen") == args.end()) {
    args.insert(args.begin(), {"--listen", "127.0.0.1:0"});
  }
  pid_ = Spawn(args, environment, folder_ + "/stdout", folder_ + "/stderr");
}

CloudProcess::~CloudProcess() {
  // A child already collected by Wait() is left alone, since its pid may by now belong to another
  // process. Otherwise the waitpid() after the kill keeps it from staying as a zombie.
  if (status_ < 0 && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  std::error_code error;
  std::filesystem::remove_all(folder_, error);
}

int CloudProcess::WaitUntilListening() {
  static const std::regex kListening(R"(listening on https?://[^ ]*:(\d+))");
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    std::smatch match;
    // The text needs a name that outlives the match, because smatch holds iterators into it.
    std::string text = Stderr();
    if (std::regex_search(text, match, kListening)) {
      port_ = std::stoi(match[1]);
      static const std::regex kMetrics(R"(metrics on http://[^ ]*:(\d+)/metrics)");
      if (std::regex_search(text, match, kMetrics)) metricsPort_ = std::stoi(match[1]);
      return port_;
    }
    // A zero timeout polls once. A child that has ended can no longer start listening, so the wait
    // stops early, and its status stays available to a later Wait().
    if (Wait(std::chrono::milliseconds(0)) >= 0) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return 0;
}

std::unique_ptr<httplib::Client> CloudProcess::Client() const {
  auto client = std::make_unique<httplib::Client>("127.0.0.1", port_);
  client->set_connection_timeout(std::chrono::seconds(5));
  client->set_read_timeout(std::chrono::seconds(15));
  client->set_write_timeout(std::chrono::seconds(5));
  return client;
}

void CloudProcess::Signal(int signal) {
  if (status_ < 0) kill(pid_, signal);
}

int CloudProcess::Wait(std::chrono::milliseconds timeout) {
  // A child can be reaped once only, so later calls answer from the stored status instead of
  // asking waitpid() again.
  if (status_ >= 0) return status_;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      status_ = DecodeStatus(status);
      return status_;
    }
    if (std::chrono::steady_clock::now() >= deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

std::string CloudProcess::Stdout() const {
  return ReadFile(folder_ + "/stdout");
}

std::string CloudProcess::Stderr() const {
  return ReadFile(folder_ + "/stderr");
}

CloudRun RunCloud(std::vector<std::string> args, std::vector<std::string> environment) {
  std::string folder = MakeFolder();
  pid_t pid = Spawn(args, environment, folder + "/stdout", folder + "/stderr");
  // A run that should have ended but serves is stopped after 20 s and reported as -1.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int status = 0, result = -1;
  for (;;) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      result = DecodeStatus(status);
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      // result keeps its -1 here: the status of the kill is collected only to reap the child, not
      // reported as 137.
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  CloudRun run{result, ReadFile(folder + "/stderr"), ReadFile(folder + "/stdout")};
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  return run;
}

}  // namespace testing_support
