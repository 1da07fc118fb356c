#pragma once

#include "engine/core/math.hpp"

/// The colours of the maker's screens: My levels, Shared levels, the maker and its prompts.
namespace brickfall::maker_colors {

constexpr engine::Color kCard{1, 1, 1, 1};
constexpr engine::Color kPanel{1, 0.96f, 0.9f, 1};
constexpr engine::Color kInk{0.31f, 0.24f, 0.38f, 1};
constexpr engine::Color kSoftInk{0.31f, 0.24f, 0.38f, 0.7f};
constexpr engine::Color kGreen{0.38f, 0.8f, 0.52f, 1};
constexpr engine::Color kBlue{0.45f, 0.66f, 0.98f, 1};
constexpr engine::Color kOrange{0.99f, 0.72f, 0.3f, 1};
constexpr engine::Color kRose{0.96f, 0.58f, 0.74f, 1};
constexpr engine::Color kTeal{0.38f, 0.7f, 0.7f, 1};
constexpr engine::Color kViolet{0.62f, 0.55f, 0.95f, 1};
constexpr engine::Color kRed{0.93f, 0.42f, 0.45f, 1};
constexpr engine::Color kGrey{0.7f, 0.66f, 0.74f, 1};

}  // namespace brickfall::maker_colors
