#include "engine/core/Runtime.h"
int main() {
  sf::Runtime runtime;
  runtime.RunFrames(10);
  return 0;
}
