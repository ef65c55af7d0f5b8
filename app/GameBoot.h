// Prepares a runtime to run the game: every game component type known to the prefab loader, the
// three scenes in build order, and the first scene asked for (it loads at the end of frame 1).
#pragma once

namespace sf {
class Runtime;
}

namespace squadfire {

/// Scene 0 carries the component that loads scene 1, the play scene.
inline constexpr const char* kBootScene = "Scenes/Boot";
inline constexpr const char* kPlayScene = "Scenes/Play";
/// Scene 2 asks for advertising consent; only the ad controller's LoadConsentScene opens it.
inline constexpr const char* kConsentScene = "Scenes/Consent";
/// The layer of squad bodies (the leader and every soldier that has joined).
inline constexpr int kSquadLayer = 9;

void PrepareGame(sf::Runtime& runtime);

}  // namespace squadfire
