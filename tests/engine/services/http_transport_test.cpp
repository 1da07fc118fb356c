// The platform's HTTP transport against a server that sends what no cloud server should: each
// answer is taken within the limits or dropped whole, and quitting never waits on the network.

#include "engine/services/http_transport.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "support/hostile_http_server.hpp"

namespace {

using engine::HttpRequest;
using engine::HttpResponse;
using testing_support::HostileHttpServer;
using Connection = HostileHttpServer::Connection;

engine::HttpLimits TestLimits() {
  engine::HttpLimits limits;
  limits.maxBodyBytes = 1000;
  limits.maxHeaderBytes = 2000;
  limits.deadlineSeconds = 2;
  return limits;
}

/// Sends `request` and waits (15 s at most) for its completion.
std::optional<HttpResponse> Fetch(engine::HttpTransport& transport, const std::string& url,
                                  HttpRequest request) {
  std::optional<HttpResponse> answer;
  transport.Send(url, std::move(request), [&answer](HttpResponse response) { answer = response; });
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (!answer && std::chrono::steady_clock::now() < deadline) {
    transport.DeliverFinished();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return answer;
}

struct Case {
  const char* name;
  std::function<void(Connection&)> answer;
  int status;         ///< 0: dropped
  const char* error;  ///< a part of the reason, when dropped
};

TEST(HttpTransportTest, AnswersBeyondTheLimitsAreDroppedWhole) {
  const std::string filler(100, 'h');
  const Case cases[] = {
      {"a plain answer",
       [](Connection& c) { c.Write(HostileHttpServer::Answer(200, "{}", {"ETag: \"3\""})); }, 200,
       ""},
      {"headers without end",
       [&filler](Connection& c) {
         if (!c.Write("HTTP/1.1 200 OK\r\n")) return;
         while (c.Write("X-Filler: " + filler + "\r\n")) {
         }
       },
       0, "headers are larger than 2000 bytes"},
      {"one header line of a megabyte",
       [](Connection& c) {
         c.Write("HTTP/1.1 200 OK\r\nX-Filler: " + std::string(1 << 20, 'h') + "\r\n\r\n");
       },
       0, ""},
      {"a declared body over the limit",
       [](Connection& c) {
         c.Write("HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n");
         c.Write(std::string(1 << 20, 'x'));
       },
       0, "larger than 1000 bytes"},
      {"chunks past the limit",
       [](Connection& c) {
         if (!c.Write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")) return;
         while (c.Write("100\r\n" + std::string(0x100, 'x') + "\r\n")) {
         }
       },
       0, "larger than 1000 bytes"},
      {"a compressed answer never asked for",
       [](Connection& c) {
         c.Write(HostileHttpServer::Answer(200, HostileHttpServer::GzipOfZeros(1 << 20),
                                           {"Content-Encoding: gzip"}));
       },
       0, "compressed (gzip)"},
      {"a head that drips",
       [](Connection& c) {
         for (char ch : HostileHttpServer::Answer(200, "{}")) {
           if (!c.Write(std::string(1, ch)) || !c.Pause(std::chrono::milliseconds(400))) return;
         }
       },
       0, "no whole answer within 2 s"},
      {"a redirect, not followed",
       [](Connection& c) {
         c.Write(HostileHttpServer::Answer(302, "", {"Location: http://127.0.0.1:1/v1/health"}));
       },
       302, ""},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    HostileHttpServer server([&row](const HostileHttpServer::Request&, Connection& connection) {
      row.answer(connection);
    });
    auto transport = engine::MakePlatformHttpTransport(TestLimits());
    HttpRequest request;
    request.path = "/v1/health";
    std::optional<HttpResponse> answer = Fetch(*transport, server.url(), request);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, row.status);
    if (row.status == 0) {
      EXPECT_NE(answer->error.find(row.error), std::string::npos) << answer->error;
      EXPECT_TRUE(answer->body.empty());
      EXPECT_TRUE(answer->headers.empty());
    }
    if (row.status == 200) {
      EXPECT_EQ(answer->body, "{}");
      EXPECT_EQ(answer->Header("etag"), "\"3\"");
    }
    EXPECT_EQ(server.Requests().size(), 1u);
  }
}

TEST(HttpTransportTest, ARequestHeaderThatWouldEndItsLineIsNotSent) {
  HostileHttpServer server([](const HostileHttpServer::Request&, Connection& connection) {
    connection.Write(HostileHttpServer::Answer(200, "{}"));
  });
  auto transport = engine::MakePlatformHttpTransport(TestLimits());
  HttpRequest request;
  request.path = "/v1/slots/qelsavegame";
  request.headers.emplace_back("Authorization", "Bearer abc\r\nX-Injected: 1");
  std::optional<HttpResponse> answer = Fetch(*transport, server.url(), request);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 0);
  EXPECT_TRUE(server.Requests().empty());
}

TEST(HttpTransportTest, QuittingStopsTheRequestUnderWayAndDropsTheQueued) {
  HostileHttpServer server([](const HostileHttpServer::Request&, Connection& connection) {
    // An answer that would take ten minutes.
    for (char ch : HostileHttpServer::Answer(200, std::string(1000, 'x'))) {
      if (!connection.Write(std::string(1, ch)) || !connection.Pause(std::chrono::seconds(1))) {
        return;
      }
    }
  });
  int completions = 0;
  auto transport = engine::MakePlatformHttpTransport();  // the game's own deadline
  for (int i = 0; i < 3; ++i) {
    HttpRequest request;
    request.path = "/v1/health";
    transport->Send(server.url(), request, [&completions](HttpResponse) { ++completions; });
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (server.writing() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(server.writing(), 1);
  transport.reset();
  EXPECT_EQ(completions, 0);
  // The server sees the game hang up, long before its answer would have ended.
  while (server.hungUp() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(server.hungUp(), 1);
  EXPECT_EQ(server.Requests().size(), 1u);
}

}  // namespace
