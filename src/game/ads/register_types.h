#pragma once

namespace lk::game {
/// Registers the advertising component types with the type registry.
void RegisterAdsTypes();
}  // namespace lk::game
