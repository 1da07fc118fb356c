#pragma once

namespace engine {
class Resources;
}

namespace brickfall {

/// Registers the full-screen house advert, "ads/house-advert".
void RegisterHouseAdvertTemplate(engine::Resources& resources);

}  // namespace brickfall
