#pragma once
// VehicleInputs: the input record each vehicle owns (steering and throttle, and the driving direction
// its transmission reads) and the routine that fills it, which the vehicle calls once per physics step
// with itself. The game supplies the routine through the VehicleInputsFactory service.

#include <functional>
#include <memory>

namespace packages {

class VehicleController;

class VehicleInputs {
public:
    virtual ~VehicleInputs() = default;

    float xAxis = 0.0f;     // steering, right positive
    float yAxis = 0.0f;     // throttle, forward positive
    float direction = 0.0f; // +1 forward, 0 neutral, -1 reverse

    virtual void Main(VehicleController& controller) = 0;
};

// A record that drives with what was last written into it: the vehicle's own when no routine is
// installed, as in tests of the vehicle alone.
class HeldInputs final : public VehicleInputs {
public:
    void Main(VehicleController&) override {}
};

// Makes the record of each vehicle when the vehicle is created.
struct VehicleInputsFactory {
    std::function<std::unique_ptr<VehicleInputs>()> make;
};

} // namespace packages
