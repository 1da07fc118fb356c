/*
 * Pins down the ranges and the repeatability of the random generator. Float may return both of its
 * bounds, while Int leaves out the upper one. Fixed seeds make every run draw the same numbers, so
 * a failure here can be repeated.
 */
#include "engine/core/random.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

TEST(Random, FloatStaysInTheClosedRange) {
  struct Range {
    float min;
    float max;
  };
  // The last two ranges are the edge cases: one holds a single value, the other has its bounds
  // reversed.
  for (Range range : {Range{1.3f, 1.8f}, Range{-2, 2}, Range{0, 1}, Range{5, 5}, Range{3, -1}}) {
    Random random(7);
    float low = std::min(range.min, range.max);
    float high = std::max(range.min, range.max);
    for (int i = 0; i < 20000; ++i) {
      float value = random.Float(range.min, range.max);
      ASSERT_GE(value, low);
      ASSERT_LE(value, high);
    }
  }
}

TEST(Random, IntCoversTheHalfOpenRange) {
  struct Range {
    int min;
    int max;
    std::set<int> all;
  };
  const Range ranges[] = {{0, 3, {0, 1, 2}}, {-2, 1, {-2, -1, 0}}, {4, 5, {4}}};
  for (const Range& range : ranges) {
    Random random(11);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) seen.insert(random.Int(range.min, range.max));
    EXPECT_EQ(seen, range.all) << range.min << ".." << range.max;
  }
  Random random(3);
  // An empty or reversed range yields its first argument.
  EXPECT_EQ(random.Int(5, 5), 5);
  EXPECT_EQ(random.Int(5, 2), 5);
  for (int i = 0; i < 1000; ++i) {
    // This span is 2^32 - 1, more than an int can hold, so the width of the range cannot be
    // computed as an int.
    int value = random.Int(INT_MIN, INT_MAX);
    ASSERT_LT(value, INT_MAX);
  }
}

TEST(Random, SameSeedSameNumbers) {
  Random a(42);
  Random b(42);
  Random other(43);
  std::vector<float> first;
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    float fa = a.Float(0, 10);
    EXPECT_EQ(fa, b.Float(0, 10));
    EXPECT_EQ(a.Int(0, 1000), b.Int(0, 1000));
    differs = differs || fa != other.Float(0, 10);
    first.push_back(fa);
  }
  EXPECT_TRUE(differs);
  // Seeding again restarts the sequence, even after 200 draws.
  a.Seed(42);
  EXPECT_EQ(a.Float(0, 10), first[0]);
  // The first draw of the standard generator for the default seed is 3499211612, so the value
  // is the same with every standard library.
  Random defaults;
  EXPECT_FLOAT_EQ(defaults.Float(0, 1), float(3499211612.0 / 4294967295.0));
}

}  // namespace
}  // namespace engine
