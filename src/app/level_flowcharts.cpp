/*
 * Finds the flowcharts of a scene and sets their variables from typed text. The running level's
 * object splits the flowcharts into two groups, and the level's group comes first in the result.
 * Text is parsed as JSON and then loaded as the type the variable holds now, so a variable keeps
 * its type.
 */
#include "app/level_flowcharts.h"

#include "engine/object/scene.h"
#include "engine/platform/json_text.h"
#include "flow/flowchart.h"
#include "flow/variable.h"

namespace lk::app {

// Skips objects already being destroyed, since an outgoing level can still carry the tag beside
// the new one.
GameObject* RunningLevelObject(Scene& scene) {
  for (GameObject* go : scene.FindAllWithTag("Level"))
    if (!go->IsDestroying()) return go;
  return nullptr;
}

std::vector<Flowchart*> LevelFirstFlowcharts(Scene& scene) {
  std::vector<Flowchart*> level, others;
  GameObject* levelRoot = RunningLevelObject(scene);
  scene.Walk([&](GameObject* g) {
    if (g->IsDestroying()) return;
    for (Flowchart* fc : g->GetComponents<Flowchart>()) {
      // With no running level the parent walk never starts, so every flowchart lands in others.
      bool inLevel = false;
      for (Transform* t = g->transform(); t && levelRoot; t = t->parent())
        if (t->gameObject() == levelRoot) inLevel = true;
      (inLevel ? level : others).push_back(fc);
    }
  });
  level.insert(level.end(), others.begin(), others.end());
  return level;
}

std::string ObjectPath(const GameObject* go) {
  if (!go) return "(none)";
  std::string path = go->name();
  for (Transform* t = go->transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

bool SetVariableFromText(Flowchart& flowchart, const std::string& key, const std::string& text,
                         std::string* error) {
  Variable* v = flowchart.GetVariable(key);
  if (!v) {
    *error = "no variable " + key;
    return false;
  }
  const VariableType type = TypeOf(v->value());
  // Numbers, booleans and lists read as JSON; anything else is the text itself (a string variable).
  Json j = ParseJsonText(text);
  // A string variable keeps its text even when that parses: "3" stays the string "3", not a
  // number.
  if (j.is_discarded() || type == VariableType::String) j = text;
  // "True" is not JSON, so it is still plain text here and becomes a boolean before loading.
  if (type == VariableType::Boolean && (text == "True" || text == "False")) j = text == "True";
  LoadContext ctx;
  ctx.file = "console";
  ctx.root = flowchart.gameObject();
  VariableValue value;
  if (!LoadValue(type, j, value, ctx)) {
    *error = "\"" + text + "\" is not " + TypeNameWithArticle(type) + " (" + key + ")";
    return false;
  }
  if (!flowchart.SetValue(key, value)) {
    *error = "could not set " + key;
    return false;
  }
  return true;
}

}  // namespace lk::app
