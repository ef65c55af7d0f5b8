/*
 * Ties the designer lists to the field names assets use, and keeps two bits of run-time state: a
 * count of background changes and a working copy of the names.
 */
#include "game/gameplay/ResourceManager.h"

#include "engine/assets/Fields.h"

namespace squadfire {

void ResourceManager::Describe(sf::ComponentType& t) {
  sf::AddField(t, "color", &ResourceManager::color);
  sf::AddField(t, "names", &ResourceManager::names);
  sf::AddField(t, "CharacterMesh", &ResourceManager::CharacterMesh);
  sf::AddField(t, "EnemyMesh", &ResourceManager::EnemyMesh);
  sf::AddField(t, "HostageMesh", &ResourceManager::HostageMesh);
  sf::AddField(t, "CharacterMeshRender", &ResourceManager::CharacterMeshRender);
  sf::AddField(t, "EnemyMeshRender", &ResourceManager::EnemyMeshRender);
  sf::AddField(t, "HostageMeshRender", &ResourceManager::HostageMeshRender);
  sf::AddField(t, "hostageMaterial", &ResourceManager::hostageMaterial);
  sf::AddField(t, "clothMaterial", &ResourceManager::clothMaterial);
  sf::AddField(t, "hatMaterial", &ResourceManager::hatMaterial);
}

void ResourceManager::ChangeBackground(sf::Camera* /*camera*/) { ++counter; }

// Replaces the whole working list, so a later edit to names stays out of usedName until the next
// call; before the first call usedName is empty.
void ResourceManager::ReloadName() { usedName = names; }

}  // namespace squadfire
