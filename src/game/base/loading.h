#pragma once
// A one-line scene loader: before its first frame it asks for the named scene to replace this one.
#include <string>

#include "engine/object/component.h"

namespace lk::game {

class Loading : public Component {
 public:
  std::string sceneName;
  void Start() override;
  static void Reflect(TypeBuilder<Loading>& t) { t.Field("sceneName", &Loading::sceneName); }
};

}  // namespace lk::game
