#pragma once
// RowLayout: keeps a row of controls side by side and centred, so that a row with a hidden button
// closes up instead of leaving its gap. Each frame the shown items are laid out left to right in list
// order, `spacing` canvas units apart, the row's middle on their common anchor; hidden items take no
// room. Only the items' x offsets are written: their anchors, sizes and heights stay the scene's.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/io/describe.h"

namespace engine {

class RowLayout final : public Behaviour {
public:
    static constexpr std::string_view kSceneName = "RowLayout";
    static void describe(io::TypeBuilder<RowLayout>& type);

    std::vector<Ref<GameObject>> items;
    float spacing = 0.0f;

    // Reports once the items it cannot place (missing, or without a RectTransform).
    void start() override;
    void lateUpdate() override;
    // Lays the row out now.
    void arrange();
};

} // namespace engine
