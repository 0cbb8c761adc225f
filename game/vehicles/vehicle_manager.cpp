/*
 * Forwards on-screen controls to the one vehicle chosen in awake(). The throttle and steering
 * handlers only store values in that vehicle's inputs, where they wait for its next input step.
 * The camera switch is independent of the vehicle and works without one.
 */
#include "game/vehicles/vehicle_manager.h"

#include "engine/io/type_registry.h"

#include <string>
#include <tuple>

namespace game {

void VehicleManager::awake() {
    // Once, at creation: vehicles shown or hidden later are not followed.
    for (const auto& car : car_Controller)
        if (auto* controller = car.get(); controller && controller->gameObject().activeInHierarchy()) ActiveCar_ = car;
}

// Without a vehicle it logs on every call, naming the control that was used.
packages::VehicleInputs* VehicleManager::activeInputs(const char* control) const {
    if (auto* car = ActiveCar_.get()) return &car->inputs();
    engine::Log::error(gameObject().path() + ": " + control + " has no vehicle to drive (no entry of car_Controller was shown when the scene started)");
    return nullptr;
}

void VehicleManager::Acc_Input(float val) {
    if (auto* inputs = activeInputs("Acc_Input")) inputs->yAxis = val;
}

void VehicleManager::Steer_Input(float val) {
    if (auto* inputs = activeInputs("Steer_Input")) inputs->xAxis = val;
}

void VehicleManager::Brake_Input() {}

void VehicleManager::ChangeCam() {
    const bool showInner = !InnerCam_;
    std::string missing;
    // The first press hides cam1 and shows cam2, the next reverses it. Missing views are gathered
    // into one message, such as "cam1 and cam2".
    for (auto [view, name, shown] : {std::tuple{&cam1, "cam1", !showInner}, std::tuple{&cam2, "cam2", showInner}}) {
        if (auto* object = view->get())
            object->setActive(shown);
        else
            missing += missing.empty() ? name : std::string(" and ") + name;
    }
    // Flipped even when a view is missing, so the existing one still alternates with each press.
    InnerCam_ = showInner;
    if (!missing.empty())
        engine::Log::error(gameObject().path() + ": ChangeCam has no " + missing + " to switch; the views that exist were switched");
}

void VehicleManager::describe(engine::io::TypeBuilder<VehicleManager>& type) {
    SCENE_FIELDS(type, car_Controller, cam1, cam2);
    SCENE_HANDLERS(type, Acc_Input, Steer_Input, Brake_Input, ChangeCam);
}

} // namespace game
