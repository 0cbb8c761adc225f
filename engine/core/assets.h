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
    // Synthesis recipe for clips without a file (engine/audio/synthesis.h says how it sounds).
    std::string wave = "sine"; // "sine", "square", "triangle", "saw", "noise"
    float frequency = 440.0f;  // Hz
    float volume = 0.5f;       // 0..1
    float frequencyEnd = 0.0f; // Hz the pitch glides to over each note; 0 keeps it
    float attack = 0.0f;       // seconds to rise to full volume at each hit
    float decay = 0.0f;        // per second: the volume falls as exp(-decay * t) after each hit; 0 holds it
    float noise = 0.0f;        // 0..1 of the tone replaced by noise (breath, scrape, hiss)
    float tremolo = 0.0f;      // Hz of a volume wobble (engines, buzz, wind), 0 for none
    float tremoloDepth = 0.5f; // 0..1
    float repeat = 0.0f;       // hits per second (footsteps, strokes), 0 for one
    std::vector<float> notes{}; // semitones above `frequency`, played one after the other over the length
    bool music = false;        // follows the music volume instead of the sound volume
};

// How the renderer shades a material: a plain colour, a procedural texture of that colour, moving
// see-through water, or a sky (a gradient from `horizon` up to `color`, with the sun's disc).
// Glow is lit by itself: sun and shade leave it as it is, and fog dims it less (beacons, lamps).
// Cloth waves in the wind from its edge at local x = -0.5 (a flag on its pole); foliage sways as a
// whole, its top the most, and is patterned as grass is. Camouflage blotches the colour with darker and
// lighter patches that stay put on a moving body.
enum class Surface { Plain, Grass, Dirt, Concrete, Metal, Wood, Water, Sky, Glow, Cloth, Foliage, Camouflage };

struct Material {
    std::string name;
    Color color;
    Surface surface = Surface::Plain;
    Color horizon{0.0f, 0.0f, 0.0f, 0.0f}; // skies: the colour at the horizon; alpha 0 derives it from `color`
};

// The pictures the code draws over a sprite's rectangle.
enum class Icon { None, Lock, Pause, Play, Home, Retry, Next, Coin, Video, Star, Gear, Heart, Bolt };

struct Sprite {
    std::string name;
    Color color;
    std::string image; // an image file under assets/, or "" for a plain colour
    // The skin: rounded corners and a border, in canvas units; a soft shadow below; an icon on top.
    float corner = 0.0f;
    float border = 0.0f;
    Color borderColor{0.0f, 0.0f, 0.0f, 0.0f};
    bool shadow = false;
    Icon icon = Icon::None;
    Color iconColor{1.0f, 1.0f, 1.0f, 1.0f};
    // A dialog's panel: the whole window behind it is dimmed and takes the pointer.
    bool backdrop = false;
};

// What a property clip animates: the object's uniform scale, or the opacity of its image or text.
enum class ClipProperty { Scale, Alpha };

// A property animated over time (catalogue files name it "scale" or "alpha"), by keyframes with
// linear blending between them.
struct AnimationClip {
    struct Key {
        double time = 0.0;
        float value = 0.0f;
    };
    std::string name;
    ClipProperty property = ClipProperty::Scale;
    std::vector<Key> keys;
    bool loop = false;
    double length() const { return keys.empty() ? 0.0 : keys.back().time; }
};

} // namespace engine
