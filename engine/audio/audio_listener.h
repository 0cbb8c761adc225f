#pragma once
// AudioListener: the ears of the scene, on its camera. Sources with a `maxDistance` are heard from
// the first shown listener, fading with the distance to it; without a listener every source is heard
// at its own volume.

#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/shown_list.h"
#include "engine/io/describe.h"

namespace engine {

class AudioListener final : public Behaviour {
public:
    static constexpr std::string_view kSceneName = "AudioListener";
    static void describe(io::TypeBuilder<AudioListener>& type);

    // Every enabled listener on a shown object, in the order they were shown.
    static const ShownList<AudioListener>& shown(Engine& engine);

private:
    void joinShownLists() override;
    void leaveShownLists() override;
};

} // namespace engine
