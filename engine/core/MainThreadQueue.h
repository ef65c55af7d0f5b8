// Actions handed to the main thread by other threads (ad and analytics completions). Post() may
// be called from any thread; RunPending() runs on the main thread, once per frame.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace sf {

class MainThreadQueue {
 public:
  void Post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(action));
  }
  /// Runs what was posted before the call; actions posted meanwhile wait for the next call.
  void RunPending() {
    std::vector<std::function<void()>> now;
    {
      std::lock_guard lock(mutex_);
      now.swap(pending_);
    }
    for (auto& a : now) a();
  }
  std::size_t PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace sf
