// ResourceManager: a holder of designer-filled lists (colours, names, meshes, renderers and
// materials of characters, enemies and hostages). Nothing in the game reads them today; the
// lists are kept so the play scene's asset can go on naming them. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/SingletonBehaviour.h"

namespace sf {
class Camera;
}

namespace squadfire {

class ResourceManager : public SingletonBehaviour<ResourceManager> {
 public:
  /// Colours.
  std::vector<sf::Color> color;
  /// Names.
  std::vector<std::string> names;
  /// Mesh asset paths of the characters, the enemies and the hostages.
  std::vector<std::string> CharacterMesh;
  std::vector<std::string> EnemyMesh;
  std::vector<std::string> HostageMesh;
  /// Renderers of the characters, the enemies and the hostages.
  std::vector<sf::Ref<sf::MeshRenderer>> CharacterMeshRender;
  std::vector<sf::Ref<sf::MeshRenderer>> EnemyMeshRender;
  std::vector<sf::Ref<sf::MeshRenderer>> HostageMeshRender;
  /// Materials of the hostages, the clothes and the hats.
  std::vector<std::shared_ptr<const sf::Material>> hostageMaterial;
  std::vector<std::shared_ptr<const sf::Material>> clothMaterial;
  std::vector<std::shared_ptr<const sf::Material>> hatMaterial;

  /// Counts one background change; the camera is left as it is.
  void ChangeBackground(sf::Camera* camera);
  /// The names not yet used start over as a copy of `names`.
  void ReloadName();

  /// The names not yet used.
  const std::vector<std::string>& usedNames() const { return usedName; }
  /// Background changes counted so far.
  int backgroundCount() const { return counter; }
  /// The number of background colours.
  int maxColors() const { return maxColor; }

  /// Declares the designer-set lists.
  static void Describe(sf::ComponentType& t);

 private:
  std::vector<std::string> usedName;
  int maxColor = 5;
  int counter = 0;
};

}  // namespace squadfire
