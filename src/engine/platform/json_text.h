#pragma once
// The one way data and save files are parsed as JSON: invalid text and text nested deeper than any file
// of ours (whose readers, copies and dumps recurse per level) both come back discarded.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace lk {

/// Deepest nesting of arrays and objects accepted; our deepest level template uses about 30.
inline constexpr int kMaxJsonDepth = 200;

/// Parses the text; a discarded value when it is not JSON or nests deeper than kMaxJsonDepth (*tooDeep
/// then true). The parse itself does not recurse, so any depth is safe to read this far.
nlohmann::json ParseJsonText(std::string_view text, bool* tooDeep = nullptr);

/// "not valid JSON", or "nested deeper than 200 levels" when that was why the text was refused.
std::string JsonRefusal(bool tooDeep);

}  // namespace lk
