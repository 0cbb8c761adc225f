#pragma once
// VehicleManager: the bridge from the driving scene's on-screen controls to the active vehicle. On
// creation it picks the vehicle the controls drive (the last entry of car_Controller that is shown);
// the controls then write that vehicle's throttle and steering, and the camera button switches between
// the follow view (cam1) and the inner view (cam2).

#include <vector>

#include "engine/core/engine.h"
#include "engine/io/describe.h"
#include "packages/vehicle/vehicle_controller.h"

namespace game {

class VehicleManager : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "VehicleManager";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<VehicleManager>& type);

    std::vector<engine::Ref<packages::VehicleController>> car_Controller;
    engine::Ref<engine::GameObject> cam1;
    engine::Ref<engine::GameObject> cam2;

    void awake() override;

    // Bound to the on-screen controls: throttle and steering unclamped (the vehicle's input step
    // clamps them), a brake control that does nothing, and the camera switch.
    void Acc_Input(float val);
    void Steer_Input(float val);
    void Brake_Input();
    void ChangeCam();

    packages::VehicleController* activeCar() const { return ActiveCar_.get(); }
    bool innerCam() const { return InnerCam_; }

private:
    packages::VehicleInputs* activeInputs(const char* control) const;

    engine::Ref<packages::VehicleController> ActiveCar_;
    bool InnerCam_ = false;
};

} // namespace game
