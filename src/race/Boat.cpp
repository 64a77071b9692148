#include "race/Boat.h"

#include <cmath>

#include "platform/engine/core/Game.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/io/Input.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/ui/TextMesh.h"
#include "race/BodyForce.h"

namespace race {

using engine::Vec3;

float Boat::BuoyancyScale(float height) const {
    if (size.y == 0.0f) return 0.0f;
    return volume * engine::Mathf::Clamp01((size.y * 0.5f - height) / size.y);
}

float Boat::LimitBoomYaw(float yaw) {
    if (yaw <= 90.0f) return 90.0f;
    if (yaw >= 270.0f && yaw <= 275.0f) return 270.0f;
    return yaw;
}

Vec3 Boat::LocalThrust(float vertical, float horizontal) const {
    const float a = horizontal * propellerTurningAngle * engine::Mathf::Deg2Rad;
    // cos a along forward (+z), minus sin a along right (+x).
    return vertical * engineForce * Vec3(-std::sin(a), 0.0f, std::cos(a));
}

void Boat::Start() {
    drag = {6.0f, 4.0f, 0.2f};
    size = {3.0f, 3.0f, 10.0f};

    auto& label = game().CreateObject("BoatLabel");
    label.transform().SetPosition({0.0f, 0.1f, 0.5f});
    auto& text = label.AddComponent<engine::TextMesh>();
    text.color = {0.0f, 1.0f, 0.0f, 1.0f};
    text.fontSize = 12;
    text.font = "bold";

    // The body's mass, damping, centre of mass and interpolation are this component's own
    // settings: the engine's bodies carry velocities only.
    body_ = GetComponent<engine::Rigidbody>();
}

void Boat::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().name() == kWaterCollider) ++waterContacts_;
}

void Boat::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().name() == kWaterCollider && waterContacts_ > 0) --waterContacts_;
}

void Boat::TurnBoom(float h) {
    if (!AstaVela) return;
    if (h > 0.0f) h += 0.9f;
    if (h < 0.0f) h -= 0.9f;
    AstaVela->Rotate(engine::Vector3::up, 1.5f * h);
    Vec3 e = AstaVela->localEulerAngles();
    e.y = LimitBoomYaw(e.y);
    AstaVela->SetLocalEulerAngles(e);
}

void Boat::FixedUpdate() {
    // Contact as the last step's triggers left it; the flag lasts this step only.
    waterSurfaceFlag = waterContacts_ > 0;
    if (!waterSurfaceFlag || !body_) return;

    float vertical = 0.0f, horizontal = 0.0f;
    if (queryUserInput_) {
        if (auto* input = game().FindService<engine::Input>()) {
            vertical = input->GetAxis("Vertical");
            horizontal = input->GetAxis("Horizontal");
        }
    }
    TurnBoom(horizontal);

    const float dt = game().clock().fixedDeltaTime();
    const float t = game().clock().time();
    const Vec3 gravity = game().Service<engine::Physics>().gravity;
    const auto& tr = transform();
    const Vec3 centre = tr.TransformPoint({0.0f, cogY, 0.0f});
    const float inertia = mass * (size.x * size.x + size.z * size.z) / 12.0f;

    const Vec3 hull{
        tr.right().y * size.x * -0.5f + 0.025f * std::sin(1.3f * t) + 0.125f * std::sin(0.3f * t),
        0.0f,
        tr.forward().y * size.z * -0.5f + 0.1f * std::sin(1.3f * t) + 0.03f * std::sin(0.3f * t)};
    BodyForce::AtPosition(*body_, -gravity * BuoyancyScale(tr.position().y),
                          tr.TransformPoint(hull), centre, mass, inertia, dt);

    const Vec3 stern = tr.TransformPoint({0.0f, -size.y * 0.5f, -size.z * 0.5f});
    if (stern.y < 0.0f) {
        BodyForce::AtPosition(*body_, tr.TransformDirection(LocalThrust(vertical, horizontal)),
                              stern, centre, mass, inertia, dt);
    }
    BodyForce::DampAngular(*body_, angularDrag, dt);
    waterSurfaceFlag = false;
}

}  // namespace race
