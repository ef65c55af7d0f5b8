/*
 * Asks the runtime for the play scene when the component starts.
 */
#include "game/flow/LoadScene.h"

#include "engine/core/Runtime.h"

namespace squadfire {

void LoadScene::Started() { runtime().LoadScene(kPlayScene); }

}  // namespace squadfire
