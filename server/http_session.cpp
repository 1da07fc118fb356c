#include "server/http_session.hpp"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/status.hpp>
#include <ctime>
#include <type_traits>

#include "server/gzip_encoding.hpp"
#include "server/http_replies.hpp"

namespace brickfall::server {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace net = boost::asio;

namespace {

// Bytes asked of the socket at a time while waiting for a request, and while draining one.
constexpr std::size_t kReadChunk = 16 * 1024;
// The most bytes of a connection held before they are parsed.
constexpr std::size_t kMaxBuffered = 1024 * 1024;
// Answers at least this large are compressed for a client that takes gzip.
constexpr std::size_t kCompressFrom = 1024;

constexpr char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";

/// Whether the error means the peer went or the deadline passed: nothing can be answered.
bool ConnectionGone(const beast::error_code& error) {
  return error == http::error::end_of_stream || error == http::error::partial_message ||
         error == beast::error::timeout || error == net::error::eof ||
         error == net::error::connection_reset || error == net::error::operation_aborted ||
         error == net::error::broken_pipe || error == net::ssl::error::stream_truncated;
}

/// What to tell a client whose request head could not be read.
std::string HeadProblem(const beast::error_code& error, std::size_t maxHeadBytes) {
  if (error == http::error::header_limit || error == http::error::buffer_overflow) {
    return "the request's head is larger than " + std::to_string(maxHeadBytes / 1024) + " KiB";
  }
  if (error == http::error::multiple_content_length) {
    return "the request has Content-Length headers that differ";
  }
  if (error == http::error::bad_content_length) {
    return "the request's Content-Length is malformed or comes with Transfer-Encoding";
  }
  if (error == http::error::bad_transfer_encoding) {
    return "the request's Transfer-Encoding is repeated or comes with Content-Length";
  }
  return "malformed request";
}

/// The Date header's value for now.
std::string HttpDate() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[64];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
  return text;
}

bool Clean(const std::string& text) {
  return text.find_first_of("\r\n") == std::string::npos;
}

/// Compresses the answer for a client that takes gzip, on the request thread.
void CompressFor(const HttpRequest& request, HttpResponse& response) {
  if (response.body.size() < kCompressFrom || !response.Header("Content-Encoding").empty() ||
      !AcceptsGzip(request.Header("Accept-Encoding"))) {
    return;
  }
  std::optional<std::string> packed = Gzip(response.body);
  if (!packed) return;
  response.body = std::move(*packed);
  response.SetHeader("Content-Encoding", "gzip");
  std::string vary = response.Header("Vary");
  response.SetHeader("Vary", vary.empty() ? "Accept-Encoding" : vary + ", Accept-Encoding");
}

}  // namespace

template <class Stream>
HttpSession<Stream>::HttpSession(Stream stream, std::string peer,
                                 ConnectionLimits::Admission admission, SessionShared& shared)
    : stream_(std::move(stream)),
      peer_(std::move(peer)),
      admission_(admission),
      shared_(shared),
      accepted_(Clock::now()) {
  shared_.metrics.ConnectionOpened();
  // Reads go through this buffer, bounded (the head is bounded further by its own limit, and a
  // body moves on into the request as it is parsed); answers go out in one write.
  buffer_.max_size(kMaxBuffered);
  buffer_.reserve(kReadChunk);
}

template <class Stream>
HttpSession<Stream>::~HttpSession() {
  shared_.registry.Remove(this);
  if (admission_ == ConnectionLimits::Admission::Admitted && shared_.connections) {
    shared_.connections->Close(peer_);
  }
  shared_.metrics.ConnectionClosed();
}

template <class Stream>
beast::tcp_stream& HttpSession<Stream>::Tcp() {
  return beast::get_lowest_layer(stream_);
}

template <class Stream>
void HttpSession<Stream>::Start() {
  net::dispatch(stream_.get_executor(), [self = this->shared_from_this()] { self->Begin(); });
}

template <class Stream>
void HttpSession<Stream>::Stop() {
  net::post(stream_.get_executor(), [weak = this->weak_from_this()] {
    auto self = weak.lock();
    if (!self) return;
    self->stopping_ = true;
    if (self->waiting_) self->Close();  // its pending read ends, and with it the session
  });
}

template <class Stream>
void HttpSession<Stream>::Begin() {
  shared_.registry.Add(this->weak_from_this(), this);
  if (shared_.registry.stopping()) return Close();
  request_.peerAddress = peer_;
  if constexpr (std::is_same_v<Stream, TlsStream>) {
    // Nothing can be said before the handshake; a refused connection just ends.
    if (admission_ != ConnectionLimits::Admission::Admitted) return Close();
    Tcp().expires_after(shared_.limits.ioTimeout);
    stream_.async_handshake(net::ssl::stream_base::server,
                            [self = this->shared_from_this()](beast::error_code error) {
                              if (error) return self->Close();
                              self->AwaitRequest();
                            });
  } else {
    if (admission_ == ConnectionLimits::Admission::PerAddress) {
      ReplyTooMany(response_, 1);
      response_.SetContent(R"({"error": "too many connections from this address"})",
                           "application/json");
      response_.closeConnection = true;
      return Answer();
    }
    if (admission_ == ConnectionLimits::Admission::Total) {
      ReplyBusy(response_);
      response_.closeConnection = true;
      return Answer();
    }
    AwaitRequest();
  }
}

template <class Stream>
void HttpSession<Stream>::AwaitRequest() {
  if (stopping_ || closed_) return Close();
  headRead_ = false;
  const bool first = served_ == 0;
  auto begin = [this, first] {
    started_ = Clock::now();
    // The first request's deadline runs from the connection's start, a later one's from its
    // first byte.
    deadline_ = (first ? accepted_ : started_) + shared_.limits.requestTimeout;
    ReadHead();
  };
  if (buffer_.size() > 0) return begin();
  waiting_ = true;
  if (first) {
    Tcp().expires_at(accepted_ + shared_.limits.requestTimeout);
  } else {
    Tcp().expires_after(shared_.limits.keepAlive);
  }
  stream_.async_read_some(
      buffer_.prepare(kReadChunk),
      [self = this->shared_from_this(), begin](beast::error_code error, std::size_t read) {
        self->waiting_ = false;
        self->buffer_.commit(read);
        if (error || self->closed_) return self->Close();
        begin();
      });
}

template <class Stream>
void HttpSession<Stream>::ReadHead() {
  parser_.emplace();
  parser_->header_limit(static_cast<std::uint32_t>(shared_.limits.maxHeadBytes));
  // The route's limit is set once the head is read; Beast's own default would refuse a large
  // Content-Length while the head is still being read, before the route is known.
  parser_->body_limit(boost::none);
  Tcp().expires_at(deadline_);
  http::async_read_header(stream_, buffer_, *parser_,
                          [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                            self->OnHead(error);
                          });
}

template <class Stream>
void HttpSession<Stream>::OnHead(beast::error_code error) {
  if (error) {
    if (ConnectionGone(error)) return Close();
    return Refuse(400, HeadProblem(error, shared_.limits.maxHeadBytes));
  }
  const auto& head = parser_->get();
  int lines = 0;
  for (auto it = head.begin(); it != head.end(); ++it) ++lines;
  if (lines > shared_.limits.maxHeaders) {
    return Refuse(400, "the request has more than " + std::to_string(shared_.limits.maxHeaders) +
                           " header lines");
  }
  // A coding other than chunked leaves the body's end unknown: its bytes could pass as a
  // request of their own.
  if (head.find(http::field::transfer_encoding) != head.end() && !parser_->chunked()) {
    return Refuse(400, "the only Transfer-Encoding taken is chunked");
  }
  headRead_ = true;
  request_ = {};
  request_.peerAddress = peer_;
  request_.method = std::string(head.method_string());
  const std::string target(head.target());
  const std::size_t question = target.find('?');
  request_.path = target.substr(0, question);
  if (question != std::string::npos) request_.query = target.substr(question + 1);
  for (const auto& field : head) {
    request_.headers.push_back({std::string(field.name_string()), std::string(field.value())});
  }
  const auto length = parser_->content_length();
  request_.declaresBody = parser_->chunked() || (length && *length > 0);
  response_ = {};

  std::optional<std::size_t> limit = shared_.service.Admit(request_, response_);
  if (!limit) {
    if (request_.declaresBody) response_.closeConnection = true;  // its body stays unread
    return Answer();
  }
  if (length && *length > *limit) {
    ReplyError(response_, 413, "the body is larger than " + std::to_string(*limit / 1024) + " KiB");
    response_.closeConnection = true;
    return Answer();
  }
  ReadBody(*limit);
}

template <class Stream>
void HttpSession<Stream>::ReadBody(std::size_t limit) {
  parser_->body_limit(limit);
  auto read = [self = this->shared_from_this()] {
    self->Tcp().expires_at(self->deadline_);
    http::async_read(self->stream_, self->buffer_, *self->parser_,
                     [self](beast::error_code error, std::size_t) { self->OnBody(error); });
  };
  const std::string expect = request_.Header("Expect");
  if (!request_.declaresBody || !beast::iequals(expect, "100-continue")) return read();
  Tcp().expires_at(deadline_);
  net::async_write(stream_, net::buffer(kContinue, sizeof kContinue - 1),
                   [self = this->shared_from_this(), read](beast::error_code error, std::size_t) {
                     if (error) return self->Close();
                     read();
                   });
}

template <class Stream>
void HttpSession<Stream>::OnBody(beast::error_code error) {
  if (error == http::error::body_limit) {
    ReplyError(response_, 413, "the body is too large");
    response_.closeConnection = true;
    return Answer();
  }
  if (error) {
    if (ConnectionGone(error)) return Close();
    ReplyError(response_, 400, "the body is malformed");
    response_.closeConnection = true;
    return Answer();
  }
  request_.body = std::move(parser_->get().body());
  Dispatch();
}

template <class Stream>
void HttpSession<Stream>::Dispatch() {
  Tcp().expires_never();
  // Nothing of the session is touched on this strand while the request thread has it: no read
  // or write is pending, and Stop() only sets flags.
  auto work = net::make_work_guard(stream_.get_executor());
  auto self = this->shared_from_this();
  const bool queued = shared_.workers.TryPost([self, work]() mutable {
    self->shared_.service.Serve(self->request_, self->response_);
    CompressFor(self->request_, self->response_);
    net::post(self->stream_.get_executor(), [self] { self->Answer(); });
    work.reset();
  });
  if (!queued) {
    ReplyBusy(response_);
    Answer();
  }
}

template <class Stream>
void HttpSession<Stream>::Refuse(int status, const std::string& message) {
  response_ = {};
  ReplyError(response_, status, message);
  response_.closeConnection = true;
  Answer();
}

template <class Stream>
void HttpSession<Stream>::Answer() {
  if (closed_) return;
  if (response_.status == 0) ReplyError(response_, 500, "internal error");
  const int status = response_.status;
  const bool keepAlive = !response_.closeConnection && !stopping_ && headRead_ && parser_ &&
                         parser_->get().keep_alive() &&
                         served_ + 1 < shared_.limits.keepAliveRequests;
  const bool noBody = (status >= 100 && status < 200) || status == 204 || status == 304;
  const bool head = request_.method == "HEAD";

  out_ = "HTTP/1.1 " + std::to_string(status) + " " +
         std::string(http::obsolete_reason(static_cast<http::status>(status))) + "\r\n";
  out_ += "Date: " + HttpDate() + "\r\n";
  for (const HttpHeader& header : response_.headers) {
    if (!Clean(header.name) || !Clean(header.value)) continue;
    out_ += header.name + ": " + header.value + "\r\n";
  }
  if (!noBody) out_ += "Content-Length: " + std::to_string(response_.body.size()) + "\r\n";
  if (!keepAlive) {
    out_ += "Connection: close\r\n";
  } else if (parser_->get().version() == 10) {
    out_ += "Connection: keep-alive\r\n";
  }
  out_ += "\r\n";
  if (!noBody && !head) out_ += response_.body;
  response_.body.clear();

  Tcp().expires_after(shared_.limits.ioTimeout);
  net::async_write(
      stream_, net::buffer(out_),
      [self = this->shared_from_this(), keepAlive](beast::error_code error, std::size_t) {
        self->AfterAnswer(error, keepAlive);
      });
}

template <class Stream>
void HttpSession<Stream>::AfterAnswer(beast::error_code error, bool keepAlive) {
  std::optional<Clock::duration> took;
  if (headRead_) took = Clock::now() - started_;
  shared_.service.Answered(request_, response_, took);
  ++served_;
  out_.clear();
  if (error) return Close();
  if (!keepAlive) return Linger();
  parser_.reset();
  AwaitRequest();
}

template <class Stream>
void HttpSession<Stream>::Linger() {
  lingerUntil_ = Clock::now() + shared_.limits.lingerTime;
  if constexpr (std::is_same_v<Stream, TlsStream>) {
    Tcp().expires_at(lingerUntil_);
    stream_.async_shutdown([self = this->shared_from_this()](beast::error_code) { self->Close(); });
  } else {
    // Our side is done: the client reads the answer and its end, and what it still sends is
    // read and dropped until it closes too, instead of resetting the connection under it.
    beast::error_code ignored;
    Tcp().socket().shutdown(net::socket_base::shutdown_send, ignored);
    Drain();
  }
}

template <class Stream>
void HttpSession<Stream>::Drain() {
  if (drained_ >= shared_.limits.lingerBytes) return Close();
  buffer_.clear();
  Tcp().expires_at(lingerUntil_);
  stream_.async_read_some(
      buffer_.prepare(kReadChunk),
      [self = this->shared_from_this()](beast::error_code error, std::size_t read) {
        self->drained_ += read;
        if (error) return self->Close();
        self->Drain();
      });
}

template <class Stream>
void HttpSession<Stream>::Close() {
  if (closed_) return;
  closed_ = true;
  beast::error_code ignored;
  Tcp().socket().shutdown(net::socket_base::shutdown_both, ignored);
  Tcp().close();
}

template class HttpSession<PlainStream>;
template class HttpSession<TlsStream>;

}  // namespace brickfall::server
