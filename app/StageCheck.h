// StageCheck: the level designer's checker. It loads a stage file, spawns it as the game would
// (without playing it) and looks at what stands on its road: a stage needs a road as its first
// child, one finish line whose trigger spans the road and one base beyond it; every gate needs two
// panels; items may not overlap, reach off the road or beyond its end; captive groups must stand
// where the squad can still steer into them (ahead of its start, short of the finish line) and
// enemy groups where it meets them (ahead of its start, short of the base). Each fault names the
// stage file, the line of the item and the item. Main thread; it spawns into the runtime's scene
// and removes what it made before returning.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace sf {
class Runtime;
}

namespace squadfire {

/// One thing wrong with a stage.
struct StageFault {
  /// The stage file, from the asset root ("Prefabs/Stages/Stage7.prefab").
  std::string file;
  /// Line of the item in the file (0: the stage as a whole, or not found).
  int line = 0;
  /// The item: its name and, for a nested prefab, the prefab ("SecondGate (Prefabs/Gates/Gate_Add5_Add10)");
  /// empty for the stage as a whole.
  std::string item;
  std::string message;
};

/// "Prefabs/Stages/Stage7.prefab:12: SecondGate (Prefabs/Gates/Gate_Add5_Add10): has 1 panel; a gate needs two"
std::string FormatFault(const StageFault& fault);

/// The stages the game ships: Stage1 to Stage50 and TestStage.
std::vector<std::string> ShippedStages();

/// Checks the stage "Prefabs/Stages/<name>" of the runtime's assets.
std::vector<StageFault> CheckStage(sf::Runtime& runtime, const std::string& name);

/// Checks `names`, prints each fault and a closing line to `out`; returns 0 when there is none,
/// else 1.
int CheckStages(sf::Runtime& runtime, const std::vector<std::string>& names, std::FILE* out);

}  // namespace squadfire
