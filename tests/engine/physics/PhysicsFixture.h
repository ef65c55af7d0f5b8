// A runtime in a temporary folder with helpers to build bodies and colliders, and a component
// that records the physics events its object receives. Shared by the physics tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf::test {

/// Records every TriggerEntered / ContactBegan its object gets; with a journal, also as lines
/// ("a trigger b") that outlive the recorder.
class EventRecorder : public Component {
 public:
  void TriggerEntered(Collider& other) override {
    triggers.push_back(Ref<Collider>(&other));
    if (journal) journal->push_back(object().name() + " trigger " + other.object().name());
  }
  void ContactBegan(const Contact& contact) override {
    contacts.push_back(contact);
    contactOthers.push_back(Ref<Collider>(contact.other));
    if (journal) journal->push_back(object().name() + " contact " + contact.other->object().name());
  }
  std::vector<Ref<Collider>> triggers;
  std::vector<Contact> contacts;
  std::vector<Ref<Collider>> contactOthers;
  std::vector<std::string>* journal = nullptr;
};

class PhysicsTest : public ::testing::Test {
 protected:
  Scene& scene() { return runtime.scene(); }
  PhysicsWorld& physics() { return runtime.physics(); }

  SceneObject& Make(const std::string& name, const Vec3& position, Transform* parent = nullptr) {
    SceneObject& o = scene().CreateObject(name, parent);
    o.transform().SetPosition(position);
    return o;
  }
  /// A 40 × 1 × 40 box whose top is at y = `top`.
  SceneObject& Ground(float top = 0) {
    SceneObject& o = Make("ground", {0, top - 0.5f, 0});
    o.Attach<BoxCollider>()->SetSize({40, 1, 40});
    return o;
  }
  /// A dynamic ball of `radius`.
  SceneObject& Ball(const std::string& name, const Vec3& position, float radius = 0.5f) {
    SceneObject& o = Make(name, position);
    o.Attach<SphereCollider>()->SetRadius(radius);
    o.Attach<RigidBody>();
    return o;
  }
  /// A kinematic ball: moved by its transform, it sets off triggers (a body is on its side).
  SceneObject& Runner(const std::string& name, const Vec3& position, float radius = 0.5f) {
    SceneObject& o = Make(name, position);
    o.Attach<SphereCollider>()->SetRadius(radius);
    o.Attach<RigidBody>()->SetKinematic(true);
    return o;
  }
  /// A collider-only box, solid or trigger.
  SceneObject& Box(const std::string& name, const Vec3& position, const Vec3& size, bool trigger = false,
                   Transform* parent = nullptr) {
    SceneObject& o = Make(name, position, parent);
    auto* box = o.Attach<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return o;
  }
  /// Runs frames until `steps` more physics steps have run.
  void RunSteps(int steps) {
    const auto target = runtime.clock().physicsSteps() + static_cast<std::uint64_t>(steps);
    while (runtime.clock().physicsSteps() < target) runtime.RunFrame();
  }
  /// Names of the colliders' objects, for readable expectations.
  static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (Collider* c : colliders) out.push_back(c->object().name());
    std::sort(out.begin(), out.end());
    return out;
  }

  TempFolder folder{"physics"};
  Runtime runtime{TempRuntimeOptions(folder)};
};

}  // namespace sf::test
