/*
 * Shows the running game to the inspector and feeds console lines to it between frames.
 * Flowcharts, Items and Panels copy names and values into fresh lists on each call, so a list does
 * not change with the scene. Lines from the inspector or the stdin thread go into pending_ under
 * mutex_; RunPending takes them out, runs them on the Console and keeps line and reply in lines_.
 * The lock does not cover lines_, so ConsoleLines belongs on the thread that calls RunPending.
 */
#include "app/game_inspector.h"

#include <cstdio>

#include "app/app.h"
#include "app/level_flowcharts.h"
#include "flow/block.h"
#include "flow/command.h"
#include "flow/event_handler.h"
#include "flow/flow_info.h"
#include "flow/flowchart.h"
#include "flow/variable.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/item_inventory_tab.h"
#include "game/ui/base_panel.h"
#include "game/ui/ui_manager.h"

namespace lk::app {
namespace {

// "Display name: summary" of a command or handler, as the linter lists them.
template <class T>
std::string Describe(const T* c) {
  // The title falls back from the display name to the type name to "?". Title "Say" with summary
  // "Hello" gives "Say: Hello", and without a summary just "Say".
  if (!c) return "(none)";
  const FlowTypeInfo* info = c->Info();
  std::string text = info && !info->displayName.empty() ? info->displayName
                     : c->Type()                        ? c->Type()->name
                                                        : "?";
  const std::string summary = c->GetSummary();
  return summary.empty() ? text : text + ": " + summary;
}

}  // namespace

std::vector<InspectedFlowchart> GameInspector::Flowcharts() {
  std::vector<InspectedFlowchart> out;
  for (Flowchart* fc : LevelFirstFlowcharts(console_.app().scene())) {
    InspectedFlowchart f;
    f.owner = ObjectPath(fc->gameObject());
    for (const auto& b : fc->blocks()) {
      InspectedBlock ib;
      ib.name = b->name();
      if (const EventHandler* h = b->handler()) ib.handler = Describe(h);
      ib.running = b->IsRunning();
      ib.command = b->ActiveCommandIndex();
      // An empty reference still adds a "(none)" row, so each command keeps the index it has in
      // the block.
      for (const Ref<Command>& c : b->commands()) ib.commands.push_back(Describe(c.Get()));
      f.blocks.push_back(std::move(ib));
    }
    for (const auto& v : fc->variables())
      f.variables.push_back({v->key(), VariableTypeName(TypeOf(v->value())), ValueToString(v->value())});
    out.push_back(std::move(f));
  }
  return out;
}

bool GameInspector::SetVariable(size_t flowchart, const std::string& key, const std::string& text,
                                std::string* error) {
  // The index is a place in the list Flowcharts() gave, so both must use the same lookup and
  // order. The scene may have changed since, hence the range check.
  std::vector<Flowchart*> all = LevelFirstFlowcharts(console_.app().scene());
  if (flowchart >= all.size()) {
    *error = "that flowchart is gone";
    return false;
  }
  return SetVariableFromText(*all[flowchart], key, text, error);
}

std::vector<InspectedItem> GameInspector::Items() {
  std::vector<InspectedItem> out;
  game::InventoryManager* manager = game::InventoryManager::Instance();
  game::ItemInventoryTab* bar = game::ItemInventoryTab::Instance();
  if (!manager) return out;
  // Lists the whole catalogue, not just what the player holds; items not in the bar, or all of
  // them without a bar, count 0.
  for (const auto& item : manager->itemList) {
    if (!item) continue;
    out.push_back({item->ID, item->Name, std::string(game::ItemTypeName(item->ItemType)),
                   bar ? bar->CountById(item->ID) : 0});
  }
  return out;
}

std::vector<std::string> GameInspector::Panels() {
  std::vector<std::string> out;
  // A destroyed panel still on the stack keeps its row, so the depth shown stays right.
  for (const Ref<game::BasePanel>& p : game::UIManager::Instance().Stack())
    out.push_back(p.Get() ? p->name() : "(gone)");
  return out;
}

// Uses the same queue as stdin, so lines from both run in the order they arrived.
void GameInspector::Submit(const std::string& line) {
  SubmitFromThread(line);
}

void GameInspector::SubmitFromThread(const std::string& line) {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.push_back(line);
}

void GameInspector::RunPending(bool echo) {
  std::vector<std::string> lines;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Taking the whole queue at once lets the commands run without the lock: other threads can
    // queue lines meanwhile, and the lock below can be taken again without a deadlock.
    lines.swap(pending_);
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    // Asked before every line, the first included. After "wait 2", "win" the second line goes back
    // to the front and runs in a later call, once the wait is over.
    if (console_.waiting()) {
      // The rest waits, before anything queued meanwhile.
      std::lock_guard<std::mutex> lock(mutex_);
      pending_.insert(pending_.begin(), lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end());
      return;
    }
    const std::string& line = lines[i];
    ConsoleReply reply = console_.Run(line);
    if (reply.text.empty()) continue;
    const std::string text = (reply.ok ? "" : "error: ") + reply.text;
    Remember("> " + line);
    Remember(text);
    if (echo) {
      std::printf("%s\n", text.c_str());
      // Flushed so that a reader on a pipe gets each reply at once.
      std::fflush(stdout);
    }
  }
}

bool GameInspector::Idle() {
  // The wait is tested too, because a "wait" as the last line leaves the queue empty while time
  // still has to pass.
  std::lock_guard<std::mutex> lock(mutex_);
  return pending_.empty() && !console_.waiting();
}

void GameInspector::Remember(const std::string& line) {
  lines_.push_back(line);
  // Drops the oldest lines. A command takes two, the line and its reply, so 200 lines hold the
  // last 100 commands.
  if (lines_.size() > kMaxLines) lines_.erase(lines_.begin(), lines_.begin() + (lines_.size() - kMaxLines));
}

}  // namespace lk::app
