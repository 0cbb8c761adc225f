#pragma once
// The assets that scenes name: audio clips, materials, sprites and animation clips. The catalogue
// (assets/catalogue.json, read by engine/io) creates them once; components hold them as Asset<T>,
// shared and immutable, empty when the scene leaves the field unset.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"

namespace engine {

template <class T>
using Asset = std::shared_ptr<const T>;

struct AudioClip {
    std::string name;
    std::string file;      // a sound file under assets/, or "" for a synthesised clip
    double length = 0.0;   // seconds
    // Synthesis recipe for clips without a file.
    std::string wave = "sine"; // "sine", "square", "noise"
    float frequency = 440.0f;  // Hz
    float volume = 0.5f;       // 0..1
};

struct Material {
    std::string name;
    Color color;
};

struct Sprite {
    std::string name;
    Color color;
    std::string image; // an image file under assets/, or "" for a plain colour
};

// A property animated over time: "scale" (uniform scale of the object) or "alpha" (the opacity of the
// object's image or text), by keyframes with linear blending between them.
struct AnimationClip {
    struct Key {
        double time = 0.0;
        float value = 0.0f;
    };
    std::string name;
    std::string property;
    std::vector<Key> keys;
    bool loop = false;
    double length() const { return keys.empty() ? 0.0 : keys.back().time; }
};

} // namespace engine
