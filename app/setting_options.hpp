#pragma once

#include "app/options.hpp"
#include "engine/core/engine.hpp"

namespace brickfall {

/// Saves the settings the command line gives (--language, --brick-marks, --calm-motion) into the
/// save file, as the settings window would; nothing when none is given.
void SaveSettingOptions(engine::Engine& engine, const Options& options);

}  // namespace brickfall
