#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "engine/backend/sdl/inspector_views.h"
#include "engine/object/component.h"
#include "engine/object/field_traits.h"
#include "engine/object/game_object.h"
#include "engine/object/scene.h"
#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"

namespace lk::sdl {
namespace {

constexpr size_t kMaxShownJson = 96;  // longer values (lists, blocks) are shown cut short

bool IsNumbers(const Json& j, size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  return std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_number(); });
}

// Writes an edited value back through the field's own loader, as a data file would set it.
void Store(Component& c, const FieldInfo& f, const Json& value) {
  LoadContext ctx;
  ctx.file = "inspector";
  ctx.field = f.name;
  ctx.current = c.gameObject();
  GameObject* root = c.gameObject();
  while (root && root->transform()->parent()) root = root->transform()->parent()->gameObject();
  ctx.root = root;
  if (!f.load(c, value, ctx))
    log::Warning("inspector: " + f.name + " not set: " + ctx.error, log::Channel::General);
}

// One field: an editor for numbers, booleans, strings, vectors and colours; other values as text.
void DrawField(Component& c, const FieldInfo& f, const bool isColor) {
  if (!f.save) return;
  const Json j = f.save(c);
  const char* label = f.name.c_str();
  if (j.is_boolean()) {
    bool v = j.get<bool>();
    if (ImGui::Checkbox(label, &v)) Store(c, f, v);
  } else if (j.is_number_integer()) {
    int v = j.get<int>();
    if (ImGui::InputInt(label, &v)) Store(c, f, v);
  } else if (j.is_number()) {
    float v = j.get<float>();
    if (ImGui::DragFloat(label, &v, 0.01f)) Store(c, f, v);
  } else if (j.is_string()) {
    char buf[512];
    std::strncpy(buf, j.get_ref<const std::string&>().c_str(), sizeof buf - 1);
    buf[sizeof buf - 1] = 0;
    if (ImGui::InputText(label, buf, sizeof buf, ImGuiInputTextFlags_EnterReturnsTrue)) Store(c, f, buf);
  } else if (IsNumbers(j, 4) && isColor) {
    float v[4] = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    if (ImGui::ColorEdit4(label, v)) Store(c, f, Json::array({v[0], v[1], v[2], v[3]}));
  } else if (IsNumbers(j, 2) || IsNumbers(j, 3)) {
    float v[3] = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0};
    const bool changed =
        j.size() == 2 ? ImGui::DragFloat2(label, v, 0.01f) : ImGui::DragFloat3(label, v, 0.01f);
    if (changed) Store(c, f, j.size() == 2 ? Json::array({v[0], v[1]}) : Json::array({v[0], v[1], v[2]}));
  } else {
    std::string text = j.is_null() ? "(none)" : j.dump();
    if (text.size() > kMaxShownJson) text = text.substr(0, kMaxShownJson) + "...";
    ImGui::TextDisabled("%s: %s", label, text.c_str());
  }
}

void DrawComponent(Component& c, bool open = false) {
  const TypeInfo* type = c.Type();
  const std::string name = type ? type->name : "(unregistered)";
  ImGui::PushID(&c);
  if (open) ImGui::SetNextItemOpen(true, ImGuiCond_Appearing);
  if (ImGui::TreeNode("component", "%s", name.c_str())) {
    if (type)
      for (const FieldInfo& f : type->fields) {
        // A four-number field is a colour when the component names it so (color, colour, tint).
        std::string lower = f.name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char ch) { return std::tolower(ch); });
        const bool isColor =
            lower.find("colo") != std::string::npos || lower.find("tint") != std::string::npos;
        DrawField(c, f, isColor);
      }
    ImGui::TreePop();
  }
  ImGui::PopID();
}

// The transform's local placement, edited as the data files write it.
void DrawTransform(Transform& t, bool open) {
  if (open) ImGui::SetNextItemOpen(true, ImGuiCond_Appearing);
  if (!ImGui::TreeNode("transform", "Transform")) return;
  auto edit = [](const char* label, Vec3 v, float speed, auto set) {
    float f[3] = {v.x, v.y, v.z};
    if (ImGui::DragFloat3(label, f, speed)) set(Vec3{f[0], f[1], f[2]});
  };
  edit("position", t.localPosition(), 0.01f, [&](Vec3 v) { t.SetLocalPosition(v); });
  edit("rotation", t.localEulerAngles(), 0.5f, [&](Vec3 v) { t.SetLocalEulerAngles(v); });
  edit("scale", t.localScale(), 0.01f, [&](Vec3 v) { t.SetLocalScale(v); });
  ImGui::TreePop();
}

void DrawObject(GameObject& go) {
  ImGui::PushID(&go);
  bool active = go.activeSelf();
  if (ImGui::Checkbox("##active", &active)) go.SetActive(active);
  ImGui::SameLine();
  const ImVec4 dim(0.6f, 0.6f, 0.6f, 1);
  if (!go.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, dim);
  const bool open = ImGui::TreeNode("object", "%s", go.name().c_str());
  if (!go.activeInHierarchy()) ImGui::PopStyleColor();
  if (open) {
    DrawTransform(*go.transform(), false);
    for (const auto& c : go.components()) DrawComponent(*c);
    for (Transform* child : go.transform()->children()) DrawObject(*child->gameObject());
    ImGui::TreePop();
  }
  ImGui::PopID();
}

}  // namespace

ImVec2 GameToWindow(const GameArea& a, Vec2 game) {
  const float sx = static_cast<float>(a.windowWidth) / static_cast<float>(std::max(1, a.outputWidth));
  const float sy = static_cast<float>(a.windowHeight) / static_cast<float>(std::max(1, a.outputHeight));
  return {(static_cast<float>(a.x) + game.x) * sx, (static_cast<float>(a.y + a.height) - game.y) * sy};
}

void DrawObjectDetails(GameObject& go) {
  ImGui::PushID("details");
  DrawTransform(*go.transform(), true);
  for (const auto& c : go.components()) DrawComponent(*c, true);
  ImGui::PopID();
}

void DrawObjectTree(Scene& scene) {
  for (GameObject* root : scene.roots())
    if (!root->IsDestroying()) DrawObject(*root);
}

void DrawColliderOutlines(Scene& scene, const GameArea& area) {
  Camera* camera = Camera::Main(&scene);
  if (!camera) return;
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  const Vec2 viewport{static_cast<float>(area.width), static_cast<float>(area.height)};
  const ImU32 trigger = IM_COL32(80, 255, 120, 230), solid = IM_COL32(255, 200, 60, 230);
  for (const Collider2D* c : Collider2D::Enabled()) {
    if (!c->UsableIn(&scene)) continue;
    const WorldShape& shape = c->worldShape();
    uint32_t start = 0;
    for (uint32_t end : shape.ringEnds) {
      std::vector<ImVec2> ring;
      for (uint32_t i = start; i < end; ++i)
        ring.push_back(GameToWindow(area, camera->WorldToScreen(shape.points[i], viewport)));
      if (ring.size() > 1)
        draw->AddPolyline(ring.data(), static_cast<int>(ring.size()), c->isTrigger() ? trigger : solid,
                          ImDrawFlags_Closed, 2.0f);
      start = end;
    }
  }
}

}  // namespace lk::sdl
