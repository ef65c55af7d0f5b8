#include "engine/platform/services/ServiceWorker.h"

namespace sf {

ServiceWorker::~ServiceWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void ServiceWorker::RunBatch(std::vector<Job> jobs) {
  if (jobs.empty()) return;
  // Started late so that runtimes which never use a service (most tests) have no extra thread.
  if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
  std::unique_lock lock(mutex_);
  batch_ = std::move(jobs);
  busy_ = true;
  wake_.notify_one();
  done_.wait(lock, [this] { return !busy_; });
  // The jobs may hold the game's callbacks and references; they die here, on the main thread.
  batch_.clear();
}

void ServiceWorker::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return busy_ || stop_; });
    if (stop_) return;
    // RunBatch waits without touching batch_ until busy_ drops, so it is ours meanwhile.
    lock.unlock();
    // RunJob catches what a job throws: the main thread is waiting for this batch.
    for (Job& job : batch_) RunJob(job);
    lock.lock();
    jobsRun_ += batch_.size();
    busy_ = false;
    done_.notify_one();
  }
}

}  // namespace sf
