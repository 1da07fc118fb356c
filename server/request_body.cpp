#include "server/request_body.hpp"

#include "server/connection_end.hpp"
#include "server/http_replies.hpp"

namespace brickfall::server {

BodyRead ReadBody(const httplib::Request& request, const httplib::ContentReader& reader,
                  std::size_t limit, std::string* body) {
  body->clear();
  const bool chunked =
      request.get_header_value("Transfer-Encoding").find("chunked") != std::string::npos;
  if (!chunked && !request.has_header("Content-Length")) {
    return BodyRead::Whole;  // a request without either has no body
  }
  if (request.has_header("Content-Length")) {
    // Refuse what says it is too large before reading any of it.
    auto length = request.get_header_value<std::uint64_t>("Content-Length");
    if (length > limit) return BodyRead::TooLarge;
    body->reserve(length);
  }
  bool tooLarge = false;
  bool read = reader([&](const char* data, std::size_t size) {
    if (body->size() + size > limit) {
      tooLarge = true;
      return false;
    }
    body->append(data, size);
    return true;
  });
  if (tooLarge) return BodyRead::TooLarge;
  return read ? BodyRead::Whole : BodyRead::Broken;
}

void DropBody(const httplib::Request& request, const httplib::ContentReader& reader,
              std::size_t limit, httplib::Response& response) {
  std::string body;
  const int status = response.status;  // httplib marks a failed read 400
  if (ReadBody(request, reader, limit, &body) != BodyRead::Whole) {
    EndConnectionAfterAnswer(response);
  }
  response.status = status;
}

bool ReadWholeBody(const httplib::Request& request, const httplib::ContentReader& reader,
                   std::size_t limit, httplib::Response& response, std::string* body) {
  BodyRead read = ReadBody(request, reader, limit, body);
  if (read == BodyRead::Whole) return true;
  // What is left of the body is still on the connection: it cannot carry another request.
  EndConnectionAfterAnswer(response);
  if (read == BodyRead::TooLarge) {
    ReplyError(response, 413, "the body is larger than " + std::to_string(limit / 1024) + " KiB");
  } else {
    ReplyError(response, 400, "the body was cut short");
  }
  return false;
}

}  // namespace brickfall::server
