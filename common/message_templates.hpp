#pragma once

namespace engine {
class Resources;
}

namespace brickfall {

/// Registers the templates "ui/generic-message-top" (the top message) and "ui/generic-message"
/// (the message dialog).
void RegisterMessageTemplates(engine::Resources& resources);

}  // namespace brickfall
