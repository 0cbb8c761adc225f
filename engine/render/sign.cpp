/*
 * Binds a sign's text and color for scene files and keeps the engine's shared list of shown signs
 * through the join and leave hooks.
 */
#include "engine/render/sign.h"

#include "engine/core/engine.h"
#include "engine/io/type_registry.h"

namespace engine {

void Sign::describe(io::TypeBuilder<Sign>& type) { SCENE_FIELDS(type, text, color); }

const ShownList<Sign>& Sign::shown(Engine& engine) { return engine.shared<ShownList<Sign>>(); }
void Sign::joinShownLists() { engine().shared<ShownList<Sign>>().add(*this); }
void Sign::leaveShownLists() { engine().shared<ShownList<Sign>>().remove(*this); }

} // namespace engine
