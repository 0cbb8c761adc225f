#pragma once
// TextForMaterial: a label that names what a renderer wears, through a table from materials to lines,
// so that a caption follows a look chosen elsewhere (a skin button, a carousel): while the source's
// slot holds from[i], the Text on its own object reads to[i]. A material the table does not name
// leaves the text as it is.

#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace engine {

class TextForMaterial : public Behaviour {
public:
    Ref<GameObject> source; // carries the renderer whose slot is named
    int slot = 0;
    std::vector<Asset<Material>> from;
    std::vector<std::string> to;

    void lateUpdate() override;
    static constexpr std::string_view kSceneName = "TextForMaterial";
    static void describe(io::TypeBuilder<TextForMaterial>& type);

private:
    bool reported_ = false;
};

} // namespace engine
