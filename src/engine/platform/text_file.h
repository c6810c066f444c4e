#pragma once
// Reading whole files: the bytes as they are, or text with a leading UTF-8 byte-order mark dropped.
// Every reader of text files (resources, scenes, play scripts, saves, the level linter) goes through here.
#include <optional>
#include <string>
#include <string_view>

namespace lk {

/// The UTF-8 byte-order mark some of our data files and saves begin with.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

/// The text without one leading UTF-8 byte-order mark (a second one belongs to the content).
std::string StripUtf8Bom(std::string text);

/// Reads a whole regular file as bytes; none when it is missing, not a regular file or cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path);

/// Reads a whole regular file as text, dropping a leading UTF-8 byte-order mark; none when it cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path);

}  // namespace lk
