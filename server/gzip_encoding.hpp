#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brickfall::server {

/// Whether an Accept-Encoding header takes gzip (named, or "*", without q=0).
bool AcceptsGzip(std::string_view acceptEncoding);

/// `data` in the gzip format; none when zlib fails.
std::optional<std::string> Gzip(std::string_view data);

}  // namespace brickfall::server
