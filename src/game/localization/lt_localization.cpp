/*
 * Keeps one shared key-to-text map for a single language and answers look-ups from it. The first
 * look-up creates the instance through Init, which takes the device language, loads the table
 * resource and passes its text on to be cut into rows. The language has to be set before the table
 * is read, because it decides which column is kept.
 */
#include "game/localization/lt_localization.h"

#include <exception>

#include "engine/platform/log.h"
#include "engine/res/resources.h"
#include "game/localization/lt_csv_loader.h"

namespace lk::game {

std::unique_ptr<LTLocalization> LTLocalization::mInstance;

std::string LTLocalizationData::ToString() const {
  std::string out = "LanguageType:" + LanguageType;
  for (const auto& [key, text] : LanguageData) out += "\nKey:[" + key + "]|Value:[" + text + "]";
  return out;
}

std::string LTLocalization::GetText(const std::string& key) {
  const std::map<std::string, std::string>& data = Instance().textData_;
  auto it = data.find(key);
  // Callers can tell a miss by this prefix, as SaveFailureText does: a missing "SaveFailed" gives
  // "[NoDefine]SaveFailed".
  if (it == data.end()) return kNoDefine + key;
  return it->second;
}

void LTLocalization::Init() {
  // Stored before the table is read, so after a failed load Instance finds it and does not load
  // again on each look-up.
  mInstance = std::make_unique<LTLocalization>();
  mInstance->language_ = DeviceLanguage();
  mInstance->ReadDataLogged();
}

void LTLocalization::ManualSetLanguage(Language language) {
  // Bypasses Init, which would first read the device language's column. If the table cannot be
  // loaded, the previous texts stay.
  if (!mInstance) mInstance = std::make_unique<LTLocalization>();
  mInstance->language_ = language;
  mInstance->ReadDataLogged();
}

LTLocalization& LTLocalization::Instance() {
  if (!mInstance) Init();
  return *mInstance;
}

void LTLocalization::ResetInstance() {
  mInstance.reset();
}

std::string LTLocalization::GetLanguageAB(Language language) {
  switch (language) {
    case Language::Japanese:
      return LANGUAGE_JAPANESE;
    case Language::Korean:
      return LANGUAGE_KOREA;
    case Language::ChineseSimplified:
    case Language::ChineseTraditional:
      return LANGUAGE_CHINESE;
    case Language::English:
      break;
  }
  return LANGUAGE_ENGLISH;
}

// The authoring paths point into the source checkout's assets, where the table is edited.
std::string LTLocalization::GetWinReadPath(const std::string& /*fileName*/) {
  return std::string(LK_SOURCE_ASSETS) + "/Resources/LTLocalization/Localizedtest";
}

std::string LTLocalization::GetWinSavePath(const std::string& fileName) {
  return std::string(LK_SOURCE_ASSETS) + "/Resources/LTLocalization/" + fileName + ".txt";
}

void LTLocalization::ReadData() {
  std::optional<std::string> text = Resources::Global().LoadText(kTablePath);
  if (!text) {
    log::DataError(std::string("无法加载资源，路径为: ") + kTablePath);
    return;
  }
  ReadDataFrom(*text);
}

void LTLocalization::ReadDataFrom(const std::string& text) {
  LTCSVLoader loader;
  loader.ReadMultiLine(text);
  const int rows = loader.GetRow();
  const int cols = loader.GetCol();
  // A header with only the key column has no language to load; the map stays as it was.
  if (cols < 2) return;
  const std::string wanted = GetLanguageAB(language_);
  for (int c = 1; c < cols; ++c) {
    LTLocalizationData column;
    column.LanguageType = loader.GetValueAt(c, 0);
    for (int r = 1; r < rows; ++r) {
      std::string key = loader.GetValueAt(0, r);
      // The first language column already visits every key, so a repeated key throws before
      // textData_ is replaced.
      if (!column.LanguageData.emplace(key, loader.GetValueAt(c, r)).second)
        throw LTCSVError("文本表的键重复: " + key);
    }
    // Replaces the whole map, so no key of the former language survives. Without a matching header
    // cell the old map stays.
    if (column.LanguageType == wanted) textData_ = std::move(column.LanguageData);
  }
}

void LTLocalization::ReadDataLogged() {
  try {
    ReadData();
  } catch (const std::exception& e) {
    log::DataError(std::string("text table ") + kTablePath + " stopped loading: " + e.what());
  }
}

}  // namespace lk::game
