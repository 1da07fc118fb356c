#pragma once

#include <cstdint>

/// Allocations (operator new) the program has made so far.
std::uint64_t AllocationCount();
