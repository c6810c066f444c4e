#pragma once
// One hint list on disk: the shipped resource and its saved copy in the data folder. Loading takes the
// saved copy, else its backup, else the resource list; a damaged copy is set aside and reported, and a
// saved list shorter than the resource list (hints added by an update) is completed from it.
#include <string>

#include "game/hints/tip.h"

namespace lk::game {

class TipFile {
 public:
  /// resource: e.g. "Jsons/TextTip"; savedName: e.g. "/TextTip.json" (joined to the data folder).
  TipFile(std::string resource, std::string savedName);

  /// Loads the list by the rule above; the first run writes the resource text as the saved copy.
  TipList Load();
  /// Writes the whole list over the saved copy (atomically, with a backup); false (logged) on failure.
  bool Save(const TipList& tips) const;

  /// Full path of the saved copy (empty without a data folder).
  const std::string& SavedPath() const { return savedPath_; }

 private:
  std::string resource_;
  std::string savedName_;
  std::string savedPath_;
};

}  // namespace lk::game
