/*
 * Packs a GhostTrack into bytes and reads it back, refusing damaged input with a reason.
 * encodeGhost writes the magic, version, header, parameters, animator changes and poses through
 * Writer, then a checksum of all of it; decodeGhost walks the same fields in the same order
 * through Reader. Nothing in the bytes names a field, so the order and integer widths on both
 * sides have to change together. Positions travel as whole millimetres, in full or as the
 * difference from the step before, so a pose can be decoded only by going through the steps since
 * the last key pose.
 */
#include "game/records/ghost_track.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace game {

namespace {

constexpr std::array<std::uint8_t, 8> kMagic{'B', 'C', 'G', 'H', 'O', 'S', 'T', 0};
constexpr std::uint16_t kVersion = 1;
constexpr std::uint8_t kDeltaStep = 0, kKeyStep = 1;
// Far beyond any course: a key pose holds whole millimetres in 32 bits.
constexpr float kMaxCoordinate = 1.0e6f;

// The product is meant to wrap at 32 bits, which unsigned arithmetic guarantees.
std::uint32_t checksum(std::span<const std::uint8_t> bytes) {
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (std::uint8_t b : bytes) hash = (hash ^ b) * 16777619u;
    return hash;
}

struct Writer {
    std::vector<std::uint8_t> out;
    // The argument's type decides how many bytes are written, hence the explicit casts at the
    // calls.
    template <class T> void put(T value) {
        std::array<std::uint8_t, sizeof(T)> raw{};
        std::memcpy(raw.data(), &value, sizeof(T));
        // Little-endian on every platform the game runs on (x86-64, arm64); written out byte by byte.
        out.insert(out.end(), raw.begin(), raw.end());
    }
    void text(const std::string& s) {
        // The length has a single byte, so longer text is cut to its first 255 bytes.
        const auto n = static_cast<std::uint8_t>(std::min<size_t>(s.size(), 255));
        put(n);
        out.insert(out.end(), s.begin(), s.begin() + n);
    }
};

// A failed read is sticky: ok stays false and later reads give zeros or empty text without moving
// on, so decodeGhost can read several fields and test ok once.
struct Reader {
    std::span<const std::uint8_t> in;
    size_t at = 0;
    bool ok = true;
    template <class T> T get() {
        T value{};
        // at never passes in.size(), so this subtraction cannot wrap below zero.
        if (!ok || in.size() - at < sizeof(T)) {
            ok = false;
            return value;
        }
        std::memcpy(&value, in.data() + at, sizeof(T));
        at += sizeof(T);
        return value;
    }
    std::string text() {
        const auto n = get<std::uint8_t>();
        if (!ok || in.size() - at < n) {
            ok = false;
            return {};
        }
        std::string s(reinterpret_cast<const char*>(in.data() + at), n);
        at += n;
        return s;
    }
};

// 1.2346 m becomes 1235. A coordinate that is not finite becomes 0, and the clamp bounds the
// result to 1,000,000,000, which fits 32 bits.
std::array<std::int32_t, 3> millimetres(glm::vec3 p) {
    std::array<std::int32_t, 3> mm{};
    for (int i = 0; i < 3; ++i) {
        const float v = std::isfinite(p[i]) ? std::clamp(p[i], -kMaxCoordinate, kMaxCoordinate) : 0.0f;
        mm[static_cast<size_t>(i)] = static_cast<std::int32_t>(std::lround(v * 1000.0f));
    }
    return mm;
}

// Stores w, x, y, z as 16-bit fractions of 32767: 0.7071 becomes 23170. A quaternion too short or
// not finite has no direction to keep and becomes the identity, which also avoids dividing by
// zero.
std::array<std::int16_t, 4> packRotation(glm::quat q) {
    const float length = glm::length(q);
    q = std::isfinite(length) && length > 1e-6f ? q / length : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // q and -q are the same rotation: keep w positive so neighbouring steps pack alike.
    if (q.w < 0.0f) q = -q;
    auto pack = [](float v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); };
    return {pack(q.w), pack(q.x), pack(q.y), pack(q.z)};
}

// Rounding leaves the length slightly off 1, so it is normalised again; four zeros give the
// identity.
glm::quat unpackRotation(const std::array<std::int16_t, 4>& r) {
    glm::quat q(r[0] / 32767.0f, r[1] / 32767.0f, r[2] / 32767.0f, r[3] / 32767.0f);
    const float length = glm::length(q);
    return length > 1e-3f ? q / length : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Trigger is the upper bound, so a kind numbered above it would be refused until this test
// changes.
bool validKind(std::uint8_t kind) { return kind <= static_cast<std::uint8_t>(engine::ParameterKind::Trigger); }

} // namespace

GhostPose GhostTrack::poseAt(std::size_t step) const {
    if (poses.empty()) return {};
    return poses[std::min(step, poses.size() - 1)];
}

// Input beyond the format's limits is cut or dropped here, not reported. A track without poses
// still encodes, but decodeGhost refuses its zero step count.
std::vector<std::uint8_t> encodeGhost(const GhostTrack& track) {
    Writer w;
    w.out.insert(w.out.end(), kMagic.begin(), kMagic.end());
    w.put(kVersion);
    w.text(track.mode);
    w.put(static_cast<std::uint16_t>(std::clamp(track.mission, 0, 65535)));
    w.put(track.stepSeconds);
    w.put(track.runSeconds);
    const size_t steps = std::min(track.poses.size(), kGhostMaxSteps);
    w.put(static_cast<std::uint32_t>(steps));
    const size_t parameters = std::min<size_t>(track.parameters.size(), 255);
    w.put(static_cast<std::uint16_t>(parameters));
    for (size_t i = 0; i < parameters; ++i) {
        w.put(static_cast<std::uint8_t>(track.parameters[i].kind));
        w.text(track.parameters[i].name);
    }
    // Filtered before writing because the count goes first. Changes to parameters or steps cut
    // above are dropped with them; the rest keep their order, which decodeGhost requires to be by
    // step.
    std::vector<GhostChange> changes;
    for (const GhostChange& c : track.changes)
        if (c.parameter < parameters && c.step < std::max<size_t>(steps, 1) && std::isfinite(c.value)) changes.push_back(c);
    w.put(static_cast<std::uint32_t>(changes.size()));
    for (const GhostChange& c : changes) {
        w.put(c.step);
        w.put(c.parameter);
        w.put(c.value);
    }
    std::array<std::int32_t, 3> previous{};
    for (size_t step = 0; step < steps; ++step) {
        const auto mm = millimetres(track.poses[step].position);
        // Step 0 is always a key, so the zeros in previous are never used as a base.
        bool key = step % kGhostKeyInterval == 0;
        for (size_t i = 0; i < 3 && !key; ++i) {
            // A difference that does not fit 16 bits forces an extra key: a jump of 40 m is 40000,
            // above 32767. The subtraction is done in 64 bits so that it cannot overflow itself.
            const std::int64_t d = std::int64_t{mm[i]} - previous[i];
            key = d < std::numeric_limits<std::int16_t>::min() || d > std::numeric_limits<std::int16_t>::max();
        }
        w.put(key ? kKeyStep : kDeltaStep);
        for (size_t i = 0; i < 3; ++i) {
            if (key)
                w.put(mm[i]);
            else
                w.put(static_cast<std::int16_t>(mm[i] - previous[i]));
        }
        for (std::int16_t part : packRotation(track.poses[step].rotation)) w.put(part);
        // The base is the rounded value the decoder will also hold, so rounding errors do not add
        // up from step to step.
        previous = mm;
    }
    // The sum is taken before put appends it, so it does not cover itself.
    w.put(checksum(w.out));
    return w.out;
}

std::optional<GhostTrack> decodeGhost(std::span<const std::uint8_t> bytes, std::string& why) {
    // The size test also keeps the body at least as long as the magic, so the subtraction below
    // cannot wrap.
    if (bytes.size() < kMagic.size() + sizeof(std::uint32_t) || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
        why = "not a ghost file";
        return std::nullopt;
    }
    const auto body = bytes.first(bytes.size() - sizeof(std::uint32_t));
    std::uint32_t stored = 0;
    std::memcpy(&stored, bytes.data() + body.size(), sizeof stored);
    Reader r{body, kMagic.size()};
    if (r.get<std::uint16_t>() != kVersion) {
        why = "a ghost file of another version";
        return std::nullopt;
    }
    GhostTrack track;
    track.mode = r.text();
    track.mission = r.get<std::uint16_t>();
    track.stepSeconds = r.get<float>();
    track.runSeconds = r.get<float>();
    const auto steps = r.get<std::uint32_t>();
    const auto parameters = r.get<std::uint16_t>();
    if (!r.ok) {
        why = "truncated";
        return std::nullopt;
    }
    // Written as negated comparisons so that NaN, which fails every comparison, is refused too.
    if (!(track.stepSeconds > 0.0f && track.stepSeconds <= 1.0f) || !(track.runSeconds > 0.0f) || !std::isfinite(track.runSeconds) ||
        steps == 0 || steps > kGhostMaxSteps || parameters > 255) {
        why = "its header holds impossible values";
        return std::nullopt;
    }
    for (std::uint16_t i = 0; i < parameters && r.ok; ++i) {
        const auto kind = r.get<std::uint8_t>();
        std::string name = r.text();
        if (!validKind(kind)) {
            why = "a parameter of an unknown kind";
            return std::nullopt;
        }
        track.parameters.push_back({std::move(name), static_cast<engine::ParameterKind>(kind)});
    }
    const auto changes = r.get<std::uint32_t>();
    // Each change takes ten bytes, so a count beyond what is left is a damaged file, not a huge allocation.
    if (!r.ok || changes > (body.size() - r.at) / 10) {
        why = "truncated";
        return std::nullopt;
    }
    std::uint32_t lastStep = 0;
    for (std::uint32_t i = 0; i < changes; ++i) {
        // Braces evaluate their items left to right, which keeps the three reads in file order.
        GhostChange c{r.get<std::uint32_t>(), r.get<std::uint16_t>(), r.get<float>()};
        if (r.ok && (c.step >= steps || c.step < lastStep || c.parameter >= parameters || !std::isfinite(c.value))) {
            why = "an animator change out of order or out of range";
            return std::nullopt;
        }
        lastStep = c.step;
        track.changes.push_back(c);
    }
    std::array<std::int32_t, 3> mm{};
    // The smallest pose takes 15 bytes: one for its kind, six for the differences, eight for the
    // rotation. The reservation is thus bounded by the bytes present, whatever the header claims.
    track.poses.reserve(std::min<size_t>(steps, (body.size() - std::min(body.size(), r.at)) / 15 + 1));
    for (std::uint32_t step = 0; step < steps && r.ok; ++step) {
        const auto kind = r.get<std::uint8_t>();
        // A key is required at each interval but allowed anywhere, as the encoder adds them for
        // long jumps.
        if (r.ok && (kind > kKeyStep || (step % kGhostKeyInterval == 0 && kind != kKeyStep))) {
            why = "a pose of an unknown kind";
            return std::nullopt;
        }
        for (auto& v : mm) {
            // In 64 bits: a crafted file must not overflow its way around the range check.
            const std::int64_t next = kind == kKeyStep ? std::int64_t{r.get<std::int32_t>()} : std::int64_t{v} + r.get<std::int16_t>();
            // This limit matches the encoder's clamp and makes the cast to 32 bits below lossless.
            if (std::abs(next) > std::int64_t{1000} * static_cast<std::int64_t>(kMaxCoordinate)) {
                why = "a pose out of range";
                return std::nullopt;
            }
            v = static_cast<std::int32_t>(next);
        }
        std::array<std::int16_t, 4> rotation{};
        for (auto& part : rotation) part = r.get<std::int16_t>();
        track.poses.push_back({glm::vec3(mm[0], mm[1], mm[2]) / 1000.0f, unpackRotation(rotation)});
    }
    if (!r.ok) {
        why = "truncated";
        return std::nullopt;
    }
    if (r.at != body.size()) {
        why = "bytes left over after its last pose";
        return std::nullopt;
    }
    // Compared last, so damage that an earlier check recognises gets its more specific reason.
    if (checksum(body) != stored) {
        why = "its checksum does not match";
        return std::nullopt;
    }
    return track;
}

} // namespace game
