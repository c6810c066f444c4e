#pragma once
// The translated text table: loaded on first use from "LTLocalization/Localizedtest", keeping only the
// column of the device language, and answering look-ups by key.
#include <map>
#include <memory>
#include <string>

#include "engine/platform/device.h"

namespace lk::game {

/// One language column while the table is read.
struct LTLocalizationData {
  std::string LanguageType;
  std::map<std::string, std::string> LanguageData;

  /// "LanguageType:" + code, then "\nKey:[key]|Value:[text]" per key (for logs).
  std::string ToString() const;
};

class LTLocalization {
 public:
  static constexpr const char* LANGUAGE_ENGLISH = "EN";
  static constexpr const char* LANGUAGE_CHINESE = "CN";
  static constexpr const char* LANGUAGE_JAPANESE = "JP";
  static constexpr const char* LANGUAGE_FRENCH = "FR";
  static constexpr const char* LANGUAGE_GERMAN = "GE";
  static constexpr const char* LANGUAGE_ITALY = "IT";
  static constexpr const char* LANGUAGE_KOREA = "KR";
  static constexpr const char* LANGUAGE_RUSSIA = "RU";
  static constexpr const char* LANGUAGE_SPANISH = "SP";
  static constexpr const char* KEY_CODE = "KEY";
  static constexpr const char* kTablePath = "LTLocalization/Localizedtest";
  static constexpr const char* kNoDefine = "[NoDefine]";

  /// The text of key in the language in use, or "[NoDefine]" + key; loads the table on first use.
  static std::string GetText(const std::string& key);
  /// Creates the shared instance for the device language and reads the table.
  static void Init();
  /// Creates the instance if there is none, sets its language and reads the table again.
  static void ManualSetLanguage(Language language);
  /// The column code of a language: "JP", "KR", "CN" for every Chinese, else "EN".
  static std::string GetLanguageAB(Language language);
  /// The source assets folder + "/Resources/LTLocalization/Localizedtest" (the argument is ignored).
  static std::string GetWinReadPath(const std::string& fileName);
  /// The source assets folder + "/Resources/LTLocalization/" + fileName + ".txt".
  static std::string GetWinSavePath(const std::string& fileName);
  /// The shared instance, created and loaded if there is none.
  static LTLocalization& Instance();
  /// Drops the shared instance (tests; the next look-up loads again).
  static void ResetInstance();

  /// Sets the language only; the table is not read again.
  void SetLanguage(Language language) { language_ = language; }
  /// The language whose column is in use.
  Language SystemLanguage() const { return language_; }
  /// Loads the table into the text map; the reader's error ends the load (the map keeps what it had).
  void ReadData();
  /// Loads the table from text instead of the resource (tests, the linter).
  void ReadDataFrom(const std::string& text);
  /// Key to text of the language in use.
  const std::map<std::string, std::string>& TextData() const { return textData_; }

 private:
  // Loads and logs instead of throwing: a broken table must not end the frame it was first used in.
  void ReadDataLogged();

  Language language_ = Language::ChineseSimplified;
  std::map<std::string, std::string> textData_;
  static std::unique_ptr<LTLocalization> mInstance;
};

}  // namespace lk::game
