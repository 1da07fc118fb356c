#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace brickfall::server {

/// The parameters of a request's query ("order=new&after=n.1.X"), percent-escapes and '+'
/// decoded; none when it is malformed: a bad escape, a parameter without a name or given twice,
/// or more than a few parameters.
std::optional<std::map<std::string, std::string>> ParseQuery(std::string_view query);

}  // namespace brickfall::server
