/*
 * Draws developer panels over the game window with Dear ImGui and turns clicks and typed text
 * there into commands, variable edits and pause or step requests on an InspectorSource. The first
 * SetOpen(true) builds the ImGui context; HandleEvent, WantsText and Draw return early while
 * closed, so they do not meet a null context. Each Draw rebuilds rects through Begin, and
 * HandleEvent tests presses against them, so input follows the panels as last drawn. Every Begin
 * is paired with an End, even when the window is collapsed.
 */
#include "engine/backend/sdl/sdl_inspector.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/backend/sdl/inspector_views.h"
#include "engine/backend/sdl/sdl_fonts.h"
#include "engine/inspect/inspector_source.h"
#include "engine/object/game_object.h"
#include "engine/object/scene.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/ui/event_system.h"

namespace lk::sdl {
namespace {

constexpr size_t kLogLines = 200;
constexpr float kMinPanelWidth = 260;

const ImVec4 kRunning(0.4f, 1.0f, 0.5f, 1);
const ImVec4 kWarning(1.0f, 0.8f, 0.3f, 1);
const ImVec4 kError(1.0f, 0.4f, 0.4f, 1);

// Walks up the parents and puts each name in front, so a Button under Panel under Canvas gives
// "Canvas/Panel/Button". A null object gives a placeholder, which lets callers pass a missing hit
// straight in.
std::string PathOf(const GameObject* go) {
  if (!go) return "(nothing)";
  std::string path = go->name();
  for (Transform* t = go->transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

}  // namespace

struct SdlInspector::Impl {
  // Null until the first opening; SetOpen and the destructor use that to tell whether ImGui and
  // its backends were set up.
  ImGuiContext* context = nullptr;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  InspectorSource* source = nullptr;
  EventSystem* events = nullptr;
  bool showColliders = true;
  char command[256] = {};
  // Last message from SetVariable; it stays on screen until the next edit is entered, which clears
  // it first.
  std::string variableError;
  std::vector<ImVec4> rects;  // the inspector's windows as last drawn (x, y, width, height in points)

  // One inspector window placed at a share of the window the first time it shows.
  bool Begin(const char* title, float x, float y, float w, float h, const GameArea& a) {
    const float W = static_cast<float>(a.windowWidth), H = static_cast<float>(a.windowHeight);
    const float width = std::max(kMinPanelWidth, w * W);
    // Panels on the right are placed from the right edge, since the minimum width may exceed their
    // share. With W = 800, x = 0.7 and w = 0.3, the width is 260 rather than 240, so the panel
    // starts at 540; x * W would start it at 560 and push it 20 points outside.
    ImGui::SetNextWindowPos(ImVec2(x < 0.5f ? x * W : W - width - (1 - x - w) * W, y * H),
                            ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(width, h * H), ImGuiCond_FirstUseEver);
    const bool shown = ImGui::Begin(title);
    const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
    // Recorded even when Begin returned false, so a collapsed panel's title bar still catches
    // presses.
    rects.emplace_back(p.x, p.y, s.x, s.y);
    // Editors take half the width, so the names beside them stay readable.
    ImGui::PushItemWidth(s.x * 0.5f);
    return shown;
  }

  // Undoes the item width pushed by Begin, then closes the window. ImGui needs this call whatever
  // Begin returned, hence the "return End()" in the panels.
  static void End() {
    ImGui::PopItemWidth();
    ImGui::End();
  }

  bool Over(float x, float y) const {
    // Right and bottom edges are exclusive, so a point on the border of two touching panels
    // belongs to one of them.
    for (const ImVec4& r : rects)
      if (x >= r.x && y >= r.y && x < r.x + r.z && y < r.y + r.w) return true;
    return false;
  }

  void GamePanel(const GameArea& area, bool pressed, Vec2 lastPress) {
    if (!Begin("Game", 0, 0.55f, 0.3f, 0.45f, area)) return End();
    if (Scene* scene = Scene::Current()) {
      float scale = scene->clock().timeScale();
      if (ImGui::SliderFloat("time scale", &scale, 0, 4)) scene->clock().SetTimeScale(scale);
    }
    FrameControl& control = source->frameControl();
    ImGui::Checkbox("pause", &control.paused);
    ImGui::SameLine();
    if (ImGui::Button("step one frame")) {
      control.paused = true;
      // Counts requests instead of setting a flag, so several clicks before the count is consumed
      // ask for several frames. Pausing as well keeps the game from running on after the step.
      ++control.stepFrames;
    }
    ImGui::Checkbox("collider outlines", &showColliders);
    ImGui::Text("last hit: %s", PathOf(events ? events->LastPressed() : nullptr).c_str());
    if (pressed) ImGui::Text("at (%.0f, %.0f) px", lastPress.x, lastPress.y);
    if (ImGui::CollapsingHeader("Panel stack", ImGuiTreeNodeFlags_DefaultOpen)) {
      const std::vector<std::string> panels = source->Panels();
      if (panels.empty()) ImGui::TextDisabled("(empty)");
      // Counts down so the front panel, last in the list, is shown first: three panels are visited
      // as 2, 1, 0. The test comes before the decrement takes effect in the body, so an empty list
      // does not wrap the unsigned index.
      for (size_t i = panels.size(); i-- > 0;)
        ImGui::Text("%s%s", panels[i].c_str(), i + 1 == panels.size() ? "  (front)" : "");
    }
    // The table is begun only under an open header, and EndTable may be called only when
    // BeginTable returned true, so both tests guard the same body.
    if (ImGui::CollapsingHeader("Inventory", ImGuiTreeNodeFlags_DefaultOpen) &&
        ImGui::BeginTable("items", 4, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit)) {
      for (const InspectedItem& item : source->Items()) {
        // The item id scopes the button labels; without it every row's "give" would share one
        // ImGui id.
        ImGui::PushID(item.id);
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::Text("%d", item.id);
        ImGui::TableNextColumn();
        ImGui::Text("%s (%s)", item.name.c_str(), item.kind.c_str());
        ImGui::TableNextColumn();
        ImGui::Text("x%d", item.count);
        ImGui::TableNextColumn();
        if (ImGui::SmallButton("give")) source->Submit("give " + std::to_string(item.id));
        ImGui::SameLine();
        if (item.count > 0 && ImGui::SmallButton("remove")) source->Submit("take " + std::to_string(item.id));
        ImGui::PopID();
      }
      ImGui::EndTable();
    }
    End();
  }

  void FlowchartPanel(const GameArea& area) {
    if (!Begin("Flowcharts", 0.7f, 0, 0.3f, 0.55f, area)) return End();
    // Held for the whole panel, so the list being walked stays put while SetVariable or Submit is
    // called from inside the loops.
    const std::vector<InspectedFlowchart> charts = source->Flowcharts();
    for (size_t i = 0; i < charts.size(); ++i) {
      const InspectedFlowchart& fc = charts[i];
      // Scoped by index because two flowcharts may have owners of the same name. SetVariable takes
      // the same index to pick the chart.
      ImGui::PushID(static_cast<int>(i));
      if (ImGui::CollapsingHeader(fc.owner.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
        if (ImGui::TreeNodeEx("variables", ImGuiTreeNodeFlags_DefaultOpen, "variables (%zu)",
                              fc.variables.size())) {
          for (const InspectedVariable& v : fc.variables) {
            char buf[256];
            // The buffer is refilled from the variable each frame. ImGui keeps the text being
            // typed in its own state, so this does not disturb an edit in progress; the new value
            // is handed over when Enter is pressed.
            std::strncpy(buf, v.value.c_str(), sizeof buf - 1);
            buf[sizeof buf - 1] = 0;
            const std::string label = v.key + " (" + v.type + ")";
            if (ImGui::InputText(label.c_str(), buf, sizeof buf, ImGuiInputTextFlags_EnterReturnsTrue)) {
              variableError.clear();
              source->SetVariable(i, v.key, buf, &variableError);
            }
          }
          if (!variableError.empty()) ImGui::TextColored(kError, "%s", variableError.c_str());
          ImGui::TreePop();
        }
        for (const InspectedBlock& b : fc.blocks) {
          ImGui::PushID(b.name.c_str());
          if (b.running) ImGui::PushStyleColor(ImGuiCol_Text, kRunning);
          // The id is the fixed "block" inside the name's scope, not the visible label, so a node
          // stays open when "running at" appears or its number changes. The temporary string lives
          // until the call returns, which makes its c_str() valid here.
          const bool open =
              ImGui::TreeNode("block", "%s%s", b.name.c_str(),
                              b.running ? ("  running at " + std::to_string(b.command)).c_str() : "");
          // Popped before the button so that only the block's name takes the running colour.
          if (b.running) ImGui::PopStyleColor();
          ImGui::SameLine();
          if (ImGui::SmallButton("run")) source->Submit("block " + b.name);
          if (open) {
            if (!b.handler.empty()) ImGui::TextDisabled("on %s", b.handler.c_str());
            for (size_t c = 0; c < b.commands.size(); ++c) {
              const bool here = b.running && static_cast<int>(c) == b.command;
              if (here)
                ImGui::TextColored(kRunning, "> %zu %s", c, b.commands[c].c_str());
              else
                ImGui::Text("  %zu %s", c, b.commands[c].c_str());
            }
            ImGui::TreePop();
          }
          ImGui::PopID();
        }
      }
      ImGui::PopID();
    }
    End();
  }

  void LogPanel(const GameArea& area) {
    if (!Begin("Log", 0.7f, 0.55f, 0.3f, 0.25f, area)) return End();
    const std::vector<log::Record>& records = log::Records();
    // Shows the newest records only: 250 records start at index 50, while 120 start at 0. The test
    // also prevents the unsigned subtraction from wrapping.
    const size_t from = records.size() > kLogLines ? records.size() - kLogLines : 0;
    for (size_t i = from; i < records.size(); ++i) {
      const log::Record& r = records[i];
      const std::string line = std::string("[") + log::ChannelName(r.channel) + "] " + r.message;
      if (r.level == log::Level::Error)
        ImGui::TextColored(kError, "%s", line.c_str());
      else if (r.level == log::Level::Warning)
        ImGui::TextColored(kWarning, "%s", line.c_str());
      else
        ImGui::TextUnformatted(line.c_str());
    }
    // Follows new lines only while the view is within 20 pixels of the bottom, so a reader who
    // scrolled up is not pulled back.
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 20) ImGui::SetScrollHereY(1.0f);
    End();
  }

  void ConsolePanel(const GameArea& area) {
    if (!Begin("Console", 0.7f, 0.8f, 0.3f, 0.2f, area)) return End();
    const float inputHeight = ImGui::GetFrameHeightWithSpacing();
    // A negative height means "all but this much", which leaves one row under the lines for the
    // command field.
    ImGui::BeginChild("lines", ImVec2(0, -inputHeight));
    for (const std::string& line : source->ConsoleLines()) {
      // Searching backwards from position 0 can match only at the start, so "error: " later in a
      // line does not colour it.
      if (line.rfind("error: ", 0) == 0)
        ImGui::TextColored(kError, "%s", line.c_str());
      else
        ImGui::TextUnformatted(line.c_str());
    }
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 20) ImGui::SetScrollHereY(1.0f);
    ImGui::EndChild();
    if (ImGui::InputText("command", command, sizeof command, ImGuiInputTextFlags_EnterReturnsTrue)) {
      if (command[0]) source->Submit(command);
      command[0] = 0;
      // Enter takes the focus off the field; -1 names the item just submitted, so the next command
      // can be typed without a click. An empty line is cleared and refocused too, but not
      // submitted.
      ImGui::SetKeyboardFocusHere(-1);
    }
    End();
  }
};

// Only stores the pointers, without taking ownership. The window and renderer must outlive this
// object, because the backends are shut down in the destructor.
SdlInspector::SdlInspector(SDL_Window* window, SDL_Renderer* renderer, InspectorSource* source,
                           EventSystem* events)
    : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.window = window;
  m.renderer = renderer;
  m.source = source;
  m.events = events;
}

void SdlInspector::SetOpen(bool open) {
  open_ = open;
  Impl& m = *impl_;
  // Closing keeps the context, so reopening costs nothing and the panels keep their places.
  if (!open || m.context) return;
  // Made at the first showing: the CJK face it merges is read whole, which a player never needs.
  IMGUI_CHECKVERSION();
  m.context = ImGui::CreateContext();
  ImGui::SetCurrentContext(m.context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // window places are not written into the working folder
  // Must come before the CJK face: merge mode adds glyphs to the font loaded just before it. When
  // no face is found, this font serves alone.
  io.Fonts->AddFontDefault();
  // Log lines and names carry Chinese: the common characters come from the system's CJK face.
  std::vector<FontFace> faces = FindFontFaces(Language::ChineseSimplified);
  if (!faces.empty()) {
    ImFontConfig merge;
    merge.MergeMode = true;
    // A collection file holds several faces, and this picks the one fontconfig matched.
    merge.FontNo = faces[0].index;
    io.Fonts->AddFontFromFileTTF(faces[0].file.c_str(), 14.0f, &merge,
                                 io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
  }
  ImGui::StyleColorsDark();
  ImGui::GetStyle().Alpha = 0.95f;
  ImGui_ImplSDL2_InitForSDLRenderer(m.window);
  ImGui_ImplSDLRenderer_Init(m.renderer);
}

SdlInspector::~SdlInspector() {
  if (!impl_->context) return;
  ImGui::SetCurrentContext(impl_->context);
  // The backends keep their state in the current context, so they go first, in reverse order of
  // their start, and the context last.
  ImGui_ImplSDLRenderer_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(impl_->context);
}

bool SdlInspector::HandleEvent(const SDL_Event& e, bool gameHoldsPointer) {
  if (!open_) return false;
  ImGui::SetCurrentContext(impl_->context);
  // ImGui sees every event while open, including those the game will also get, so that its pointer
  // and key state stays complete. The result below only decides whether the game is kept from
  // seeing it.
  ImGui_ImplSDL2_ProcessEvent(&e);
  const ImGuiIO& io = ImGui::GetIO();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // The press is tested against the inspector's windows too: the hover state lags a frame behind.
      return io.WantCaptureMouse ||
             impl_->Over(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    case SDL_MOUSEWHEEL:
      return io.WantCaptureMouse;
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      // A press the game holds is released through the game, wherever the pointer went.
      return io.WantCaptureMouse && !gameHoldsPointer;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return io.WantCaptureKeyboard;
    default:
      return false;
  }
}

bool SdlInspector::WantsText() const {
  if (!open_) return false;
  ImGui::SetCurrentContext(impl_->context);
  return ImGui::GetIO().WantTextInput;
}

void SdlInspector::Draw(const GameArea& area) {
  if (!open_ || !impl_->source) return;
  Impl& m = *impl_;
  ImGui::SetCurrentContext(m.context);
  // Both backends must start their frame before ImGui::NewFrame, which reads the display size and
  // input they supply.
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  m.rects.clear();
  // Without a current scene the object panel and outlines are left out, but the other panels are
  // still drawn.
  if (Scene* scene = Scene::Current()) {
    if (m.Begin("Objects", 0, 0, 0.3f, 0.55f, area)) {
      // The object under the last press first, open, so a click in the game shows what it hit.
      GameObject* hit = m.events ? m.events->LastPressed() : nullptr;
      if (hit &&
          ImGui::CollapsingHeader(("last hit: " + PathOf(hit)).c_str(), ImGuiTreeNodeFlags_DefaultOpen))
        DrawObjectDetails(*hit);
      if (ImGui::CollapsingHeader("scene", ImGuiTreeNodeFlags_DefaultOpen)) DrawObjectTree(*scene);
    }
    Impl::End();
    if (m.showColliders) DrawColliderOutlines(*scene, area);
  }
  m.FlowchartPanel(area);
  m.GamePanel(area, pressed_, lastPress_);
  m.LogPanel(area);
  m.ConsolePanel(area);
  if (pressed_) {
    // The press is kept in game pixels with the origin at the bottom left and converted on each
    // draw, so the mark follows the picture when the window is resized. The background list puts
    // it behind the panels.
    const ImVec2 at = GameToWindow(area, lastPress_);
    ImGui::GetBackgroundDrawList()->AddCircle(at, 10, IM_COL32(255, 60, 200, 255), 16, 2.5f);
    ImGui::GetBackgroundDrawList()->AddCircleFilled(at, 3, IM_COL32(255, 60, 200, 255));
  }
  ImGui::Render();
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace lk::sdl
