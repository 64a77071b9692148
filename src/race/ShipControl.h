#pragma once

#include <memory>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/media/Material.h"

namespace engine {
class Cloth;
class GameObject;
class Renderer;
class Transform;
}  // namespace engine

namespace race {

class DualJoystickBoatController;
class SpeedCalculator;
class SpumeManager;
class WindManager;

// The player's boat: turns the helm, the sheet and the wind into the boat's motion, with the
// speed from the polar, corrected for upgrades and wear.
class ShipControl : public engine::Component {
  public:
    // Settings.
    float acceleration = 1.0f;
    float minspeed = -0.25f;
    float speed = 1.0f;
    float rudder = 0.0f;
    float pitchSpeed = 2.0f;
    float pitchPower = 0.1f;
    engine::Transform* AstaVela = nullptr;
    engine::Transform* ContentVela = nullptr;
    engine::Transform* boatRotation = nullptr;
    engine::Transform* Volante = nullptr;
    engine::Transform* Volante2 = nullptr;
    engine::Transform* jockBellyBoneLeft = nullptr;
    engine::Transform* jockBellyBoneRight = nullptr;
    engine::GameObject* jockLeft = nullptr;
    engine::GameObject* jockRight = nullptr;
    engine::Renderer* vela = nullptr;
    engine::Renderer* fiocco = nullptr;
    std::shared_ptr<engine::Material> carbonVela;
    std::shared_ptr<engine::Material> carbonFiocco;
    SpumeManager* spumeManager = nullptr;

    // State.
    float velF = 0.0f;
    float randa = 90.0f;
    float dirVento = 0.0f;
    float dirVela = 0.0f;
    float forzaVento = 0.0f;
    int supportFileggio = 0;
    std::vector<engine::Cloth*> sailCloths;

    void Start() override;
    void Update() override;

    void Freeze();
    void UnFreeze();
    bool frozen() const { return penalty_; }
    void enableSailsPhysic();

    // The equipment corrections of the target speed (identity without Globals or in a
    // tournament is decided by the caller).
    static float PowerUp(float target);
    static float Deterioration(float target);

  private:
    DualJoystickBoatController* controller_ = nullptr;
    WindManager* wind_ = nullptr;
    SpeedCalculator* polar_ = nullptr;
    bool penalty_ = false;
    bool fluttering_ = false;
    float flutterYaw_ = 0.0f;
};

}  // namespace race
