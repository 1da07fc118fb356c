// brickfall-cloud's HTTP layer as a careless or hostile client meets it: ambiguous heads, too
// many or too large header lines, requests sent too slowly, too many connections from one
// address, and the form of the answers themselves. It is the same whatever the store, so these
// run on SQLite only.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "server/support/cloud_fixture.hpp"
#include "server/support/raw_connection.hpp"

namespace testing_support {
namespace {

using namespace std::chrono_literals;

constexpr const char* kSmuggled = "GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n";

class CloudHttpTest : public CloudTest {
 protected:
  std::vector<std::string> ServerOptions() const override {
    return {"--limit-address", "0", "--max-connections-per-address", "8", "--request-timeout", "2"};
  }

  /// Sends `request` on a new connection and reads the answer until the server ends it.
  std::string Exchange(const std::string& request) {
    RawConnection connection(Server().port());
    EXPECT_TRUE(connection.connected());
    connection.Send(request);
    return connection.ReadToEnd();
  }
};

int Answers(const std::string& text) {
  int count = 0;
  for (auto at = text.find("HTTP/1.1 "); at != std::string::npos;
       at = text.find("HTTP/1.1 ", at + 1)) {
    ++count;
  }
  return count;
}

std::string Lines(int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += "X-Line-" + std::to_string(i) + ": 1\r\n";
  return lines;
}

// RFC 9112: a request whose body's length is ambiguous, or whose head is past the server's
// bounds, is answered 400 and its connection ended; what follows it on the connection never
// passes as a request.
TEST_P(CloudHttpTest, AmbiguousOrOversizedHeadsAre400AndEndTheConnection) {
  const std::string put = "PUT /v1/slots/qelsavegame HTTP/1.1\r\nHost: x\r\n";
  struct Case {
    const char* what;
    std::string request;
  };
  const Case cases[] = {
      {"two Content-Lengths that differ",
       put + "Content-Length: 2\r\nContent-Length: 38\r\n\r\n{}" + kSmuggled},
      {"Content-Length, then Transfer-Encoding",
       put + "Content-Length: 38\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n" + kSmuggled},
      {"Transfer-Encoding, then Content-Length",
       put + "Transfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n0\r\n\r\n" + kSmuggled},
      {"a Transfer-Encoding other than chunked",
       put + "Transfer-Encoding: gzip\r\n\r\n" + kSmuggled},
      {"101 header lines", "GET /v1/health HTTP/1.1\r\nHost: x\r\n" + Lines(100) + "\r\n"},
      {"5,000 header lines", "GET /v1/health HTTP/1.1\r\nHost: x\r\n" + Lines(5000) + "\r\n"},
      {"a head past 16 KiB",
       "GET /v1/health HTTP/1.1\r\nHost: x\r\nX-Long: " + std::string(17 * 1024, 'a') + "\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string answer = Exchange(c.request);
    EXPECT_EQ(answer.rfind("HTTP/1.1 400 ", 0), 0u) << answer;
    EXPECT_EQ(Answers(answer), 1) << answer;
    EXPECT_EQ(HeaderLines(answer, "Connection: close"), 1) << answer;
    EXPECT_NE(answer.find(R"({"error":)"), std::string::npos) << answer;
  }
  // Just within the bounds.
  struct Fine {
    const char* what;
    std::string request;
    const char* status;
  };
  const Fine fine[] = {
      {"100 header lines",
       "GET /v1/health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + Lines(98) + "\r\n", "200"},
      {"one Content-Length twice",
       put + "Content-Length: 2\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}", "401"},
      {"a chunked body",
       put + "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n2\r\n{}\r\n0\r\n\r\n", "401"},
  };
  for (const Fine& c : fine) {
    const std::string answer = Exchange(c.request);
    EXPECT_EQ(answer.rfind(std::string("HTTP/1.1 ") + c.status, 0), 0u) << c.what << "\n" << answer;
  }
}

TEST_P(CloudHttpTest, AnswersSayConnectionCloseOnce) {
  const char* requests[] = {
      "GET /v1/health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n",
      "GET /v1/health HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}",
      "POST /v2/accounts HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}",
      "GET /v1/health HTTP/1.0\r\n\r\n",
  };
  for (const char* request : requests) {
    const std::string answer = Exchange(request);
    EXPECT_EQ(HeaderLines(answer, "Connection:"), 1) << request << "\n" << answer;
    EXPECT_EQ(HeaderLines(answer, "Connection: close"), 1) << request << "\n" << answer;
  }
}

// A whole request must arrive within --request-timeout (2 s here), however busily its client
// keeps sending: one header line or one body byte at a time, each well within any per-read
// timeout, or nothing at all.
TEST_P(CloudHttpTest, ARequestMustArriveWholeWithinItsDeadline) {
  struct Case {
    const char* what;
    std::string first;  // sent at once
    std::string drip;   // then sent every 200 ms
  };
  const Case cases[] = {
      {"a head a line at a time", "GET /v1/health HTTP/1.1\r\nHost: x\r\n", "X-Slow: 1\r\n"},
      {"a body a byte at a time",
       "POST /v1/accounts HTTP/1.1\r\nHost: x\r\nContent-Length: 1000\r\n\r\n", " "},
      {"nothing at all", "", ""},
  };
  std::vector<std::unique_ptr<RawConnection>> connections;
  for (const Case& c : cases) {
    connections.push_back(std::make_unique<RawConnection>(Server().port()));
    ASSERT_TRUE(connections.back()->connected());
    connections.back()->Send(c.first);
  }
  const auto start = std::chrono::steady_clock::now();
  std::vector<bool> ended(std::size(cases), false);
  // Bounded: far past the deadline, a connection still open has been let through.
  while (std::chrono::steady_clock::now() - start < 8s &&
         std::find(ended.begin(), ended.end(), false) != ended.end()) {
    std::this_thread::sleep_for(200ms);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      if (ended[i]) continue;
      ended[i] = connections[i]->EndedByServer() || !connections[i]->Send(cases[i].drip);
    }
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_TRUE(ended[i]) << cases[i].what << ": still open after 8 s";
  }
  EXPECT_EQ(Http().Get("/v1/health")->status, 200);
}

TEST_P(CloudHttpTest, ConnectionsPerAddressAreCapped) {
  // Eight idle connections from one address are its share (--max-connections-per-address 8).
  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < 8; ++i) {
    held.push_back(std::make_unique<RawConnection>(Server().port(), "127.0.0.9"));
    ASSERT_TRUE(held.back()->connected());
  }
  auto health = [&](const std::string& source) {
    RawConnection connection(Server().port(), source);
    connection.Send("GET /v1/health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    return connection.ReadToEnd();
  };
  // The server counts them as it takes them; wait until it has taken all eight.
  std::string refused;
  for (auto start = std::chrono::steady_clock::now();
       std::chrono::steady_clock::now() - start < 5s;) {
    refused = health("127.0.0.9");
    if (refused.rfind("HTTP/1.1 429", 0) == 0) break;
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_EQ(refused.rfind("HTTP/1.1 429", 0), 0u) << refused;
  EXPECT_EQ(HeaderLines(refused, "Retry-After:"), 1) << refused;
  EXPECT_EQ(health("127.0.0.10").rfind("HTTP/1.1 200", 0), 0u);  // another address is served

  held.pop_back();  // one ends: its place is free again
  std::string served;
  for (auto start = std::chrono::steady_clock::now();
       std::chrono::steady_clock::now() - start < 5s;) {
    served = health("127.0.0.9");
    if (served.rfind("HTTP/1.1 200", 0) == 0) break;
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_EQ(served.rfind("HTTP/1.1 200", 0), 0u) << served;
}

TEST_P(CloudHttpTest, AnUploadThatExpectsContinueGetsIt) {
  Account account = CreateAccount();
  const std::string document = Document(12);
  RawConnection connection(Server().port());
  connection.Send("PUT /v1/slots/qelsavegame HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
                  account.token + "\r\nContent-Length: " + std::to_string(document.size()) +
                  "\r\nExpect: 100-continue\r\nConnection: close\r\n\r\n");
  std::string interim = connection.ReadToEnd(1s);
  EXPECT_EQ(interim, "HTTP/1.1 100 Continue\r\n\r\n");
  connection.Send(document);
  std::string answer = connection.ReadToEnd();
  EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
  EXPECT_EQ(Http().Get("/v1/slots/qelsavegame", Bearer(account.token))->body, document);
}

INSTANTIATE_TEST_SUITE_P(Stores, CloudHttpTest, testing::Values(Backend::Sqlite), BackendName);

}  // namespace
}  // namespace testing_support
