// The services' worker on the web build, where a browser page has no threads without
// cross-origin isolation: each batch runs inline, on the main thread, in the order given, and
// posts its results to the main-thread queue as the threaded worker does. What the game sees is
// the same: results run in the frame's hand-over phase, in the order of the batch.

#include "engine/platform/services/ServiceWorker.h"

namespace sf {

ServiceWorker::~ServiceWorker() = default;

void ServiceWorker::RunBatch(std::vector<Job> jobs) {
  for (Job& job : jobs) RunJob(job);
  jobsRun_ += jobs.size();
}

}  // namespace sf
