/*
 * Checks the way from a compiled gettext catalogue to the text a player sees: parsing, plural
 * rules, placeholders and the choice of language. MoFile builds catalogues in memory, and Russian
 * is the sound sample that the damage cases then cut or patch byte by byte. The Translations tests
 * feed such bytes through Resources and read the result with Tr and TrN, which use one catalogue
 * shared by the whole process. The last test maps environment variables and browser lists to one
 * of the offered languages.
 */
#include "engine/i18n/mo_catalog.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/i18n/plural_rule.hpp"
#include "engine/i18n/system_languages.hpp"
#include "engine/i18n/translations.hpp"

namespace {

using engine::MoCatalog;

/// A .mo file as msgfmt writes it (little-endian, no hash table) of `messages`: (original,
/// translation) pairs, originals sorted, the header first.
std::vector<std::uint8_t> MoFile(std::vector<std::pair<std::string, std::string>> messages) {
  // The header has the empty original and so sorts first. The order also decides which string ends
  // the file, and the damage cases rely on that.
  std::sort(messages.begin(), messages.end());
  std::vector<std::uint8_t> bytes;
  // Lowest byte first, whatever the byte order of the machine running the test.
  auto word = [&bytes](std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(value >> (8 * i)));
  };
  const std::uint32_t count = std::uint32_t(messages.size());
  // Seven words of header take 28 bytes, and each table entry takes 8: a length and an offset. For
  // the five messages of Russian the tables start at 28 and 68 and the strings at 108.
  const std::uint32_t originals = 28, translations = originals + 8 * count;
  std::uint32_t strings = translations + 8 * count;
  word(0x950412de);
  word(0);
  word(count);
  word(originals);
  word(translations);
  word(0);
  word(0);
  std::vector<std::uint8_t> text;
  auto table = [&](bool original) {
    for (const auto& [key, value] : messages) {
      const std::string& s = original ? key : value;
      word(std::uint32_t(s.size()));
      // Offsets count from the start of the file. The text buffer keeps growing over both calls of
      // table, so translations follow the originals. The length above leaves out the closing NUL.
      word(strings + std::uint32_t(text.size()));
      text.insert(text.end(), s.begin(), s.end());
      text.push_back(0);
    }
  };
  std::vector<std::uint8_t> head(bytes);
  table(true);
  table(false);
  bytes.insert(bytes.end(), text.begin(), text.end());
  return bytes;
}

/// A string with NUL bytes inside.
template <std::size_t N>
std::string Nul(const char (&text)[N]) {
  // The length is given because a string made from the bare pointer would end at the first NUL. N
  // - 1 drops the NUL that closes the literal.
  return std::string(text, N - 1);
}

const std::string kRussianHeader =
    "Language: ru\nContent-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=3; "
    "plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : "
    "2);\n";

std::vector<std::uint8_t> Russian() {
  // \x04 joins a context to its text, and NUL separates the singular from the plural and one
  // translated form from the next. The original starting with a brace sorts last, so its
  // translation ends the file.
  return MoFile({{"", kRussianHeader},
                 {"Play", "Играть"},
                 {std::string("key\x04Space"), "Пробел"},
                 {Nul("{0} level\0{0} levels"), Nul("{0} уровень\0{0} уровня\0{0} уровней")},
                 {"Untranslated", ""}});
}

TEST(MoCatalogTest, ReadsTextsContextsAndPluralForms) {
  std::string error;
  auto catalog = MoCatalog::Parse(Russian(), &error);
  ASSERT_TRUE(catalog) << error;
  EXPECT_EQ(catalog->language(), "ru");
  EXPECT_EQ(*catalog->Find("", "Play"), "Играть");
  EXPECT_EQ(*catalog->Find("key", "Space"), "Пробел");
  EXPECT_EQ(catalog->Find("", "Space"), nullptr);         // the context is part of the key
  EXPECT_EQ(catalog->Find("", "Untranslated"), nullptr);  // empty: not translated
  // The last digits decide: 274 ends in 4 and 74 is not among the teens, so it takes form 1, while
  // 111 leaves 11 and takes form 2.
  const std::pair<unsigned long, const char*> forms[] = {
      {1, "{0} уровень"},  {2, "{0} уровня"},  {5, "{0} уровней"},   {11, "{0} уровней"},
      {21, "{0} уровень"}, {22, "{0} уровня"}, {111, "{0} уровней"}, {274, "{0} уровня"}};
  for (auto [count, text] : forms) {
    // Looked up by the singular alone, although the stored original holds both forms.
    EXPECT_EQ(*catalog->FindPlural("", "{0} level", count), text) << count;
  }
}

TEST(MoCatalogTest, RefusesDamagedFiles) {
  const std::vector<std::uint8_t> good = Russian();
  // Patches one byte in a fresh copy, so no case sees the damage of another.
  auto with = [&good](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> bytes = good;
    bytes[at] = value;
    return bytes;
  };
  // Words are little-endian, so the highest byte comes last: byte 11 turns the count 5 into
  // 0x40000005, and byte 15 throws the first table far past the end. 28 is the first table entry,
  // with its length in bytes 28 to 31 and its offset in 32 to 35. Counted from the end, the last
  // byte is the closing NUL and the two before it are one Cyrillic letter, so 0xff there breaks
  // the UTF-8.
  const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
      {"empty", {}},
      {"cut inside the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 20)},
      {"cut inside the strings", std::vector<std::uint8_t>(good.begin(), good.end() - 3)},
      {"wrong magic number", with(0, 0x00)},
      {"unknown revision", with(6, 0x01)},
      {"a count of a billion", with(11, 0x40)},
      {"a table past the end", with(15, 0x7f)},
      {"a string offset past the end", with(28 + 4 + 3, 0x7f)},
      {"a string length past the end", with(28 + 2, 0x7f)},
      {"a translation that is not UTF-8", with(good.size() - 3, 0xff)},
      {"a string not ended by NUL", with(good.size() - 1, 'x')},
      {"larger than the limit", std::vector<std::uint8_t>(MoCatalog::kMaxBytes + 1, 0)},
      {"a broken plural rule", MoFile({{"", "Plural-Forms: nplurals=2; plural=(n > ;\n"}})},
      {"more forms than the rule has", MoFile({{"", "Plural-Forms: nplurals=2; plural=(n != 1);\n"},
                                               {Nul("a\0b"), Nul("x\0y\0z")}})},
  };
  for (const auto& [name, bytes] : cases) {
    std::string error;
    EXPECT_FALSE(MoCatalog::Parse(bytes, &error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

TEST(MoCatalogTest, ReadsTheCataloguesMsgfmtMakes) {
  engine::Resources resources;
  resources.SetRoot(engine::Resources::DefaultRoot(""));
  for (const char* language : {"de", "fr", "es", "pt_BR", "ru"}) {
    auto bytes = resources.ReadBytes(engine::Translations::ResourcePath(language));
    ASSERT_TRUE(bytes) << language;
    std::string error;
    auto catalog = MoCatalog::Parse(*bytes, &error);
    ASSERT_TRUE(catalog) << language << ": " << error;
    EXPECT_EQ(catalog->language(), language);
    EXPECT_GT(catalog->size(), 100u) << language;
  }
}

TEST(TranslationsTest, ADamagedCatalogueIsToldAndEnglishShown) {
  engine::Resources resources;
  engine::Log log;
  log.SetEcho(false);
  std::vector<std::uint8_t> damaged = Russian();
  damaged.resize(damaged.size() - 3);
  resources.AddBytes(engine::Translations::ResourcePath("ru"), damaged);
  EXPECT_EQ(engine::Translations::Load(resources, log, "ru"), "en");
  EXPECT_TRUE(log.Contains("The texts of the language ru are damaged"));
  EXPECT_EQ(engine::Tr("Play"), "Play");
  // With no catalogue the English rule picks between the two given texts.
  EXPECT_EQ(engine::TrN("{0} level", "{0} levels", 2), "{0} levels");

  // The same path again: these bytes take the place of the damaged ones.
  resources.AddBytes(engine::Translations::ResourcePath("ru"), Russian());
  EXPECT_EQ(engine::Translations::Load(resources, log, "ru"), "ru");
  EXPECT_EQ(engine::Tr("Play"), "Играть");
  EXPECT_EQ(engine::Format(engine::TrN("{0} level", "{0} levels", 274), 274), "274 уровня");
  EXPECT_EQ(engine::Tr("Not in the catalogue"), "Not in the catalogue");
  // Back to English, as the catalogue in use outlives this test and would translate the texts of
  // later ones.
  engine::Translations::Use(std::nullopt, "en");
}

TEST(TranslationsTest, FormatFillsPlaceholdersInAnyOrder) {
  EXPECT_EQ(engine::Format("{1}. {0} {2}", "Mär", 7, 2024), "7. Mär 2024");
  EXPECT_EQ(engine::Format("{0}/{1}", 3, 274), "3/274");
  // A number without an argument and a name that is no number stay as written.
  EXPECT_EQ(engine::Format("{0} and {3} and {x}", "a"), "a and {3} and {x}");
  EXPECT_EQ(engine::Format("no braces {", 1), "no braces {");
}

TEST(PluralRuleTest, EvaluatesTheRulesOfTheLanguages) {
  struct Case {
    const char* forms;
    std::vector<int> expected;  // forms for n = 0, 1, 2, 5, 21
  };
  // The last rule checks that ?: groups to the right and that ! binds to its bracket: for 21, n%10
  // is 1, the bracket is false, ! makes it true and the form is 2.
  const Case cases[] = {
      {"nplurals=2; plural=(n != 1);", {1, 0, 1, 1, 1}},
      {"nplurals=2; plural=(n > 1);", {0, 0, 1, 1, 1}},
      {"nplurals=1; plural=0;", {0, 0, 0, 0, 0}},
      {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
       "n%100>=20) ? 1 : 2);",
       {2, 0, 1, 2, 0}},
      {"nplurals=3; plural=n==1 ? 0 : !(n%10>=2) ? 2 : 1;", {2, 0, 1, 1, 2}},
  };
  const unsigned long counts[] = {0, 1, 2, 5, 21};
  for (const Case& c : cases) {
    std::string error;
    auto rule = engine::PluralRule::Parse(c.forms, &error);
    ASSERT_TRUE(rule) << c.forms << ": " << error;
    for (std::size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(rule->FormFor(counts[i]), c.expected[i]) << c.forms << " n=" << counts[i];
    }
  }
  // In turn: no count of forms, no rule, nine forms, an open bracket, a ? without its colon, an
  // operator without its right side, an unknown variable.
  for (const char* bad :
       {"plural=(n != 1);", "nplurals=2;", "nplurals=9; plural=n;", "nplurals=2; plural=(n != 1;",
        "nplurals=2; plural=n ? 1;", "nplurals=2; plural=n % ;", "nplurals=2; plural=m;"}) {
    EXPECT_FALSE(engine::PluralRule::Parse(bad)) << bad;
  }
  // Deep nesting is refused rather than followed; a division by zero reads as form 0.
  EXPECT_FALSE(engine::PluralRule::Parse("nplurals=2; plural=" + std::string(200, '(') + "n" +
                                         std::string(200, ')') + ";"));
  // This parses, since the divisor is looked at when a number is put in.
  auto byZero = engine::PluralRule::Parse("nplurals=2; plural=n/0;");
  ASSERT_TRUE(byZero);
  EXPECT_EQ(byZero->FormFor(7), 0);
}

TEST(SystemLanguagesTest, ReadsTheEnvironmentAsGettextDoes) {
  struct Case {
    std::map<std::string, std::string> environment;
    std::string chosen;
  };
  const std::vector<std::string> offered = {"en", "de", "fr", "es", "pt_BR", "ru"};
  // LANGUAGE goes before LC_ALL, LC_MESSAGES and LANG, in that order. A language offered only for
  // another region still matches, so pt_PT gives pt_BR; an empty result means that nothing offered
  // fits.
  const Case cases[] = {
      {{{"LANG", "de_DE.UTF-8"}}, "de"},
      {{{"LANG", "de_AT.UTF-8@euro"}}, "de"},
      {{{"LANG", "pt_PT.UTF-8"}}, "pt_BR"},
      {{{"LANG", "pt_BR.UTF-8"}}, "pt_BR"},
      {{{"LANG", "ja_JP.UTF-8"}}, ""},
      {{{"LANG", "en_GB.UTF-8"}, {"LANGUAGE", "ru:de"}}, "ru"},
      {{{"LANG", "en_GB.UTF-8"}, {"LANGUAGE", "ja:fr"}}, "fr"},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}}, "es"},
      {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}}, "fr"},
      // The plain locale is English, and then LANGUAGE is not read, as in gettext.
      {{{"LC_ALL", "C"}, {"LANGUAGE", "de"}}, "en"},
      {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}}, "en"},
      {{{"LANGUAGE", "de"}}, "en"},
      {{}, "en"},
  };
  for (const Case& c : cases) {
    // Stands in for getenv: null means unset. The pointer stays valid because the case outlives
    // the call.
    auto wanted = engine::SystemLanguages::FromEnvironment([&c](const char* name) -> const char* {
      auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    });
    std::string described;
    for (const auto& [name, value] : c.environment) described += name + "=" + value + " ";
    EXPECT_EQ(engine::SystemLanguages::Match(wanted, offered), c.chosen) << described;
  }
  EXPECT_EQ(
      engine::SystemLanguages::Match(engine::SystemLanguages::FromBrowser("pt-BR:en-US"), offered),
      "pt_BR");
  // An entry that is no language tag is passed over and the rest still counts; es-419 falls back
  // to plain es.
  EXPECT_EQ(engine::SystemLanguages::Match(
                engine::SystemLanguages::FromBrowser("zh-CN:<script>:es-419"), offered),
            "es");
}

}  // namespace
