/*
 * Sends each message to stderr and then to the attached sinks, on the calling thread. One mutex in
 * a shared state guards the sinks, the id counter and the echo switch, so messages from different
 * threads do not interleave.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace sf::Log {
namespace {
struct State {
  std::mutex mutex;
  std::map<int, Sink> sinks;
  int next = 1;
  bool echo = true;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Write(LogLevel level, std::string_view message) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.echo) {
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
  }
  // Sinks run in id order with the mutex held; it is not recursive, so a sink must not log or add
  // or remove sinks.
  for (auto& [id, sink] : s.sinks) sink(level, message);
}

void Info(std::string_view message) { Write(LogLevel::Info, message); }
void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Error(std::string_view message) { Write(LogLevel::Error, message); }

int AddSink(Sink sink) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  const int id = s.next++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void RemoveSink(int id) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(id);
}

void SetEcho(bool echo) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

}  // namespace sf::Log
