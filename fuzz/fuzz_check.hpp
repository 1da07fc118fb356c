#pragma once

#include <cstdio>
#include <cstdlib>

namespace brickfall::fuzz {

/// Stops the run as a finding when a property of the reader does not hold: libFuzzer keeps the
/// input that broke it.
inline void Require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}

}  // namespace brickfall::fuzz
