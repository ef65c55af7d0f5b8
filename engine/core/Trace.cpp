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
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    Log::Error("trace: cannot open " + path + " for writing");
    return false;
  }
  return true;
}

void Trace::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void Trace::Write(std::string_view event, nlohmann::json fields) {
  nlohmann::json line = {{"frame", clock_.frame()},
                         {"time", Millis(clock_.time())},
                         {"real", Millis(clock_.realTime())},
                         {"event", event}};
  if (fields.is_object()) {
    for (auto& [k, v] : fields.items()) line[k] = v;
  }
  if (file_) {
    const std::string text = line.dump() + "\n";
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_);
  }
  if (keep_) lines_.push_back(std::move(line));
}

std::vector<nlohmann::json> Trace::Events(std::string_view event) const {
  std::vector<nlohmann::json> out;
  for (auto& l : lines_) {
    if (l["event"] == event) out.push_back(l);
  }
  return out;
}

}  // namespace sf
