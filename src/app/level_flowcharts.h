#pragma once
// The flowcharts a level author works with: those of the running level first, then the scene's others
// (the shared data flowchart among them), and variables set from their text form.
#include <string>
#include <vector>

namespace lk {
class Flowchart;
class GameObject;
class Scene;
}  // namespace lk

namespace lk::app {

/// The object of the running level (the scene's object tagged "Level"), or none.
GameObject* RunningLevelObject(Scene& scene);
/// Every live flowchart of the scene, the running level's first, each group in hierarchy order.
std::vector<Flowchart*> LevelFirstFlowcharts(Scene& scene);
/// The path of an object from its root ("Level1/Room/Door").
std::string ObjectPath(const GameObject* go);
/// Sets the variable from text in the variable's own type ("true", "3", "1.5", "[1, 2]", a string as is);
/// false with error set when the text does not read as that type.
bool SetVariableFromText(Flowchart& flowchart, const std::string& key, const std::string& text,
                         std::string* error);

}  // namespace lk::app
