// Registration of the components of game/gameplay/ (the road, the squad, the enemies, the base and the reward) with the
// prefab loader.
#pragma once

namespace squadfire {

/// Makes Player, PlayerControl, Ally, Recruitment, Road, Multiplier, Gate, RaycastAlignerNoOverlap, SpawnCircle,
/// SpawnEnemy, Enemy, EnemyGroup, Bullet, Base, Finish, TreasureChest, Coin, CameraMovement, ResourceManager known to
/// the prefab loader by their class names.
void RegisterGameplayComponents();

}  // namespace squadfire
