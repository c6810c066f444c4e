/*
 * Registers the localization components and the language-jump command under their type names,
 * after the flow types.
 */
#include "game/localization/register_types.h"

#include "engine/object/type_registry.h"
#include "flow/flow_info.h"
#include "flow/register_types.h"
#include "game/localization/jump_by_language.h"
#include "game/localization/localized_text.h"
#include "game/localization/ui_localized_config.h"

namespace lk::game {

void RegisterLocalizationTypes() {
  // Later calls return at this flag, so callers need not know whether the types are already
  // registered.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterFlowTypes();
  TypeRegistry::Global().Register<UILocalizedConfig>("UILocalizedConfig");
  TypeRegistry::Global().Register<LocalizedText>("LocalizedText");
  RegisterCommand<JumpByLanguage>("JumpByLanguage", "Flow", "JumpByLanguage",
                                  "根据当前手机的语言跳转到指定索引", ColorFromRgba8(255, 0, 255, 255));
}

}  // namespace lk::game
