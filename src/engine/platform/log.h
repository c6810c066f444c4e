#pragma once
// Engine log: channels with levels, to stderr and to an in-memory sink that tests read.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lk::log {

enum class Level { Info = 0, Warning = 1, Error = 2 };
enum class Channel { General, Flow, Ui, Physics, Res, Audio, Game, Count };

struct Record {
  Channel channel;
  Level level;
  std::string message;
};

/// Writes one message; it reaches stderr (when its level passes the channel's threshold) and the sink.
void Write(Channel channel, Level level, std::string_view message);

inline void Info(std::string_view m, Channel c = Channel::Game) {
  Write(c, Level::Info, m);
}
inline void Warning(std::string_view m, Channel c = Channel::Game) {
  Write(c, Level::Warning, m);
}
inline void Error(std::string_view m, Channel c = Channel::Game) {
  Write(c, Level::Error, m);
}

/// Bad data (a broken level file, a save, a missing sprite): logged as an error, fatal when the switch is on.
void DataError(std::string_view message, Channel c = Channel::Res);
/// Makes DataError abort the process (tests that must not see bad data turn it on).
void SetDataErrorsFatal(bool fatal);

/// Lowest level a channel prints to stderr (the sink always records everything).
void SetStderrLevel(Channel channel, Level level);
/// Turns stderr output off or on for every channel (tests keep it quiet).
void SetStderrEnabled(bool enabled);

/// Every message since the last ClearRecords, in order.
const std::vector<Record>& Records();
/// Empties the in-memory sink.
void ClearRecords();
/// True when some recorded message contains the text.
bool Contains(std::string_view text);
/// Number of recorded messages that contain the text.
int Count(std::string_view text);

/// Extra listener for every message (the play-script runner watches for log lines).
using Listener = std::function<void(const Record&)>;
/// Installs the listener (an empty one removes it).
void SetListener(Listener listener);

/// The text with control characters and DEL written as \xNN (newline as \n), so a name or path from data
/// cannot move the terminal's cursor or start an escape sequence; other bytes, UTF-8 included, are kept.
std::string Escaped(std::string_view text);

/// Lower-case name of a channel ("flow", "ui", ...).
const char* ChannelName(Channel channel);
/// Lower-case name of a level ("info", "warning", "error").
const char* LevelName(Level level);

}  // namespace lk::log
