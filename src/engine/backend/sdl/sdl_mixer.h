#pragma once
// The SDL2_mixer sound backend: WAV and OGG effects on mixing channels, one music stream.
#include <memory>

#include "engine/audio/mixer.h"

namespace lk {

/// Opens the audio device; nullptr, with the reason logged, when it cannot (the caller keeps the null mixer).
std::unique_ptr<Mixer> CreateSdlMixer();

}  // namespace lk
