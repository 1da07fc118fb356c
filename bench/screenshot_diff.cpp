// Compares two screenshots pixel for pixel:
//   brickfall-screenshot-diff A.png B.png [--max-channel N] [--max-pixels N]
// Prints the number of pixels that differ and the largest difference of one channel (0–255).
// The pictures agree when at most --max-pixels pixels (default 0) differ by more than
// --max-channel (default 0) in any channel. Exits 0 when they agree, 1 when they do not, 2 when
// one cannot be read or their sizes differ.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/png.hpp"

namespace {

/// Largest picture compared, pixels.
constexpr long long kMaxPixels = 8192LL * 8192LL;

std::optional<engine::Bitmap> ReadPicture(const char* path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot be read";
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  return engine::DecodePng(bytes, kMaxPixels, error);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s A.png B.png [--max-channel N] [--max-pixels N]\n", argv[0]);
    return 2;
  }
  int maxChannel = 0;
  long maxPixels = 0;
  for (int i = 3; i + 1 < argc; i += 2) {
    std::string option = argv[i];
    if (option == "--max-channel") {
      maxChannel = std::atoi(argv[i + 1]);
    } else if (option == "--max-pixels") {
      maxPixels = std::atol(argv[i + 1]);
    } else {
      std::fprintf(stderr, "unknown option %s\n", option.c_str());
      return 2;
    }
  }
  std::string error;
  auto a = ReadPicture(argv[1], &error);
  if (!a) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 2;
  }
  auto b = ReadPicture(argv[2], &error);
  if (!b) {
    std::fprintf(stderr, "%s: %s\n", argv[2], error.c_str());
    return 2;
  }
  if (a->width != b->width || a->height != b->height) {
    std::printf("sizes differ: %dx%d and %dx%d\n", a->width, a->height, b->width, b->height);
    return 2;
  }
  long differing = 0;
  long beyond = 0;  // pixels differing by more than the tolerance
  int largest = 0;
  for (std::size_t i = 0; i < a->rgba.size(); i += 4) {
    int worst = 0;
    for (std::size_t c = 0; c < 4; ++c)
      worst = std::max(worst, std::abs(a->rgba[i + c] - b->rgba[i + c]));
    if (worst > 0) ++differing;
    if (worst > maxChannel) ++beyond;
    largest = std::max(largest, worst);
  }
  std::printf("%ld of %d pixels differ, largest channel difference %d, %ld beyond %d\n", differing,
              a->width * a->height, largest, beyond, maxChannel);
  return beyond <= maxPixels ? 0 : 1;
}
