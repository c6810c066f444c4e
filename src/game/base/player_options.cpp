/*
 * Reads and changes the player's options through one table that pairs each value's word with the
 * number stored for it. The typed getters go from key to table row to stored number, while the
 * menu side works with words. Set turns a word into its number, saves it and calls Apply, which
 * passes reduced motion on to the tween engine; Next goes through Set as well. Values are not
 * cached here, so each read asks the settings store.
 */
#include "game/base/player_options.h"

#include <algorithm>
#include <set>

#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "tween/tween_manager.h"

namespace lk::game {
namespace {

// One option: its settings key, the words of its values and the numbers stored for them (the first is
// the default, which is how the game plays without the option).
struct OptionInfo {
  const char* key;
  // words and stored run in parallel: an index found in one is used in the other, so both need the
  // same length and order.
  std::vector<std::string> words;
  std::vector<int> stored;
};

const std::vector<OptionInfo>& Table() {
  static const std::vector<OptionInfo> table = {
      {PlayerOptions::kTapToUse, {"off", "on"}, {0, 1}},
      {PlayerOptions::kTextSize, {"100", "125", "150"}, {100, 125, 150}},
      {PlayerOptions::kRelaxedClocks, {"normal", "half", "off"}, {0, 1, 2}},
      {PlayerOptions::kReducedMotion, {"off", "on"}, {0, 1}},
  };
  return table;
}

// Compares the text exactly, including case. The returned pointer stays valid because the table is
// static and constant.
const OptionInfo* Find(std::string_view option) {
  for (const OptionInfo& o : Table())
    if (option == o.key) return &o;
  return nullptr;
}

// Index of the value in force; a stored number the option does not know (a hand-edited settings file)
// reads as the default, reported once per run.
size_t CurrentIndex(const OptionInfo& o) {
  SettingsStore& store = SettingsStore::Global();
  if (!store.HasKey(o.key)) return 0;
  const int v = store.GetInt(o.key, o.stored[0]);
  // For TextSize a stored 125 gives index 1; a stored 110 is not found and falls through to index
  // 0, which is 100.
  auto it = std::find(o.stored.begin(), o.stored.end(), v);
  if (it != o.stored.end()) return static_cast<size_t>(it - o.stored.begin());
  // The bad number is not overwritten, so later reads arrive here too; the set, shared by all
  // options, holds back the repeats.
  static std::set<std::string> reported;
  if (reported.insert(o.key).second)
    log::DataError(std::string("setting \"") + o.key + "\" holds an unknown value; the default is used",
                   log::Channel::Game);
  return 0;
}

// key must have a row in Table, since the result of Find is used without a check. The getters pass
// only constants listed there.
int StoredValue(const char* key) {
  const OptionInfo* o = Find(key);
  return o->stored[CurrentIndex(*o)];
}

}  // namespace

bool PlayerOptions::TapToUse() {
  return StoredValue(kTapToUse) == 1;
}

float PlayerOptions::TextScale() {
  return static_cast<float>(StoredValue(kTextSize)) / 100.0f;
}

ClockPace PlayerOptions::Clocks() {
  // The cast relies on the numbers stored for RelaxedClocks matching ClockPace; CurrentIndex has
  // already replaced any other number with the default.
  return static_cast<ClockPace>(StoredValue(kRelaxedClocks));
}

float PlayerOptions::ClockRate() {
  switch (Clocks()) {
    case ClockPace::Half:
      return 0.5f;
    case ClockPace::Off:
      return 0.0f;
    case ClockPace::Normal:
      break;
  }
  return 1.0f;
}

bool PlayerOptions::ReducedMotion() {
  return StoredValue(kReducedMotion) == 1;
}

const std::vector<std::string>& PlayerOptions::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const OptionInfo& o : Table()) out.push_back(o.key);
    return out;
  }();
  return names;
}

// An unknown option yields a shared empty list, so the returned reference is valid in either case.
const std::vector<std::string>& PlayerOptions::ValueWords(std::string_view option) {
  static const std::vector<std::string> none;
  const OptionInfo* o = Find(option);
  return o ? o->words : none;
}

std::string PlayerOptions::Current(std::string_view option) {
  const OptionInfo* o = Find(option);
  return o ? o->words[CurrentIndex(*o)] : std::string();
}

// error must point to a string, as both refusals write to it unchecked. On success it is left
// untouched.
bool PlayerOptions::Set(std::string_view option, std::string_view word, std::string* error) {
  const OptionInfo* o = Find(option);
  // The option names in this message are written by hand, so a new row in Table has to be added
  // there too.
  if (!o) {
    *error = "no option \"" + std::string(option) + "\" (TapToUse, TextSize, RelaxedClocks, ReducedMotion)";
    return false;
  }
  auto it = std::find(o->words.begin(), o->words.end(), word);
  if (it == o->words.end()) {
    std::string known;
    for (const std::string& w : o->words) known += (known.empty() ? "" : ", ") + w;
    *error = std::string(o->key) + " takes " + known + ", not \"" + std::string(word) + "\"";
    return false;
  }
  // The word's position picks the number: "half" is at position 1 of RelaxedClocks, so 1 is
  // stored.
  SettingsStore::Global().SetInt(o->key, o->stored[static_cast<size_t>(it - o->words.begin())]);
  Apply();
  return true;
}

std::string PlayerOptions::Next(std::string_view option) {
  const OptionInfo* o = Find(option);
  if (!o) return {};
  // The remainder wraps the step: TextSize at "150" has index 2, and (2 + 1) % 3 is 0, giving
  // "100".
  const std::string& next = o->words[(CurrentIndex(*o) + 1) % o->words.size()];
  std::string error;
  Set(option, next, &error);
  return next;
}

void PlayerOptions::Apply() {
  // With no current TweenManager nothing happens; the setting stays in the store for a later Apply
  // to pass on.
  if (TweenManager* tweens = TweenManager::Current()) tweens->SetReducedMotion(ReducedMotion());
}

}  // namespace lk::game
