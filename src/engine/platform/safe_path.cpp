/*
 * Rebuilds a path from its accepted parts instead of editing it, stopping at the first reason to
 * refuse. It works on text alone and never looks at the disk. Callers must pass a non-null why, as
 * each refusal writes to it.
 */
#include "engine/platform/safe_path.h"

namespace lk {

std::optional<std::string> CleanRelativePath(std::string_view path, std::string* why,
                                             const RelativePathRules& rules) {
  auto refuse = [&](const char* reason) -> std::optional<std::string> {
    *why = reason;
    return std::nullopt;
  };
  if (path.empty()) return refuse("empty");
  if ((path[0] == '/' && !rules.leadingSlashIsRelative) || path[0] == '~') return refuse("absolute");
  for (unsigned char ch : path) {
    if (ch < 0x20 || ch == 0x7f) return refuse("control character");
    if ((ch == '\\' && !rules.backslashSeparates) || ch == ':') return refuse("backslash or drive separator");
  }
  const std::string_view separators = rules.backslashSeparates ? "/\\" : "/";
  std::string clean;
  size_t start = 0;
  // "a/" ends with start equal to the size, which yields one last empty part that is dropped.
  while (start <= path.size()) {
    size_t end = path.find_first_of(separators, start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") return refuse("climbs out of its folder");
    if (!clean.empty()) clean += '/';
    clean += part;
  }
  // Catches paths such as "./" that had text but no usable part.
  if (clean.empty()) return refuse("empty");
  return clean;
}

std::optional<std::string> CleanPlainName(std::string_view name, std::string* why) {
  std::optional<std::string> clean = CleanRelativePath(name, why);
  if (!clean) return std::nullopt;
  // "./a" cleans to "a" and so differs; "a/b" is unchanged but has a separator.
  if (*clean != name || clean->find('/') != std::string::npos) {
    *why = "not a plain name";
    return std::nullopt;
  }
  return clean;
}

}  // namespace lk
