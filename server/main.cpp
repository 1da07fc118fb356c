// brickfall-cloud: the cloud save server. See --help, and the README's "Cloud save server".
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "server/cloud_server.hpp"
#include "server/level_commands.hpp"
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

/// The store to open: the one given, the first line of --store-file, or the default SQLite
/// file, whose folder is made (readable only by this user) when missing. Throws
/// std::runtime_error for a store file that cannot be read or does not name a store.
std::string StoreLocation(const ServerOptions& options) {
  if (!options.storeFile.empty()) {
    std::ifstream in(options.storeFile);
    std::string line;
    if (!in || !std::getline(in, line)) {
      throw std::runtime_error("cannot read the store from " + options.storeFile);
    }
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    ParsedOptions named = ParseServerOptions({"--store", line});
    if (!named.options) {
      throw std::runtime_error(options.storeFile +
                               " does not name a store (sqlite:PATH or postgresql://...)");
    }
    return line;
  }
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

/// Whether a PostgreSQL URL holds a password ("postgresql://user:secret@host/db", or a
/// "password=" parameter).
bool UrlHoldsPassword(const std::string& url) {
  if (url.find("password=") != std::string::npos) return true;
  const std::size_t scheme = url.find("://");
  if (scheme == std::string::npos) return false;
  const std::size_t at = url.find('@', scheme + 3);
  const std::size_t slash = url.find('/', scheme + 3);
  if (at == std::string::npos || (slash != std::string::npos && slash < at)) return false;
  return url.substr(scheme + 3, at - scheme - 3).find(':') != std::string::npos;
}

/// Takes the descriptor limit up to the hard one, and keeps the connections within it (with
/// room for the store's connections and the process's own files).
int ConnectionsWithinDescriptors(const ServerOptions& options) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return options.maxConnections;
  if (limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    getrlimit(RLIMIT_NOFILE, &limit);
  }
  const long long spare = 64 + 2LL * RequestThreads(options);
  const long long room = static_cast<long long>(limit.rlim_cur) - spare;
  return static_cast<int>(std::clamp<long long>(room, 16, options.maxConnections));
}

/// Where the store is, for the start-up line; a PostgreSQL URL may hold a password, so it is
/// not shown.
std::string StoreLabel(const std::string& location) {
  return location.rfind("sqlite:", 0) == 0 ? "SQLite " + location.substr(7) : "PostgreSQL";
}

/// An operator's command on the shared levels: the command and its arguments, then the store's
/// options ("hide-level ABCD-EFGH --store postgresql://...").
int LevelCommand(const std::vector<std::string>& args) {
  std::vector<std::string> words;
  std::size_t i = 0;
  for (; i < args.size() && args[i].rfind("--", 0) != 0; ++i) words.push_back(args[i]);
  ParsedOptions parsed = ParseServerOptions(std::vector<std::string>(args.begin() + i, args.end()));
  if (!parsed.options) return SetupFailure(parsed.error + "\nTry brickfall-cloud --help.");
  umask(0077);
  try {
    std::unique_ptr<SaveStore> store =
        OpenStore(StoreLocation(*parsed.options), parsed.options->storeTimeout, 1);
    return RunLevelCommand(*store, words, std::cout, std::cerr);
  } catch (const std::exception& error) {
    return SetupFailure(error.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && IsLevelCommand(args[0])) return LevelCommand(args);
  ParsedOptions parsed = ParseServerOptions(args);
  if (!parsed.options) {
    return SetupFailure(parsed.error + "\nTry brickfall-cloud --help.");
  }
  ServerOptions options = *parsed.options;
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

  std::string location;
  std::unique_ptr<SaveStore> store;
  try {
    location = StoreLocation(options);
    if (!options.store.empty() && UrlHoldsPassword(options.store)) {
      std::fprintf(stderr,
                   "brickfall-cloud: warning: the --store URL holds a password, which every local "
                   "user can read in the process list; use PGPASSFILE, ~/.pgpass, PGPASSWORD or "
                   "--store-file\n");
    }
    store = OpenStore(location, options.storeTimeout, RequestThreads(options));
  } catch (const std::exception& error) {
    return SetupFailure(error.what());
  }

  options.maxConnections = ConnectionsWithinDescriptors(options);
  std::unique_ptr<CloudServer> server;
  int port = 0;
  try {
    server = std::make_unique<CloudServer>(options, *store);
    port = server->Bind();
  } catch (const ServerSetupError& error) {
    return SetupFailure(error.what());
  }
  // The metrics' address first: a reader that sees the "listening on" line has both.
  if (!options.metricsHost.empty()) {
    const bool metricsV6 = options.metricsHost.find(':') != std::string::npos;
    std::fprintf(stderr, "brickfall-cloud: metrics on http://%s%s%s:%d/metrics\n",
                 metricsV6 ? "[" : "", options.metricsHost.c_str(), metricsV6 ? "]" : "",
                 server->metricsPort());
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
    server->Stop();
  });
  bool ok = true;
  try {
    server->Serve();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "brickfall-cloud: serving failed: %s\n", error.what());
    ok = false;
  }
  served = true;
  if (!signalled) pthread_kill(watcher.native_handle(), SIGTERM);
  watcher.join();
  std::fprintf(stderr, "brickfall-cloud: stopped\n");
  return ok ? 0 : kExitFailure;
}
