// The engine's log: one line per message with a level. Lines go to stderr and to any sinks that
// tests or the trace attach. Safe to call from any thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sf {

enum class LogLevel { Info, Warning, Error };

namespace Log {

using Sink = std::function<void(LogLevel, std::string_view)>;

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);

/// Adds a sink and returns its id (for RemoveSink). Sinks run under the log's lock: keep them short.
int AddSink(Sink sink);
void RemoveSink(int id);
/// Whether lines also go to stderr (on by default; tests may quiet it).
void SetEcho(bool echo);

const char* LevelName(LogLevel level);

}  // namespace Log
}  // namespace sf
