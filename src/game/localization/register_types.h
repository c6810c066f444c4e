#pragma once
// Registers the localization component and flowchart command types.

namespace lk::game {

/// Registers UILocalizedConfig and the JumpByLanguage command (once).
void RegisterLocalizationTypes();

}  // namespace lk::game
