#pragma once
// Sound synthesis: the catalogue's recipes made into 16-bit samples, so that the game sounds without
// a single sound file. A recipe is a wave at a pitch, shaped by an envelope per hit (attack, then an
// exponential decay), hits repeated at a rate (footsteps, strokes), a pitch glide over each note, a
// run of notes (fanfares, stings), some noise mixed into the tone and a volume wobble (engines, buzz).

#include <cstdint>
#include <vector>

#include "engine/core/assets.h"

namespace engine {

// The clip's recipe as interleaved samples: `channels` copies of each frame, round(length *
// sampleRate) frames, a peak of `volume` of full scale, with a few milliseconds of fade at both ends
// so that the sound starts and stops without a click. Noise is the same on every call. An unknown
// wave writes an error line and gives no samples.
std::vector<std::int16_t> synthesiseClip(const AudioClip& clip, int sampleRate, int channels);

} // namespace engine
