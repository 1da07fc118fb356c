#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "server/access_log.hpp"

namespace brickfall::server {

/// Requests a key may make in a minute (a burst of that many, then evenly spread); 0 is no
/// limit.
struct RateLimits {
  int perAddress = 600;  ///< every request, by client address
  int perAccount = 240;  ///< requests with a device token, by account
  int signIns = 30;      ///< new accounts and transfer-code sign-ins, by client address
  int shares = 10;       ///< levels shared, by account
};

/// Everything brickfall-cloud is told on its command line.
struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8787;        ///< 0 picks a free port
  std::string store;      ///< "sqlite:PATH" or "postgresql://..."; empty for DefaultStorePath()
  std::string storeFile;  ///< a file whose first line is the store (--store-file)
  std::string tlsCert, tlsKey;              ///< PEM files; both or neither
  std::vector<std::string> allowOrigins;    ///< origins allowed by CORS; "*" for any
  std::vector<std::string> trustedProxies;  ///< addresses whose X-Forwarded-For is believed
  int threads = 0;                          ///< request threads; 0 picks from the processor count
  int queue = 0;                            ///< requests that may wait for a thread; 0 picks
  std::chrono::seconds requestTimeout{10};  ///< a whole request, from its first byte
  std::chrono::seconds ioTimeout{10};       ///< writing an answer; a TLS handshake
  int maxConnections = 4096;                ///< open connections in all
  int maxConnectionsPerAddress = 64;        ///< open connections of one client address
  std::string metricsHost;                  ///< --metrics-listen; empty: no metrics
  int metricsPort = 0;
  LogFormat logFormat = LogFormat::Text;
  std::chrono::milliseconds storeTimeout{5000};  ///< a store's lock wait, connect or statement
  RateLimits limits;
  /// Accounts whose reports hide a shared level until an operator looks.
  int reportsToHide = 3;
  bool accessLog = true;
  bool help = false;
};

/// The options, or a message saying what is wrong with them.
struct ParsedOptions {
  std::optional<ServerOptions> options;
  std::string error;
};

/// Reads the command line (without the program name).
ParsedOptions ParseServerOptions(const std::vector<std::string>& args);

/// "$XDG_DATA_HOME/brickfall-cloud/cloud.sqlite", or under ~/.local/share when XDG_DATA_HOME is
/// not set.
std::string DefaultStorePath();

/// The text of --help.
std::string ServerHelpText();

}  // namespace brickfall::server
