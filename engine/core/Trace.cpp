/*
 * Builds one JSON line per event, appends it to the file if one is open and keeps it in a bounded
 * window in memory. After the first file failure the file gets no more lines, while memory and the
 * count of written lines go on.
 */
#include "engine/core/Trace.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace sf {

namespace {
double Millis(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }
}  // namespace

Trace::~Trace() { Close(); }

bool Trace::Open(const std::string& path) {
  Close();
  path_ = path;
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    Log::Error("trace: cannot open " + path + " for writing");
    failed_ = true;
    return false;
  }
  return true;
}

bool Trace::Close() {
  if (file_ && std::fclose(file_) != 0 && !failed_) WriteFailed();
  file_ = nullptr;
  return !failed_;
}

void Trace::WriteFailed() {
  if (!failed_) Log::Error("trace: cannot write to " + path_ + " (disk full?); the trace file is incomplete");
  failed_ = true;
}

void Trace::KeepLines(std::size_t count) {
  keep_ = count;
  while (lines_.size() > keep_) lines_.pop_front();
}

void Trace::Write(std::string_view event, nlohmann::json fields) {
  nlohmann::json line = {{"frame", clock_.frame()},
                         {"time", Millis(clock_.time())},
                         {"real", Millis(clock_.realTime())},
                         {"event", event}};
  if (fields.is_object()) {
    // A field named like one of the four header keys replaces its value.
    for (auto& [k, v] : fields.items()) line[k] = v;
  }
  if (file_ && !failed_) {
    const std::string text = line.dump() + "\n";
    // Flushing each line makes a full disk show up at the line that hit it.
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) WriteFailed();
  }
  ++written_;
  // With a limit of 0 the deque is empty, and pop_front below would be undefined.
  if (keep_ == 0) return;
  if (lines_.size() == keep_) lines_.pop_front();
  lines_.push_back(std::move(line));
}

std::vector<nlohmann::json> Trace::Events(std::string_view event) const {
  std::vector<nlohmann::json> out;
  for (auto& l : lines_) {
    if (l["event"] == event) out.push_back(l);
  }
  return out;
}

}  // namespace sf
