// The debug log: warnings only in debug builds, errors always.
#include "game/core/Vesk.h"

#include <gtest/gtest.h>

#include "tests/support/LogRecorder.h"

namespace squadfire {
namespace {

TEST(Vesk, WarningsAreSilentUnlessDebugButErrorsAlwaysPrint) {
  sf::test::LogRecorder log;
  Vesk::LogWarning("quiet");
  Vesk::LogError("loud");
  EXPECT_EQ(log.CountExactly("quiet"), 0);
  EXPECT_EQ(log.CountExactly("loud"), 1);
}

}  // namespace
}  // namespace squadfire
