/*
 * Adds AudioSource to the global type registry under the name "AudioSource".
 */
#include "engine/audio/register_types.h"

#include "engine/audio/audio_source.h"

namespace lk {

void RegisterAudioTypes() {
  TypeRegistry::Global().Register<AudioSource>("AudioSource");
}

}  // namespace lk
