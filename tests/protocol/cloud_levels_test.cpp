/*
 * Checks the numbering of the built-in levels, the message for a document whose level records do
 * not fit them, and the reading of entity tags that hold a version.
 */
#include <gtest/gtest.h>

#include "protocol/catalogue_levels.hpp"
#include "protocol/cloud_document.hpp"
#include "protocol/entity_tag.hpp"

namespace brickfall::protocol {
namespace {

TEST(CatalogueLevels, IdsRunThroughEveryPackInOrder) {
  EXPECT_EQ(CatalogueSize(), 274);
  EXPECT_EQ(CatalogueLevelId(0), "a001");
  EXPECT_EQ(CatalogueLevelId(29), "a030");
  // Numbers restart at 001 with each pack. The first pack has 30 levels, so index 29 is its last
  // and index 30 opens the next.
  EXPECT_EQ(CatalogueLevelId(30), "b001");
  EXPECT_EQ(CatalogueLevelId(273), "j034");
  EXPECT_EQ(CatalogueLevelId(274), "");
  EXPECT_EQ(CatalogueLevelId(-1), "");
  for (int i = 0; i < CatalogueSize(); ++i) EXPECT_TRUE(IsCatalogueLevelId(CatalogueLevelId(i)));
  // Covers numbers just outside a pack, a pack that does not exist, upper case, wrong lengths and
  // a non-digit.
  for (const char* id : {"a000", "a031", "e021", "j035", "k001", "A001", "a01", "a0011", "a00x"}) {
    EXPECT_FALSE(IsCatalogueLevelId(id)) << id;
  }
}

TEST(CatalogueLevels, ADocumentOfOtherLevelsIsNamedAsSuch) {
  auto levels = [](std::initializer_list<const char*> ids) {
    CloudDocument document;
    for (const char* id : ids) document.levels.push_back({id});
    return document;
  };
  // Positions in the messages count from zero. An unknown id is not quoted, so its escape bytes
  // stay out of the text, while a repeated id is known and can be shown.
  const struct {
    CloudDocument document;
    std::string problem;
  } cases[] = {
      {levels({"a001", "j034"}), ""},
      {levels({}), "the document holds no level records"},
      {levels({"a001", ""}), "levels[1] has no id"},
      {levels({"a001", "z999\x1b[2J"}), "levels[1].id is not a level of this game"},
      {levels({"a001", "b002", "a001"}), "levels[2].id \"a001\" is given twice"},
  };
  for (const auto& c : cases) EXPECT_EQ(CatalogueLevelsProblem(c.document), c.problem);
}

TEST(EntityTag, VersionsAndAnyReadBackAndOthersAreRefused) {
  EXPECT_EQ(QuotedVersion(12), "\"12\"");
  auto tag = ParseEntityTag(QuotedVersion(12));
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->version, 12);
  EXPECT_FALSE(tag->any);
  EXPECT_TRUE(ParseEntityTag(" * ")->any);
  EXPECT_EQ(ParseEntityTag("W/\"7\"")->version, 7);
  // The last value has twenty digits and exceeds 64 bits, so it must be refused rather than
  // wrapped.
  for (const char* bad : {"", "12", "\"\"", "\"-1\"", "\"1x\"", "\"99999999999999999999\""}) {
    EXPECT_FALSE(ParseEntityTag(bad)) << bad;
  }
}

}  // namespace
}  // namespace brickfall::protocol
