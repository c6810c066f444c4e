/*
 * Sends each message through Write, which stores it in memory, prints it to stderr if the
 * channel's threshold allows, and then hands it to the listener. Records keep the raw text, while
 * stderr gets the escaped form. The state is one unlocked static shared by all callers, so calls
 * from several threads need outside ordering.
 */
#include "engine/platform/log.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace lk::log {
namespace {

struct State {
  std::vector<Record> records;
  // Value-initialised to zero, which is Level::Info, so each channel prints everything until its
  // threshold is raised.
  std::array<Level, static_cast<size_t>(Channel::Count)> stderrLevel{};
  bool stderrEnabled = true;
  bool dataErrorsFatal = false;
  Listener listener;
};

State& S() {
  static State s;
  return s;
}

// A long headless session must not grow the sink without bound.
constexpr size_t kMaxRecords = 20000;

}  // namespace

const char* ChannelName(Channel c) {
  switch (c) {
    case Channel::General:
      return "general";
    case Channel::Flow:
      return "flow";
    case Channel::Ui:
      return "ui";
    case Channel::Physics:
      return "physics";
    case Channel::Res:
      return "res";
    case Channel::Audio:
      return "audio";
    case Channel::Game:
      return "game";
    default:
      return "?";
  }
}

const char* LevelName(Level l) {
  switch (l) {
    case Level::Info:
      return "info";
    case Level::Warning:
      return "warning";
    case Level::Error:
      return "error";
  }
  return "?";
}

std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Plain char may be signed; without the cast, UTF-8 bytes would be negative and count as
    // control characters.
    const auto byte = static_cast<unsigned char>(ch);
    if (byte == '\n') {
      out += "\\n";
    } else if ((byte < 0x20 && byte != '\t') || byte == 0x7f) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      // High four bits first, then the low four: byte 0x1b becomes \x1b.
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

void Write(Channel channel, Level level, std::string_view message) {
  State& s = S();
  // At 20000 records the oldest 10000 go in one move, so the cost of shifting is not paid on every
  // message. Counts and references taken earlier no longer hold after this.
  if (s.records.size() >= kMaxRecords)
    s.records.erase(s.records.begin(), s.records.begin() + kMaxRecords / 2);
  // An out-of-range channel, Count included, is logged as General, which keeps the threshold index
  // below valid.
  if (static_cast<size_t>(channel) >= s.stderrLevel.size()) channel = Channel::General;
  s.records.push_back(Record{channel, level, std::string(message)});
  if (s.stderrEnabled && level >= s.stderrLevel[static_cast<size_t>(channel)]) {
    const std::string shown = Escaped(message);
    std::fprintf(stderr, "[%s] %s: %.*s\n", ChannelName(channel), LevelName(level),
                 static_cast<int>(shown.size()), shown.data());
  }
  // A copy: a listener that logs in turn would move the records under a reference.
  if (s.listener) {
    Record copy = s.records.back();
    s.listener(copy);
  }
}

void DataError(std::string_view message, Channel c) {
  Write(c, Level::Error, message);
  // Tested after Write, so the record and the listener have the message before the process aborts.
  if (S().dataErrorsFatal) {
    const std::string shown = Escaped(message);
    std::fprintf(stderr, "fatal bad data: %.*s\n", static_cast<int>(shown.size()), shown.data());
    std::abort();
  }
}

void SetDataErrorsFatal(bool fatal) {
  S().dataErrorsFatal = fatal;
}
void SetStderrLevel(Channel channel, Level level) {
  if (static_cast<size_t>(channel) < S().stderrLevel.size())
    S().stderrLevel[static_cast<size_t>(channel)] = level;
}
void SetStderrEnabled(bool enabled) {
  S().stderrEnabled = enabled;
}
const std::vector<Record>& Records() {
  return S().records;
}
void ClearRecords() {
  S().records.clear();
}

bool Contains(std::string_view text) {
  return Count(text) > 0;
}

int Count(std::string_view text) {
  int n = 0;
  // Matching is case-sensitive, and an empty text matches every record.
  for (const auto& r : S().records)
    if (r.message.find(text) != std::string::npos) ++n;
  return n;
}

void SetListener(Listener listener) {
  S().listener = std::move(listener);
}

}  // namespace lk::log
