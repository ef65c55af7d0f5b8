// Registration of the soldiers, recruits, captive groups and the enemy and bullet placeholders.
#pragma once

namespace squadfire {

/// Makes Ally, Recruitment, SpawnEnemy, Enemy and Bullet known to the prefab loader; idempotent.
void RegisterRecruitComponents();

}  // namespace squadfire
