#pragma once
// The level author's inspector, drawn with Dear ImGui over the window: the object tree with editable
// fields, the flowcharts, the inventory, the panel stack, the log, time control, collider outlines and
// the console. Only the SDL display uses it; nothing outside this folder sees the drawing library.
#include <memory>
#include <string>

#include "engine/object/math.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace lk {
class EventSystem;
class InspectorSource;
}  // namespace lk

namespace lk::sdl {

/// Where the game's picture sits in the window, in output pixels, and the window's size in points.
struct GameArea {
  int x = 0, y = 0, width = 1, height = 1;
  int outputWidth = 1, outputHeight = 1;
  int windowWidth = 1, windowHeight = 1;
};

class SdlInspector {
 public:
  SdlInspector(SDL_Window* window, SDL_Renderer* renderer, InspectorSource* source, EventSystem* events);
  ~SdlInspector();
  SdlInspector(const SdlInspector&) = delete;
  SdlInspector& operator=(const SdlInspector&) = delete;

  /// Shows or hides the inspector (F1 or the backquote key); its interface and fonts are made when it is
  /// first shown.
  void SetOpen(bool open);
  /// True while shown.
  bool open() const { return open_; }
  /// Gives the event to the inspector when open; true when it keeps it (the game must not see it).
  bool HandleEvent(const SDL_Event& event, bool gameHoldsPointer);
  /// True while the inspector edits text (typed keys belong to it).
  bool WantsText() const;
  /// Draws the inspector over the window (the game's picture is already in place).
  void Draw(const GameArea& area);
  /// Notes a press the game received, in game-area pixels (origin bottom-left), for the last-hit mark.
  void NotePress(Vec2 gamePoint) {
    lastPress_ = gamePoint;
    pressed_ = true;
  }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool open_ = false;
  bool pressed_ = false;
  Vec2 lastPress_{};
};

}  // namespace lk::sdl
