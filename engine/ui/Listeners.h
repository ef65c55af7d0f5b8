// Listeners: the callbacks a widget calls when it is clicked or its value changes. Adding or
// removing listeners from inside a listener is allowed: a call runs the listeners there were when it
// began. Main thread only.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace sf {

template <class... Args>
class Listeners {
 public:
  using Callback = std::function<void(Args...)>;

  /// Adds a listener; the id it returns removes it again. An empty callback is not added (id 0).
  int Add(Callback callback) {
    if (!callback) return 0;
    entries_.push_back({++lastId_, std::move(callback)});
    return lastId_;
  }
  /// Removes the listener with this id (no effect for an unknown id).
  void Remove(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  /// Removes every listener.
  void Clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  /// Calls every listener in the order they were added.
  void Invoke(Args... args) const {
    if (entries_.empty()) return;
    const std::vector<Entry> snapshot = entries_;  // a listener may change the list
    for (const Entry& e : snapshot) e.callback(args...);
  }

 private:
  struct Entry {
    int id;
    Callback callback;
  };
  std::vector<Entry> entries_;
  int lastId_ = 0;
};

}  // namespace sf
