// One service job as either worker runs it (the threaded one, and the web build's inline one):
// its result posted to the main-thread queue, a throw caught and logged so that neither the
// worker thread nor the page goes down with it.
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/services/ServiceWorker.h"

namespace sf {

void ServiceWorker::RunJob(Job& job) {
  try {
    if (std::function<void()> result = job()) queue_.Post(std::move(result));
  } catch (const std::exception& e) {
    Log::Error(std::string("services: a worker job failed: ") + e.what());
  } catch (...) {
    Log::Error("services: a worker job failed");
  }
}

}  // namespace sf
