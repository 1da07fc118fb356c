#pragma once

// The lookups of the texts a player reads, for the game's floors: Tr("Play"),
// TrC("key", "Space"), TrN("{0} level", "{0} levels", n), and Format to fill in numbers.
#include "engine/i18n/translations.hpp"

namespace brickfall {

using engine::Format;
using engine::N_;
using engine::Tr;
using engine::TrC;
using engine::TrN;

}  // namespace brickfall
