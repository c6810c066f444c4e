// Feeds arbitrary JSON to the animation clip reader; a clip that loads is sampled over its length and
// past both ends, and its key lookups must stay inside its curves.
#include "engine/anim/animation_clip.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/json_text.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lk::fuzz::SetUpOnce();
  lk::Json json = lk::ParseJsonText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!json.is_discarded()) {
    std::string error;
    auto clip = lk::AnimationClip::FromJson(json, "fuzz", &error);
    if (clip) {
      for (const lk::AnimCurve& curve : clip->curves) {
        if (curve.keys.empty()) std::abort();
        for (float t : {-1.0f, 0.0f, clip->length * 0.5f, clip->length, clip->length + 1.0f}) {
          if (curve.KeyAt(t) >= curve.keys.size()) std::abort();
          (void)curve.Sample(t);
        }
      }
    }
  }
  lk::fuzz::EndInput();
  return 0;
}
