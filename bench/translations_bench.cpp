// The cost of speaking the player's language: reading a catalogue at start-up (and at a change
// of language in the settings), and looking a text up as a screen is built.

#include <benchmark/benchmark.h>

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/i18n/mo_catalog.hpp"
#include "engine/i18n/translations.hpp"

namespace {

engine::Resources BuildResources() {
  engine::Resources resources;
  resources.SetRoot(BRICKFALL_RESOURCES_DIR);
  return resources;
}

/// The Russian catalogue (the largest: three plural forms) read from the build's resources and
/// checked, as Translations::Load does at start-up: the file read and the parse.
void BM_LoadCatalogueRussian(benchmark::State& state) {
  engine::Resources resources = BuildResources();
  engine::Log log;
  log.SetEcho(false);
  for (auto _ : state) {
    std::string used = engine::Translations::Load(resources, log, "ru");
    if (used != "ru") state.SkipWithError("no Russian catalogue in the build's resources");
    benchmark::DoNotOptimize(used);
  }
  engine::Translations::Use(std::nullopt, "en");
}
BENCHMARK(BM_LoadCatalogueRussian)->Unit(benchmark::kMicrosecond);

/// One lookup of a text, as every label of a screen makes once when it is built.
void BM_LookUpText(benchmark::State& state) {
  engine::Resources resources = BuildResources();
  engine::Log log;
  log.SetEcho(false);
  engine::Translations::Load(resources, log, "ru");
  for (auto _ : state) {
    std::string text = engine::Tr("Completed levels: {0}");
    benchmark::DoNotOptimize(text);
  }
  engine::Translations::Use(std::nullopt, "en");
}
BENCHMARK(BM_LookUpText);

}  // namespace
