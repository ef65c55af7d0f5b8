#include "app/Autoplay.h"

#include <cstdio>

#include "app/CommandLine.h"
#include "engine/core/Runtime.h"

namespace squadfire {

int RunAutoplay(sf::Runtime& runtime, const CommandLine& commandLine) {
  std::fprintf(stderr, "squadfire: autoplay is not built yet\n");
  runtime.RunFrames(commandLine.frames);
  return 1;
}

}  // namespace squadfire
