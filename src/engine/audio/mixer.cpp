/*
 * Holds the one current mixer pointer and falls back to the silent mixer when it is null.
 */
#include "engine/audio/mixer.h"

namespace lk {
namespace {
NullMixer gNullMixer;
Mixer* gMixer = nullptr;
}  // namespace

Mixer& GetMixer() {
  return gMixer ? *gMixer : gNullMixer;
}
void SetMixer(Mixer* mixer) {
  gMixer = mixer;
}

float ClampVolume(float volume) {
  // Negated because NaN fails comparisons: volume <= 0 would let it through.
  if (!(volume > 0)) return 0;  // NaN too
  return volume > 1 ? 1 : volume;
}

}  // namespace lk
