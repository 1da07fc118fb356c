/*
 * Turns the command line into ServerOptions, or into a message about the first thing found wrong.
 * ParseServerOptions() builds a table from option name to setter; a setter checks the text, writes
 * to the options it holds by reference and returns whether the value was good. The loop over the
 * arguments finds the setter and hands it the value; rules between two options wait until after
 * the loop, so the order of the options does not matter to them. No file is opened and no host
 * name resolved here: paths and hosts stay text.
 */
#include "server/server_options.hpp"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>

namespace brickfall::server {

namespace {

// The whole text must be a decimal number from `low` to `high`, both included. from_chars skips no
// space and takes no '+', the check of `end` refuses "10s", and an empty or overflowing text comes
// back as an error.
std::optional<long long> Number(const std::string& text, long long low, long long high) {
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

/// "HOST:PORT", "[V6]:PORT", or a bare port (on `host` as it was).
bool ParseAddress(const std::string& text, std::string& hostOut, int& portOut) {
  // Starts from the caller's host, so a bare "9000" changes the port alone.
  std::string host = hostOut, port = text;
  if (!text.empty() && text[0] == '[') {
    auto close = text.find(']');
    if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != ':') {
      return false;
    }
    // For "[::1]:8787" `close` is 4: the host is the three characters from 1, "::1", and the port
    // starts at 6, behind "]:".
    host = text.substr(1, close - 1);
    port = text.substr(close + 2);
  } else if (auto colon = text.rfind(':'); colon != std::string::npos) {
    // The last colon splits. ":8787" leaves the host empty, which is refused below.
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
  }
  auto number = Number(port, 0, 65535);
  if (host.empty() || !number) return false;
  // Written once both parts are good, so a refused text leaves the caller's values as they were.
  hostOut = host;
  portOut = static_cast<int>(*number);
  return true;
}

// Looks at the prefix, not at whether the store exists. "sqlite:" is 7 characters, so a longer
// text has a path behind it; the rest of a PostgreSQL address is not checked here.
bool KnownStore(const std::string& store) {
  if (store.rfind("sqlite:", 0) == 0) return store.size() > 7;
  return store.rfind("postgresql://", 0) == 0 || store.rfind("postgres://", 0) == 0;
}

}  // namespace

std::string DefaultStorePath() {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::string base;
  // A relative XDG_DATA_HOME counts as unset, as the XDG base directory rules ask.
  if (data && *data == '/') {
    base = data;
  } else {
    const char* home = std::getenv("HOME");
    // With HOME unset or empty the path becomes relative to the working directory.
    base = std::string(home && *home ? home : ".") + "/.local/share";
  }
  return base + "/brickfall-cloud/cloud.sqlite";
}

ParsedOptions ParseServerOptions(const std::vector<std::string>& args) {
  ServerOptions options;
  using Setter = std::function<bool(const std::string&)>;
  // Makes a setter for an int field. `field` refers to the member of `options` itself, so the
  // setter stays valid after this lambda returns. `high` must fit an int because of the cast; a
  // bad value leaves the field alone.
  auto count = [](int& field, long long low, long long high) {
    return [&field, low, high](const std::string& text) {
      auto value = Number(text, low, high);
      if (value) field = static_cast<int>(*value);
      return value.has_value();
    };
  };
  // The setters refer to the local `options`, so the table must not outlive this call. Zero is
  // accepted where it turns a limit off; --threads and --queue start at 1, so their default 0,
  // which lets the server pick, is had by leaving the option out.
  const std::map<std::string, Setter> valued = {
      {"--listen",
       [&](const std::string& v) { return ParseAddress(v, options.host, options.port); }},
      {"--metrics-listen",
       [&](const std::string& v) {
         // Set before parsing because the host is empty by default, and ParseAddress() would
         // refuse a bare port with it. "9100" thus listens on loopback, even after an earlier
         // --metrics-listen with another host.
         options.metricsHost = "127.0.0.1";
         return ParseAddress(v, options.metricsHost, options.metricsPort);
       }},
      {"--store",
       [&](const std::string& v) {
         // Stored before the check: on false the parser returns no options at all, so a bad value
         // does not get out.
         options.store = v;
         return KnownStore(v);
       }},
      {"--store-file",
       [&](const std::string& v) {
         options.storeFile = v;
         return !v.empty();
       }},
      {"--log-format",
       [&](const std::string& v) {
         // Anything but "json" becomes Text here; the next line refuses what is neither.
         options.logFormat = v == "json" ? LogFormat::Json : LogFormat::Text;
         return v == "json" || v == "text";
       }},
      {"--tls-cert",
       [&](const std::string& v) {
         options.tlsCert = v;
         return !v.empty();
       }},
      {"--tls-key",
       [&](const std::string& v) {
         options.tlsKey = v;
         return !v.empty();
       }},
      {"--allow-origin",
       [&](const std::string& v) {
         // Appended, so the option may be repeated; with a single-valued option the last one wins.
         options.allowOrigins.push_back(v);
         return !v.empty();
       }},
      {"--trusted-proxy",
       [&](const std::string& v) {
         options.trustedProxies.push_back(v);
         return !v.empty();
       }},
      {"--threads", count(options.threads, 1, 1024)},
      {"--queue", count(options.queue, 1, 100000)},
      {"--request-timeout",
       [&](const std::string& v) {
         auto value = Number(v, 1, 3600);
         if (value) options.requestTimeout = std::chrono::seconds(*value);
         return value.has_value();
       }},
      {"--io-timeout",
       [&](const std::string& v) {
         auto value = Number(v, 1, 3600);
         if (value) options.ioTimeout = std::chrono::seconds(*value);
         return value.has_value();
       }},
      {"--max-connections", count(options.maxConnections, 1, 1000000)},
      {"--max-connections-per-address", count(options.maxConnectionsPerAddress, 0, 1000000)},
      {"--store-timeout",
       [&](const std::string& v) {
         // Milliseconds, unlike the two timeouts above, which are in seconds.
         auto value = Number(v, 10, 600000);
         if (value) options.storeTimeout = std::chrono::milliseconds(*value);
         return value.has_value();
       }},
      {"--limit-address", count(options.limits.perAddress, 0, 100000000)},
      {"--limit-account", count(options.limits.perAccount, 0, 100000000)},
      {"--limit-sign-in", count(options.limits.signIns, 0, 100000000)},
      {"--limit-share", count(options.limits.shares, 0, 100000000)},
      {"--reports-to-hide", count(options.reportsToHide, 1, 1000000)},
  };

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after --help, so a bad option behind it is still an error.
      options.help = true;
      continue;
    }
    if (arg == "--no-access-log") {
      options.accessLog = false;
      continue;
    }
    std::string name = arg, value;
    bool inline_value = false;
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      inline_value = true;
    }
    auto found = valued.find(name);
    // Options alone are known here: a command word such as "hide-level" left in `args` ends as an
    // unknown option.
    if (found == valued.end()) return {std::nullopt, "unknown option " + name};
    // The flag tells "--tls-cert=" from "--tls-cert": the first has an empty value, which its
    // setter refuses, and must not take the next argument instead.
    if (!inline_value) {
      if (i + 1 >= args.size()) return {std::nullopt, name + " needs a value"};
      // The next argument is the value even if it begins with dashes; the increment keeps the loop
      // from reading it as an option.
      value = args[++i];
    }
    if (!found->second(value)) return {std::nullopt, "bad value for " + name + ": " + value};
  }

  // True when exactly one of the two was given.
  if (options.tlsCert.empty() != options.tlsKey.empty()) {
    return {std::nullopt, "--tls-cert and --tls-key go together"};
  }
  // Giving neither is fine: `store` stays empty, which stands for DefaultStorePath().
  if (!options.store.empty() && !options.storeFile.empty()) {
    return {std::nullopt, "--store and --store-file exclude each other"};
  }
  return {options, ""};
}

// The defaults and ranges in this text are typed by hand, not taken from ServerOptions or the
// setter table: changing one there means changing it here too. The raw string prints its line
// breaks and indentation as they stand.
std::string ServerHelpText() {
  return R"(brickfall-cloud: the cloud save server of Brickfall.

Usage: brickfall-cloud [options]
       brickfall-cloud COMMAND [--store ... | --store-file FILE]

Commands on the shared levels of the store (the same store the servers use; they may run):
  print-level CODE       show a level whatever its state: name, author, likes, reports, picture
  reported-levels        list the levels that are hidden or were reported since last shown
  hide-level CODE        hide a level from players
  show-level CODE        show a hidden level again; reports made before no longer count
  (exit status 0 when done, 1 when no level has the code, 2 for a bad command or store)

Serving:

  --listen HOST:PORT     where to listen (default 127.0.0.1:8787; [::1]:8787 for IPv6;
                         port 0 picks a free one, printed at start)
  --store sqlite:PATH    keep accounts, slots and shared levels in a SQLite file (default
                         $XDG_DATA_HOME/brickfall-cloud/cloud.sqlite)
  --store postgresql://USER@HOST:PORT/DB
                         keep them in PostgreSQL; several servers may share one database.
                         The password comes from PGPASSFILE, ~/.pgpass or PGPASSWORD (never
                         put it here: every local user can read a command line)
  --store-file FILE      the store as above, read from the first line of FILE (which may hold
                         a password; keep it readable by this user only)
  --tls-cert FILE        serve HTTPS with this PEM certificate (chain) ...
  --tls-key FILE         ... and this PEM private key
  --allow-origin ORIGIN  let web pages from ORIGIN call the API (CORS); repeatable; * for any
  --trusted-proxy ADDR   take the client's address from X-Forwarded-For when the request comes
                         from this load balancer; repeatable
  --threads N            request threads (default: twice the processors, 8 to 64)
  --queue N              requests that may wait for a thread (default 32 per thread); past
                         that a request is answered 503 with Retry-After
  --request-timeout SECONDS
                         limit on reading a whole request, from its first byte (default 10)
  --io-timeout SECONDS   limit on writing an answer, and on a TLS handshake (default 10)
  --max-connections N    open connections in all (default 4096, or what the descriptor limit
                         allows)
  --max-connections-per-address N
                         open connections of one client address, IPv6 by /64 (default 64;
                         --trusted-proxy addresses count only in the total; 0: no limit)
  --store-timeout MS     limit on a store's lock wait, connection or statement (default 5000)
  --limit-address N      requests a client address may make per minute (default 600)
  --limit-account N      requests an account may make per minute (default 240)
  --limit-sign-in N      new accounts and code sign-ins per address per minute (default 30)
  --limit-share N        levels an account may share per minute (default 10)
                         (0 turns a limit off)
  --reports-to-hide N    accounts whose reports hide a shared level until an operator shows
                         it again (default 3)
  --no-access-log        do not write the access log (one line per request on stdout)
  --log-format text|json the access log's lines: text (default), or one JSON object each
  --metrics-listen HOST:PORT
                         serve GET /metrics (Prometheus text format) there; off by default.
                         Give it an address of its own, not the public one
  --help                 this text

SIGTERM or SIGINT: finish the requests in flight, then exit 0.
Exit status 2: a bad option, a store that cannot be opened, or an address that cannot be used.
)";
}

}  // namespace brickfall::server
