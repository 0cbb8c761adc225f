#pragma once
// The asset catalogue: assets/catalogue.json names every material, sprite, audio clip and animation
// clip that scenes may use, and this reads it into the asset types of engine/core/assets.h. Scenes
// name assets; the catalogue creates each once. It loads no sound or image files itself.
//
// {
//   "materials":      {"Ground": {"color": "#6B8E23"}},
//   "sprites":        {"Panel": {"color": "#00000080"}, "Logo": {"image": "sprites/logo.png"}},
//   "audioClips":     {"Click": {"wave": "square", "frequency": 880, "length": 0.08, "volume": 0.4},
//                      "Theme": {"file": "sounds/theme.ogg", "length": 42.5}},
//   "animationClips": {"ButtonPulse": {"property": "scale", "loop": true, "keys": [[0, 1], [0.4, 1.1], [0.8, 1]]}},
//   "animationFiles": ["animation/soldier.json"],
//   "models":         {"Soldier": {"file": "models/soldier.glb", "loop": ["Idle", "Walk"]}}
// }
// Animation files (beside the catalogue; engine/io/animation_file.h) hold transform clips and animator
// controllers. Models (glTF binaries beside the catalogue) are read before the animation files, so that
// their clips join the transform clips as "Model/Clip" (looping where "loop" names them) and states can
// play them; a model file that cannot be read writes one error line and draws as a placeholder.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/assets.h"
#include "engine/render/model.h"

namespace engine::io {

class Catalogue {
public:
    // Reads catalogue text; nullopt after adding one line per problem to `errors`, each naming `file`
    // and the place.
    static std::optional<Catalogue> parse(std::string_view text, const std::string& file, std::vector<std::string>& errors);
    static std::optional<Catalogue> load(const std::filesystem::path& file, std::vector<std::string>& errors);

    // The asset of that name, or empty.
    template <class T> Asset<T> find(std::string_view name) const {
        const auto& table = tableOf<T>();
        auto it = table.find(name);
        return it == table.end() ? nullptr : it->second;
    }
    template <class T> const std::map<std::string, Asset<T>, std::less<>>& all() const { return tableOf<T>(); }

    // Adds or replaces an asset (tests and tools building a catalogue in code).
    template <class T> void add(T asset) {
        std::string name = asset.name;
        mutableTableOf<T>()[std::move(name)] = std::make_shared<const T>(std::move(asset));
    }
    template <class T> void addShared(Asset<T> asset) {
        std::string name = asset->name;
        mutableTableOf<T>()[std::move(name)] = std::move(asset);
    }

    // "audio clip", "material"...: for messages.
    template <class T> static constexpr std::string_view kindName() {
        if constexpr (std::is_same_v<T, AudioClip>) return "audio clip";
        else if constexpr (std::is_same_v<T, Material>) return "material";
        else if constexpr (std::is_same_v<T, Sprite>) return "sprite";
        else if constexpr (std::is_same_v<T, TransformClip>) return "transform clip";
        else if constexpr (std::is_same_v<T, AnimatorController>) return "animator controller";
        else if constexpr (std::is_same_v<T, Model>) return "model";
        else {
            static_assert(std::is_same_v<T, AnimationClip>, "assets are audio clips, materials, sprites, animation clips, transform clips or animator controllers");
            return "animation clip";
        }
    }

private:
    template <class T> using Table = std::map<std::string, Asset<T>, std::less<>>;

    template <class T> const Table<T>& tableOf() const { return const_cast<Catalogue*>(this)->mutableTableOf<T>(); }
    template <class T> Table<T>& mutableTableOf() {
        if constexpr (std::is_same_v<T, AudioClip>) return audioClips_;
        else if constexpr (std::is_same_v<T, Material>) return materials_;
        else if constexpr (std::is_same_v<T, Sprite>) return sprites_;
        else if constexpr (std::is_same_v<T, TransformClip>) return transformClips_;
        else if constexpr (std::is_same_v<T, AnimatorController>) return animatorControllers_;
        else if constexpr (std::is_same_v<T, Model>) return models_;
        else {
            static_assert(std::is_same_v<T, AnimationClip>, "assets are audio clips, materials, sprites, animation clips, transform clips or animator controllers");
            return animationClips_;
        }
    }

    Table<AudioClip> audioClips_;
    Table<Material> materials_;
    Table<Sprite> sprites_;
    Table<AnimationClip> animationClips_;
    Table<TransformClip> transformClips_;
    Table<AnimatorController> animatorControllers_;
    Table<Model> models_;
};

} // namespace engine::io
