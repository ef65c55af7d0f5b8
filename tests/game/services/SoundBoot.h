// The sound manager's preload run the way the boot sequence runs it: inside a routine of its own,
// frame by frame, for tests that need the clips loaded without booting the whole game.
#pragma once

#include "engine/core/Runtime.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "game/services/AudioManager.h"
#include "tests/support/RunUntil.h"

namespace squadfire::test {

/// Runs AudioManager's preload in its routine and notes when it ends.
struct SoundBoot : sf::Component {
  bool done = false;
  sf::Routine Run() {
    co_await AudioManager::Instance()->Preload();
    done = true;
  }
};

/// Runs the sound manager's preload on `runtime` until it ends, at most `maxFrames` frames;
/// whether it ended.
inline bool PreloadSounds(sf::Runtime& runtime, int maxFrames = 600) {
  auto* boot = runtime.scene().CreateObject("boot").Attach<SoundBoot>();
  boot->StartRoutine(boot->Run());
  return sf::test::RunUntil(
      runtime, [boot] { return boot->done; }, maxFrames);
}

}  // namespace squadfire::test
