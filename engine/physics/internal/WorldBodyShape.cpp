// What a body is made of in Bullet: its shape (one collider as is, or a compound of several),
// its mass and inertia, its kind (dynamic or kinematic), its gravity and its frozen axes.
#include <cmath>

#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/Convert.h"
#include "engine/physics/internal/WorldImpl.h"

namespace sf::detail {

namespace {

bool IsIdentity(const ColliderRecord& r) {
  return glm::dot(r.relPosition, r.relPosition) < 1e-10f && std::abs(r.relRotation.w) > 1 - 1e-6f;
}

Vec3 MaskAxes(const Vec3& v, Freeze freeze, Freeze x, Freeze y, Freeze z) {
  return {Has(freeze, x) ? 0 : v.x, Has(freeze, y) ? 0 : v.y, Has(freeze, z) ? 0 : v.z};
}

}  // namespace

void WorldImpl::ReshapeBody(BodyRecord& b) {
  btCollisionShape* shape = nullptr;
  const bool compound = b.solids.size() > 1 || (b.solids.size() == 1 && !IsIdentity(*b.solids[0]));
  if (compound && !b.compound) b.compound = std::make_unique<btCompoundShape>();
  if (b.compound) {
    // Rebuilt in place: the compound's revision changes, which tells Bullet's pair algorithms.
    // Emptied when unused, so it never points at a shape that has gone.
    while (b.compound->getNumChildShapes() > 0)
      b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
  }
  if (compound) {
    for (ColliderRecord* s : b.solids) b.compound->addChildShape(ToBt(s->relPosition, s->relRotation), s->shape.get());
    b.compound->recalculateLocalAabb();  // adding only grows the box; children may have shrunk
    shape = b.compound.get();
  } else if (b.solids.empty()) {
    shape = &b.empty;
  } else {
    shape = b.solids[0]->shape.get();
  }
  std::uint32_t layers = 0;
  for (ColliderRecord* s : b.solids) layers |= s->layers;
  const bool solid = !b.solids.empty();
  // A new kind of shape needs new pair algorithms, and new layers a new look by the pair filter.
  const bool readd = shape->getShapeType() != b.shapeType || layers != b.layers || solid != b.solid;
  const bool inWorld = b.rb->getBroadphaseHandle() != nullptr;
  if (readd && inWorld) RemoveFromWorld(b);
  b.rb->setCollisionShape(shape);
  b.shapeType = shape->getShapeType();
  b.single = b.solids.size() == 1 ? b.solids[0] : nullptr;
  b.layers = layers;
  b.solid = solid;
  ApplyMass(b);
  if (readd && inWorld) {
    AddToWorld(b);
  } else if (inWorld) {
    UpdateBox(b);
    queries_.Place(b, QueryLayersOf(b));
  }
}

void WorldImpl::ApplyMass(BodyRecord& b) {
  const RigidBody& c = *b.component;
  btRigidBody& rb = *b.rb;
  if (c.kinematic_) {
    rb.setMassProps(0, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    if (b.solid) {
      rb.getCollisionShape()->calculateLocalInertia(c.mass_, inertia);
    } else {
      const float ball = 0.4f * c.mass_ * 0.25f;  // a body with no volume turns like a 1 m ball
      inertia = btVector3(ball, ball, ball);
    }
    rb.setMassProps(c.mass_, inertia);
  }
  // setMassProps(0) marks the body static; a kinematic body is not (Bullet must read its moves).
  int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (c.kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (!b.solid) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  rb.setCollisionFlags(flags);
  b.dynamic = !c.kinematic_;
  if (c.kinematic_) {
    rb.forceActivationState(DISABLE_DEACTIVATION);
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
    rb.activate(true);
  }
  rb.updateInertiaTensor();
  ApplyGravity(b);
  ApplyFreeze(b);
}

void WorldImpl::ApplyGravity(BodyRecord& b) {
  const RigidBody& c = *b.component;
  b.rb->setGravity(c.usesGravity_ && !c.kinematic_ ? ToBt(gravity_) : btVector3(0, 0, 0));
}

void WorldImpl::ApplyFreeze(BodyRecord& b) {
  const Freeze f = b.component->freeze_;
  btRigidBody& rb = *b.rb;
  rb.setLinearFactor(btVector3(Has(f, Freeze::PositionX) ? 0 : 1, Has(f, Freeze::PositionY) ? 0 : 1,
                               Has(f, Freeze::PositionZ) ? 0 : 1));
  rb.setAngularFactor(btVector3(Has(f, Freeze::RotationX) ? 0 : 1, Has(f, Freeze::RotationY) ? 0 : 1,
                                Has(f, Freeze::RotationZ) ? 0 : 1));
  rb.setLinearVelocity(
      ToBt(MaskAxes(ToVec3(rb.getLinearVelocity()), f, Freeze::PositionX, Freeze::PositionY, Freeze::PositionZ)));
  rb.setAngularVelocity(
      ToBt(MaskAxes(ToVec3(rb.getAngularVelocity()), f, Freeze::RotationX, Freeze::RotationY, Freeze::RotationZ)));
}

}  // namespace sf::detail
