#include "app/WindowedGame.h"

#include <cstdio>

#include "app/CommandLine.h"
#include "engine/core/Runtime.h"

namespace squadfire {

std::optional<int> RunInWindow(sf::Runtime&, const CommandLine&) { return std::nullopt; }

int RunScreenshot(sf::Runtime&, const CommandLine&, const Scenario*) {
  std::fprintf(stderr, "squadfire: screenshots are not built yet\n");
  return 1;
}

}  // namespace squadfire
