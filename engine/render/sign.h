#pragma once
// Sign: a short line of text written on a board in the world ("Crouch in the tube"). The board is the
// sign's own object, a box (a cube MeshRenderer scaled to the board's width, height and thickness);
// the line is written on both broad faces, so it reads from either side. Data only: the window front
// end draws the shown signs' lines (Sign::shown) fitted onto their boards.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/shown_list.h"
#include "engine/io/describe.h"

namespace engine {

class Sign final : public Behaviour {
public:
    static constexpr std::string_view kSceneName = "Sign";
    static void describe(io::TypeBuilder<Sign>& type);

    std::string text;
    Color color{0.08f, 0.08f, 0.07f, 1.0f};

    // Every enabled sign on a shown object, in the order they were shown.
    static const ShownList<Sign>& shown(Engine& engine);

private:
    void joinShownLists() override;
    void leaveShownLists() override;
};

} // namespace engine
