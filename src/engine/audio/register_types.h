#pragma once
// Registers the audio component types with the type registry.

namespace lk {

/// Registers AudioSource; safe to call more than once.
void RegisterAudioTypes();

}  // namespace lk
