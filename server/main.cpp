// brickfall-cloud: the cloud save server. See --help, and the README's "Cloud save server".
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "server/cloud_server.hpp"
#include "server/open_store.hpp"
#include "server/server_options.hpp"

namespace {

using namespace brickfall::server;

constexpr int kExitFailure = 1;
constexpr int kExitSetup = 2;  // bad option, store that cannot be opened, address in use

int SetupFailure(const std::string& message) {
  std::fprintf(stderr, "brickfall-cloud: %s\n", message.c_str());
  return kExitSetup;
}

/// The store to open: the one given, or the default SQLite file, whose folder is made (readable
/// only by this user) when missing.
std::string StoreLocation(const ServerOptions& options) {
  if (!options.store.empty()) return options.store;
  std::filesystem::path path = DefaultStorePath();
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (!error) {
    std::filesystem::permissions(path.parent_path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
  }
  return "sqlite:" + path.string();
}

/// Where the store is, for the start-up line; a PostgreSQL URL may hold a password, so it is
/// not shown.
std::string StoreLabel(const std::string& location) {
  return location.rfind("sqlite:", 0) == 0 ? "SQLite " + location.substr(7) : "PostgreSQL";
}

}  // namespace

int main(int argc, char** argv) {
  ParsedOptions parsed = ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    return SetupFailure(parsed.error + "\nTry brickfall-cloud --help.");
  }
  const ServerOptions& options = *parsed.options;
  if (options.help) {
    std::fputs(ServerHelpText().c_str(), stdout);
    return 0;
  }

  // The store's files hold only digests of secrets, but are nobody else's business either.
  umask(0077);

  // Termination requests are taken by one watcher thread; every other thread blocks them.
  signal(SIGPIPE, SIG_IGN);
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  const std::string location = StoreLocation(options);
  std::unique_ptr<SaveStore> store;
  try {
    store = OpenStore(location, options.storeTimeout, RequestThreads(options));
  } catch (const std::exception& error) {
    return SetupFailure(error.what());
  }

  std::unique_ptr<CloudServer> server;
  int port = 0;
  try {
    server = std::make_unique<CloudServer>(options, *store);
    port = server->Bind();
  } catch (const ServerSetupError& error) {
    return SetupFailure(error.what());
  }
  const bool v6 = options.host.find(':') != std::string::npos;
  std::fprintf(stderr, "brickfall-cloud: listening on %s://%s%s%s:%d, store %s\n",
               options.tlsCert.empty() ? "http" : "https", v6 ? "[" : "", options.host.c_str(),
               v6 ? "]" : "", port, StoreLabel(location).c_str());
  std::fflush(stderr);

  std::atomic<bool> served = false;
  std::atomic<bool> signalled = false;
  std::thread watcher([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    if (served) return;  // woken by main after serving ended by itself
    signalled = true;
    // Stop() does nothing until the server runs; repeat it until serving has ended.
    while (!served) {
      server->Stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  bool ok = server->Serve();
  served = true;
  if (!signalled) pthread_kill(watcher.native_handle(), SIGTERM);
  watcher.join();
  std::fprintf(stderr, "brickfall-cloud: stopped\n");
  return ok ? 0 : kExitFailure;
}
