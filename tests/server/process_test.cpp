// brickfall-cloud as a process: its options, exit statuses, default store, TLS and SIGTERM.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <vector>

#include "server/support/cloud_fixture.hpp"
#include "support/temp_dir.hpp"

namespace testing_support {
namespace {

/// Whether `condition` comes true within `limit`, asked every 10 ms.
bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

TEST(CloudProcessTest, HelpListsTheOptions) {
  CloudRun run = RunCloud({"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* option :
       {"--listen", "--store", "--tls-cert", "--tls-key", "--allow-origin", "--limit-share",
        "--reports-to-hide", "hide-level", "show-level", "print-level", "reported-levels"}) {
    EXPECT_NE(run.stdoutText.find(option), std::string::npos) << option;
  }
}

TEST(CloudProcessTest, ExitsTwoWithAMessageWhenItCannotStart) {
  TempDir folder;
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"--listen"},
      {"--listen", "127.0.0.1:99999"},
      {"--listen", "127.0.0.1:http"},
      {"--threads", "0"},
      {"--store", "mysql://localhost/x"},
      {"--tls-cert", folder.File("cert.pem")},
      {"--listen", "127.0.0.1:0", "--store", "sqlite:/nonexistent-folder/cloud.sqlite"},
      {"--listen", "127.0.0.1:0", "--store", "postgresql://127.0.0.1:1/none", "--store-timeout",
       "1000"},
      {"--listen", "127.0.0.1:0", "--store", "sqlite:" + folder.File("a.sqlite"), "--tls-cert",
       folder.File("missing.pem"), "--tls-key", folder.File("missing.key")},
      {"--listen", "192.0.2.1:0", "--store", "sqlite:" + folder.File("b.sqlite")},
      {"--log-format", "xml"},
      {"--metrics-listen", "127.0.0.1:http"},
      {"--store", "sqlite:" + folder.File("c.sqlite"), "--store-file", folder.File("store")},
      {"--listen", "127.0.0.1:0", "--store-file", folder.File("missing-store-file")},
  };
  for (const auto& args : cases) {
    std::string shown;
    for (const auto& arg : args) shown += arg + " ";
    CloudRun run = RunCloud(args);
    EXPECT_EQ(run.status, 2) << shown << "\n" << run.stderrText;
    EXPECT_NE(run.stderrText.find("brickfall-cloud: "), std::string::npos) << shown;
  }
}

TEST(CloudProcessTest, ExitsTwoWhenThePortIsInUse) {
  TempDir folder;
  // The first server must stay alive until the second has run, since it is what holds the port.
  CloudProcess first({"--store", "sqlite:" + folder.File("cloud.sqlite")});
  int port = first.WaitUntilListening();
  ASSERT_GT(port, 0) << first.Stderr();
  // The second server gets a store of its own, so that only the port can stop it.
  CloudRun second = RunCloud({"--listen", "127.0.0.1:" + std::to_string(port), "--store",
                              "sqlite:" + folder.File("other.sqlite")});
  EXPECT_EQ(second.status, 2) << second.stderrText;
  EXPECT_NE(second.stderrText.find("cannot listen"), std::string::npos) << second.stderrText;
}

TEST(CloudProcessTest, RefusesAStoreFromANewerServer) {
  TempDir folder;
  const std::string store = "sqlite:" + folder.File("cloud.sqlite");
  {
    // This run creates the store and its schema_version table. The block ends the server's
    // lifetime before the test opens the file itself.
    CloudProcess server({"--store", store});
    ASSERT_GT(server.WaitUntilListening(), 0);
  }
  // A later server's migration, seen by this one.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(folder.File("cloud.sqlite").c_str(), &db), SQLITE_OK);
  // SQLite reports OK for an UPDATE that changes no row, so the proof that the version was raised
  // is the refusal checked below.
  EXPECT_EQ(sqlite3_exec(db, "UPDATE schema_version SET version = 99", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  CloudRun run = RunCloud({"--listen", "127.0.0.1:0", "--store", store});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.stderrText.find("newer"), std::string::npos) << run.stderrText;
}

TEST(CloudProcessTest, KeepsItsDefaultStoreInTheDataFolder) {
  TempDir folder;
  // With no --store given, the server derives the path from XDG_DATA_HOME, which points into the
  // temporary folder so that the test leaves the user's real data folder alone.
  CloudProcess server({}, {"XDG_DATA_HOME=" + folder.path()});
  ASSERT_GT(server.WaitUntilListening(), 0) << server.Stderr();
  ASSERT_EQ(server.Client()->Post("/v1/accounts")->status, 201);
  EXPECT_TRUE(std::filesystem::exists(folder.File("brickfall-cloud/cloud.sqlite")));
  auto perms = std::filesystem::status(folder.File("brickfall-cloud")).permissions();
  // Only the bits for other users are masked out and compared: 0700 and 0750 pass, 0755 fails.
  EXPECT_EQ(perms & std::filesystem::perms::others_all, std::filesystem::perms::none);
}

// The database password never needs the command line, where every local user can read it: it
// may come from a file (or libpq's PGPASSFILE and PGPASSWORD), and a URL that holds one is
// warned of, and never shown.
TEST(CloudProcessTest, TakesTheStoreFromAFileAndWarnsOfAPasswordInTheCommandLine) {
  TempDir folder;
  {
    std::FILE* file = std::fopen(folder.File("store").c_str(), "w");
    std::fprintf(file, "sqlite:%s\n", folder.File("from-file.sqlite").c_str());
    std::fclose(file);
    CloudProcess server({"--store-file", folder.File("store")});
    ASSERT_GT(server.WaitUntilListening(), 0) << server.Stderr();
    EXPECT_EQ(server.Client()->Post("/v1/accounts")->status, 201);
    EXPECT_TRUE(std::filesystem::exists(folder.File("from-file.sqlite")));
  }
  const std::string url = "postgresql://brickfall:s3cret-word@127.0.0.1:1/none";
  CloudRun inline_ =
      RunCloud({"--listen", "127.0.0.1:0", "--store", url, "--store-timeout", "1000"});
  EXPECT_EQ(inline_.status, 2);
  EXPECT_NE(inline_.stderrText.find("warning"), std::string::npos) << inline_.stderrText;
  EXPECT_EQ(inline_.stderrText.find("s3cret-word"), std::string::npos) << inline_.stderrText;

  std::FILE* file = std::fopen(folder.File("store").c_str(), "w");
  std::fprintf(file, "%s\n", url.c_str());
  std::fclose(file);
  CloudRun fromFile = RunCloud(
      {"--listen", "127.0.0.1:0", "--store-file", folder.File("store"), "--store-timeout", "1000"});
  EXPECT_EQ(fromFile.status, 2);
  EXPECT_EQ(fromFile.stderrText.find("warning"), std::string::npos) << fromFile.stderrText;
  EXPECT_EQ(fromFile.stderrText.find("s3cret-word"), std::string::npos) << fromFile.stderrText;
}

TEST(CloudProcessTest, ServesMetricsOnTheirOwnAddressOnly) {
  TempDir folder;
  CloudProcess server(
      {"--store", "sqlite:" + folder.File("cloud.sqlite"), "--metrics-listen", "127.0.0.1:0"});
  ASSERT_GT(server.WaitUntilListening(), 0) << server.Stderr();
  ASSERT_GT(server.metricsPort(), 0) << server.Stderr();
  auto api = server.Client();
  auto created = nlohmann::json::parse(api->Post("/v1/accounts")->body);
  const std::string token = created["token"];
  ASSERT_EQ(
      api->Put("/v1/slots/qelsavegame", Bearer(token), Document(5), "application/json")->status,
      200);
  EXPECT_EQ(api->Get("/v1/slots/other", Bearer(token))->status, 404);
  EXPECT_EQ(api->Get("/metrics")->status, 404);  // not on the public address

  httplib::Client metrics("127.0.0.1", server.metricsPort());
  const std::vector<std::string> lines = {
      R"(brickfall_cloud_requests_total{route="/v1/accounts",method="POST",status="201"} 1)",
      R"(brickfall_cloud_requests_total{route="/v1/slots/{name}",method="PUT",status="200"} 1)",
      R"(brickfall_cloud_requests_total{route="/v1/slots/{name}",method="GET",status="404"} 1)",
      R"(brickfall_cloud_requests_total{route="-",method="GET",status="404"} 1)",
      R"(brickfall_cloud_request_duration_seconds_count{route="/v1/slots/{name}"} 2)",
      R"(brickfall_cloud_request_duration_seconds_bucket{route="/v1/accounts",le="+Inf"} 1)",
      "brickfall_cloud_store_errors_total 0",
      "# TYPE brickfall_cloud_open_connections gauge",
      "# TYPE brickfall_cloud_sqlite_wal_bytes gauge",
  };
  // A request is counted once its answer has gone out, which may be a moment after the client
  // has read it: the scrape is asked again until it counts them all (or 10 s pass).
  int status = 0;
  std::string type, text;
  Eventually(
      [&] {
        auto scraped = metrics.Get("/metrics");
        if (!scraped) return false;
        status = scraped->status;
        type = scraped->get_header_value("Content-Type");
        text = scraped->body;
        for (const std::string& line : lines) {
          if (text.find(line) == std::string::npos) return false;
        }
        return true;
      },
      std::chrono::seconds(10));
  ASSERT_EQ(status, 200);
  EXPECT_EQ(type.rfind("text/plain; version=0.0.4", 0), 0u);
  for (const std::string& line : lines) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  }
  EXPECT_EQ(text.find(token), std::string::npos);
  EXPECT_EQ(metrics.Get("/v1/health")->status, 404);  // and only the metrics there
}

TEST(CloudProcessTest, WritesTheAccessLogAsJsonLines) {
  TempDir folder;
  CloudProcess server({"--store", "sqlite:" + folder.File("cloud.sqlite"), "--log-format", "json"});
  ASSERT_GT(server.WaitUntilListening(), 0) << server.Stderr();
  auto api = server.Client();
  auto created = nlohmann::json::parse(api->Post("/v1/accounts")->body);
  ASSERT_EQ(api->Put("/v1/slots/my-slot", Bearer(created["token"]), Document(5), "application/json")
                ->status,
            200);
  server.Signal(SIGTERM);
  ASSERT_EQ(server.Wait(), 0);
  std::vector<nlohmann::json> lines;
  std::stringstream log(server.Stdout());
  for (std::string line; std::getline(log, line);) {
    lines.push_back(nlohmann::json::parse(line, nullptr, false));
    ASSERT_TRUE(lines.back().is_object()) << line;
  }
  ASSERT_EQ(lines.size(), 2u) << server.Stdout();
  EXPECT_EQ(lines[1]["method"], "PUT");
  EXPECT_EQ(lines[1]["route"], "/v1/slots/{name}");
  EXPECT_EQ(lines[1]["status"], 200);
  EXPECT_TRUE(lines[1]["ms"].is_number());
  EXPECT_TRUE(lines[1]["time"].is_string());
  for (const std::string& secret :
       {created["token"].get<std::string>(), created["code"].get<std::string>(),
        created["account"].get<std::string>(), std::string("my-slot")}) {
    EXPECT_EQ(server.Stdout().find(secret), std::string::npos) << secret;
  }
}

// The service unit in dist/ is one that systemd takes as it stands, with the binary where it
// says to install it.
TEST(CloudProcessTest, TheSystemdUnitVerifies) {
  if (std::system("command -v systemd-analyze >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "no systemd-analyze (Debian's systemd package has it)";
  }
  TempDir folder;
  std::ifstream in(std::string(BRICKFALL_SOURCE_DIR) + "/dist/brickfall-cloud.service");
  std::stringstream unit;
  unit << in.rdbuf();
  std::string text = unit.str();
  const std::string installed = "ExecStart=/usr/local/bin/brickfall-cloud ";
  const std::size_t exec = text.find(installed);
  ASSERT_NE(exec, std::string::npos);
  text.replace(exec, installed.size(), "ExecStart=" + CloudExecutable() + " ");
  for (const char* wanted : {"DynamicUser=yes", "StateDirectory=", "ProtectSystem=strict",
                             "NoNewPrivileges=yes", "Restart=on-failure"}) {
    EXPECT_NE(text.find(wanted), std::string::npos) << wanted;
  }
  const std::string path = folder.File("brickfall-cloud.service");
  std::ofstream(path) << text;
  const std::string command = "systemd-analyze verify " + path + " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string said;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) said += buffer;
  EXPECT_EQ(pclose(pipe), 0) << said;
  EXPECT_EQ(said, "");  // no unknown key, no bad value
}

/// A raw loopback connection, to send a request in pieces.
int Connect(int port) {
  // The caller owns the returned descriptor and must close it. On a failed connection it is closed
  // here and -1 is returned, which the SIGTERM test also uses to see that the port is no longer
  // served.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

void SendAll(int fd, const std::string& text) {
  // MSG_NOSIGNAL turns a write to a closed connection into an error. Without it, SIGPIPE would end
  // the whole test program.
  ASSERT_EQ(send(fd, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
}

/// The bytes sent on the loopback connection `fd` that the server has not read yet, as the
/// kernel's connection table says (-1 when the connection is not in it).
long UnreadByTheServer(int fd) {
  sockaddr_in client{}, server{};
  socklen_t length = sizeof client;
  getsockname(fd, reinterpret_cast<sockaddr*>(&client), &length);
  length = sizeof server;
  getpeername(fd, reinterpret_cast<sockaddr*>(&server), &length);
  std::ifstream table("/proc/net/tcp");
  std::string line;
  std::getline(table, line);  // the column names
  while (std::getline(table, line)) {
    unsigned localPort = 0, remotePort = 0;
    unsigned long received = 0;
    if (std::sscanf(line.c_str(), " %*d: %*x:%x %*x:%x %*x %*x:%lx", &localPort, &remotePort,
                    &received) == 3 &&
        localPort == ntohs(server.sin_port) && remotePort == ntohs(client.sin_port)) {
      return static_cast<long>(received);
    }
  }
  return -1;
}

/// Whether something accepts connections on the loopback `port`.
bool Listening(int port) {
  int fd = Connect(port);
  if (fd >= 0) close(fd);
  return fd >= 0;
}

TEST(CloudProcessTest, SigtermFinishesTheRequestInFlightAndExitsZero) {
  TempDir folder;
  CloudProcess server({"--store", "sqlite:" + folder.File("cloud.sqlite")});
  ASSERT_GT(server.WaitUntilListening(), 0);
  auto created = nlohmann::json::parse(server.Client()->Post("/v1/accounts")->body);
  const std::string token = created["token"];
  const std::string document = Document(42);

  // An upload whose body is only half sent when the server is told to stop.
  int fd = Connect(server.port());
  ASSERT_GE(fd, 0);
  SendAll(fd, "PUT /v1/slots/qelsavegame HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
                  token + "\r\nContent-Length: " + std::to_string(document.size()) +
                  "\r\nConnection: close\r\n\r\n" + document.substr(0, 20));
  // The server has taken the request up once it has read all that was sent.
  ASSERT_TRUE(Eventually([&] { return UnreadByTheServer(fd) == 0; }, std::chrono::seconds(10)));
  server.Signal(SIGTERM);
  // It has taken the signal once it stops listening; it must still wait for the upload.
  ASSERT_TRUE(Eventually([&] { return !Listening(server.port()); }, std::chrono::seconds(10)));
  EXPECT_EQ(server.Wait(std::chrono::milliseconds(0)), -1) << "it left the upload unanswered";
  SendAll(fd, document.substr(20));
  std::string answer;
  char buffer[4096];
  for (ssize_t got; (got = recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, got);
  close(fd);
  EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
  EXPECT_EQ(server.Wait(), 0) << server.Stderr();
  EXPECT_FALSE(Listening(server.port()));

  CloudProcess again({"--store", "sqlite:" + folder.File("cloud.sqlite")});
  ASSERT_GT(again.WaitUntilListening(), 0);
  auto read = again.Client()->Get("/v1/slots/qelsavegame", Bearer(token));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->body, document);
}

/// Everything the server sends on `fd` until it ends the connection (or 5 s pass).
std::string ReadToEnd(int fd) {
  // The timeout applies to each recv, so it bounds a silence and not the whole answer. When it
  // expires, recv returns -1 and the text so far is returned.
  timeval timeout{5, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  std::string answer;
  char buffer[4096];
  for (ssize_t got; (got = recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, got);
  return answer;
}

// A body the server answers without reading (a refused upload, a path or method outside the
// API) must not be read as a request of its own on the same connection: behind a load balancer
// that reuses connections, that would let one client's body pass as another request.
TEST(CloudProcessTest, AnUnreadBodyNeverPassesAsARequest) {
  TempDir folder;
  CloudProcess server({"--store", "sqlite:" + folder.File("cloud.sqlite")});
  ASSERT_GT(server.WaitUntilListening(), 0);
  // A complete request that needs no token. If the server took it for a request, it would create
  // an account, answer 201 and log it, and the checks below look for both traces.
  const std::string smuggled = "POST /v1/accounts HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n";
  // Begins with the same request, then pads it with 300 KB of spaces.
  std::string large = smuggled + std::string(300 * 1024, ' ');
  struct Case {
    const char* head;  // with %zu for the body's length
    std::string body;
    const char* status;
  };
  // Both uploads carry no token, hence 401. The others are a GET with a body, a method the path
  // does not accept and a path outside the API.
  const Case cases[] = {
      {"PUT /v1/slots/qelsavegame HTTP/1.1\r\nHost: x\r\nContent-Length: %zu\r\n\r\n", smuggled,
       "401"},
      {"PUT /v1/slots/qelsavegame HTTP/1.1\r\nHost: x\r\nContent-Length: %zu\r\n\r\n", large,
       "401"},
      {"GET /v1/health HTTP/1.1\r\nHost: x\r\nContent-Length: %zu\r\n\r\n", smuggled, "400"},
      {"PUT /v1/health HTTP/1.1\r\nHost: x\r\nContent-Length: %zu\r\n\r\n", smuggled, "405"},
      {"POST /v2/accounts HTTP/1.1\r\nHost: x\r\nContent-Length: %zu\r\n\r\n", smuggled, "404"},
  };
  for (const Case& c : cases) {
    char head[256];
    std::snprintf(head, sizeof head, c.head, c.body.size());
    int fd = Connect(server.port());
    ASSERT_GE(fd, 0);
    // The results of both sends are ignored, unlike in SendAll, because the server may answer and
    // close before it has taken the whole body.
    send(fd, head, std::strlen(head), MSG_NOSIGNAL);
    send(fd, c.body.data(), c.body.size(), MSG_NOSIGNAL);
    std::string answer = ReadToEnd(fd);
    close(fd);
    if (c.body.size() < 1024) {  // a large unread body may reset the connection first
      EXPECT_EQ(answer.rfind(std::string("HTTP/1.1 ") + c.status, 0), 0u) << head << answer;
    }
    EXPECT_EQ(answer.find("HTTP/1.1 201"), std::string::npos) << head << answer;
  }
  // The log is searched only after the server has exited, when it is complete. It also covers the
  // large body, where a reset connection may have lost the answer.
  server.Signal(SIGTERM);
  ASSERT_EQ(server.Wait(), 0);
  EXPECT_EQ(server.Stdout().find("POST /v1/accounts 201"), std::string::npos) << server.Stdout();
}

/// Writes a fresh self-signed certificate for 127.0.0.1 and its key as PEM files.
void WriteSelfSignedCertificate(const std::string& certPath, const std::string& keyPath) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  ASSERT_NE(key, nullptr);
  X509* cert = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), 0);
  // Valid from now for one hour, which is ample for a test that creates its own certificate.
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  // The certificate has no subject alternative name, so the common name is the only one a client
  // can match with the host 127.0.0.1. The name pointer belongs to the certificate and is not
  // freed separately.
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // An issuer equal to the subject makes the certificate self-signed, so a client can load it as
  // its own authority.
  X509_set_issuer_name(cert, name);
  // Signing comes after all fields are set because the signature covers them; a later change would
  // invalidate it.
  ASSERT_GT(X509_sign(cert, key, EVP_sha256()), 0);
  FILE* out = std::fopen(certPath.c_str(), "w");
  PEM_write_X509(out, cert);
  std::fclose(out);
  out = std::fopen(keyPath.c_str(), "w");
  // No cipher and no passphrase: the key is written unencrypted, so the server can load it
  // unattended.
  PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(out);
  // The certificate holds its own reference to the key, so both have to be freed.
  X509_free(cert);
  EVP_PKEY_free(key);
}

TEST(CloudProcessTest, ServesHttpsWithTheGivenCertificate) {
  TempDir folder;
  WriteSelfSignedCertificate(folder.File("cert.pem"), folder.File("key.pem"));
  CloudProcess server({"--store", "sqlite:" + folder.File("cloud.sqlite"), "--tls-cert",
                       folder.File("cert.pem"), "--tls-key", folder.File("key.pem")});
  ASSERT_GT(server.WaitUntilListening(), 0) << server.Stderr();
  EXPECT_NE(server.Stderr().find("https://"), std::string::npos);

  httplib::SSLClient client("127.0.0.1", server.port());
  // The server's own certificate serves as the trusted authority, so verification stays on and the
  // handshake fails if another certificate is presented.
  client.set_ca_cert_path(folder.File("cert.pem").c_str());
  client.enable_server_certificate_verification(true);
  auto health = client.Get("/v1/health");
  ASSERT_TRUE(health) << httplib::to_string(health.error());
  EXPECT_EQ(health->status, 200);
  auto created = client.Post("/v1/accounts");
  ASSERT_TRUE(created);
  EXPECT_EQ(created->status, 201);

  httplib::Client plain("127.0.0.1", server.port());  // plain HTTP is not served
  plain.set_read_timeout(std::chrono::seconds(2));
  auto refused = plain.Get("/v1/health");
  // Either outcome will do, a failed exchange or an error status. The read timeout keeps a server
  // that stays silent from blocking the test.
  EXPECT_TRUE(!refused || refused->status != 200);
}

}  // namespace
}  // namespace testing_support
