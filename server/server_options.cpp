/*
 * Turns the command line into a checked ServerOptions or one error message. ParseServerOptions
 * walks the arguments once, finds each valued option in a table of setters and stops at the first
 * that is unknown, lacks its value or is refused by its setter. The setters write straight into
 * one local options object, which is returned only when every argument has passed, so a caller
 * never sees half-read settings.
 */
#include "server/server_options.hpp"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>

namespace brickfall::server {

namespace {

// Takes the text only when the number fills it whole: "80x" stops early, "" and "+5" do not parse,
// and a value too big for long long comes back as an error rather than wrapped. The range keeps
// the callers' narrowing to int lossless.
std::optional<long long> Number(const std::string& text, long long low, long long high) {
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

/// "HOST:PORT", "[V6]:PORT", or a bare port.
bool ParseListen(const std::string& text, ServerOptions& options) {
  // A bare port such as "9000" keeps the host set so far.
  std::string host = options.host, port = text;
  if (!text.empty() && text[0] == '[') {
    auto close = text.find(']');
    // The colon must follow the bracket at once. In "[::1]:8787" `close` is 4, so the host is
    // "::1" and the port starts at index 6.
    if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != ':') {
      return false;
    }
    host = text.substr(1, close - 1);
    port = text.substr(close + 2);
  } else if (auto colon = text.rfind(':'); colon != std::string::npos) {
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
  }
  auto number = Number(port, 0, 65535);
  // Both parts are checked before either is stored; ":8080" fails here for its empty host.
  if (host.empty() || !number) return false;
  options.host = host;
  options.port = static_cast<int>(*number);
  return true;
}

bool KnownStore(const std::string& store) {
  // "sqlite:" is 7 characters, so a path must follow it. For PostgreSQL only the scheme is checked
  // here.
  if (store.rfind("sqlite:", 0) == 0) return store.size() > 7;
  return store.rfind("postgresql://", 0) == 0 || store.rfind("postgres://", 0) == 0;
}

}  // namespace

std::string DefaultStorePath() {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::string base;
  // A relative XDG_DATA_HOME is ignored, as the XDG rules ask. Without a usable HOME the path
  // starts at the working directory.
  if (data && *data == '/') {
    base = data;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && *home ? home : ".") + "/.local/share";
  }
  return base + "/brickfall-cloud/cloud.sqlite";
}

ParsedOptions ParseServerOptions(const std::vector<std::string>& args) {
  ServerOptions options;
  using Setter = std::function<bool(const std::string&)>;
  auto count = [](int& field, long long low, long long high) {
    // `field` refers to a member of `options`, so the setter stays valid after `count` returns,
    // but it must not outlive `options`.
    return [&field, low, high](const std::string& text) {
      auto value = Number(text, low, high);
      if (value) field = static_cast<int>(*value);
      return value.has_value();
    };
  };
  // Each setter returns false to refuse its value. A repeated option overwrites what it set
  // before, except for origins and proxies, which add up.
  const std::map<std::string, Setter> valued = {
      {"--listen", [&](const std::string& v) { return ParseListen(v, options); }},
      {"--store",
       [&](const std::string& v) {
         options.store = v;
         return KnownStore(v);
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
      {"--io-timeout",
       [&](const std::string& v) {
         auto value = Number(v, 1, 3600);
         if (value) options.ioTimeout = std::chrono::seconds(*value);
         return value.has_value();
       }},
      {"--store-timeout",
       [&](const std::string& v) {
         auto value = Number(v, 10, 600000);
         if (value) options.storeTimeout = std::chrono::milliseconds(*value);
         return value.has_value();
       }},
      {"--limit-address", count(options.limits.perAddress, 0, 100000000)},
      {"--limit-account", count(options.limits.perAccount, 0, 100000000)},
      {"--limit-sign-in", count(options.limits.signIns, 0, 100000000)},
  };

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after --help, so a later bad argument is still an error.
      options.help = true;
      continue;
    }
    if (arg == "--no-access-log") {
      options.accessLog = false;
      continue;
    }
    std::string name = arg, value;
    bool inline_value = false;
    // Splits at the first '=', so a store URL with its own '=' stays whole. The flag tells
    // "--store=", an empty value that is refused, from "--store", which takes the next argument.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      inline_value = true;
    }
    auto found = valued.find(name);
    if (found == valued.end()) return {std::nullopt, "unknown option " + name};
    if (!inline_value) {
      if (i + 1 >= args.size()) return {std::nullopt, name + " needs a value"};
      value = args[++i];
    }
    if (!found->second(value)) return {std::nullopt, "bad value for " + name + ": " + value};
  }

  // Checked after the loop since the two may come in either order.
  if (options.tlsCert.empty() != options.tlsKey.empty()) {
    return {std::nullopt, "--tls-cert and --tls-key go together"};
  }
  return {options, ""};
}

std::string ServerHelpText() {
  return R"(brickfall-cloud: the cloud save server of Brickfall.

Usage: brickfall-cloud [options]

  --listen HOST:PORT     where to listen (default 127.0.0.1:8787; [::1]:8787 for IPv6;
                         port 0 picks a free one, printed at start)
  --store sqlite:PATH    keep accounts and slots in a SQLite file (default
                         $XDG_DATA_HOME/brickfall-cloud/cloud.sqlite)
  --store postgresql://USER@HOST:PORT/DB
                         keep them in PostgreSQL; several servers may share one database
  --tls-cert FILE        serve HTTPS with this PEM certificate (chain) ...
  --tls-key FILE         ... and this PEM private key
  --allow-origin ORIGIN  let web pages from ORIGIN call the API (CORS); repeatable; * for any
  --trusted-proxy ADDR   take the client's address from X-Forwarded-For when the request comes
                         from this load balancer; repeatable
  --threads N            request threads (default: twice the processors, 8 to 64)
  --queue N              accepted connections that may wait for a thread (default 8 per thread)
  --io-timeout SECONDS   limit on each read or write of a request or answer (default 10)
  --store-timeout MS     limit on a store's lock wait, connection or statement (default 5000)
  --limit-address N      requests a client address may make per minute (default 600)
  --limit-account N      requests an account may make per minute (default 240)
  --limit-sign-in N      new accounts and code sign-ins per address per minute (default 30)
                         (0 turns a limit off)
  --no-access-log        do not write the access log (one line per request on stdout)
  --help                 this text

SIGTERM or SIGINT: finish the requests in flight, then exit 0.
Exit status 2: a bad option, a store that cannot be opened, or an address that cannot be used.
)";
}

}  // namespace brickfall::server
