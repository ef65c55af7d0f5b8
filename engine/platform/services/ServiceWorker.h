// The services' worker thread: completions of ad loads and shows and remote-configuration
// fetches are worked out here, off the main thread, and each hands its result to the main thread
// through the runtime's MainThreadQueue, as a platform's own callbacks would arrive.
//
// Runs stay deterministic because the main thread decides what is due (in Services::Tick) and
// RunBatch waits until the worker has handed every result over: the results then run in the same
// frame's hand-over phase, in the order of the batch, however the threads were scheduled.
//
// RunBatch: main thread only. Jobs run on the worker thread and must not touch main-thread state;
// what they return runs on the main thread. The web build, whose page has no threads, runs each
// batch inline instead (engine/platform/web/InlineServiceWorker.cpp), with the same results.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sf {

class MainThreadQueue;

class ServiceWorker {
 public:
  /// Work for the worker thread; returns what to run on the main thread afterwards (may be empty).
  using Job = std::function<std::function<void()>()>;

  /// Results go to `queue`. The thread starts with the first batch.
  explicit ServiceWorker(MainThreadQueue& queue) : queue_(queue) {}
  /// Stops the thread; nothing is left running.
  ~ServiceWorker();
  ServiceWorker(const ServiceWorker&) = delete;
  ServiceWorker& operator=(const ServiceWorker&) = delete;

  /// Runs `jobs` in order on the worker thread, posting each result, and returns once all are
  /// posted. A job that throws is an error line and posts nothing.
  void RunBatch(std::vector<Job> jobs);

  /// Jobs run so far (for tests).
  std::size_t jobsRun() const { return jobsRun_; }
#ifndef __EMSCRIPTEN__
  /// The worker thread's id (default-constructed before the first batch).
  std::thread::id threadId() const { return thread_.get_id(); }
#endif

 private:
  /// Runs one job and posts its result; a throw is an error line and posts nothing.
  void RunJob(Job& job);

  MainThreadQueue& queue_;
  std::size_t jobsRun_ = 0;
#ifndef __EMSCRIPTEN__
  void Loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<Job> batch_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
#endif
};

}  // namespace sf
