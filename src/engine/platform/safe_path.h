#pragma once
// The one check of paths and names that come from data (resource paths, scene names, names in the data
// folder): relative, no "..", no control characters; the cleaned path, or the reason it is refused.
#include <optional>
#include <string>
#include <string_view>

namespace lk {

/// How a relative path is read where a caller is more lenient than the default.
struct RelativePathRules {
  bool leadingSlashIsRelative = false;  // "/a" reads as "a" instead of being refused as absolute
  bool backslashSeparates = false;      // "a\b" reads as "a/b" instead of being refused
};

/// The path with empty and "." parts dropped and '/' between parts; none, with *why set, when it is
/// empty, absolute, climbs with "..", or holds a control character, a backslash or a drive separator.
std::optional<std::string> CleanRelativePath(std::string_view path, std::string* why,
                                             const RelativePathRules& rules = {});

/// The name when it is one clean part of a path (no separator, not "." or ".."); none, with *why set.
std::optional<std::string> CleanPlainName(std::string_view name, std::string* why);

}  // namespace lk
