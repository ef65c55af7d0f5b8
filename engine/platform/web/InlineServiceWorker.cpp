// The services' worker on the web build, where a browser page has no threads without
// cross-origin isolation: each batch runs inline, on the main thread, in the order given, and
// posts its results to the main-thread queue as the threaded worker does. What the game sees is
// the same: results run in the frame's hand-over phase, in the order of the batch.
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/services/ServiceWorker.h"

namespace sf {

ServiceWorker::~ServiceWorker() = default;

void ServiceWorker::RunBatch(std::vector<Job> jobs) {
  for (Job& job : jobs) {
    try {
      if (std::function<void()> result = job()) queue_.Post(std::move(result));
    } catch (const std::exception& e) {
      Log::Error(std::string("services: a worker job failed: ") + e.what());
    } catch (...) {
      Log::Error("services: a worker job failed");
    }
  }
  jobsRun_ += jobs.size();
}

}  // namespace sf
