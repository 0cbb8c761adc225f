/*
 * Holds the GLSL sources of the renderer's programs and prepares them for the GL dialect in use. A
 * table pairs vertex and fragment bodies under a name, a lookup finds a pair, and sourceFor() puts
 * the version header in front of a body. The bodies have no version line themselves, so each must
 * stay within what GLSL 3.30 and GLSL ES 3.00 both accept. Attribute locations, uniform names and
 * surface numbers are agreed with the C++ drawing code, and the C++ compiler cannot notice a
 * mismatch.
 */
#include "engine/render/gl/shaders.h"

#include "engine/render/point_light.h"

namespace engine::gl {

// The shader spells the number out three times: in `lamps[8]`, in `lampColors[8]` and in the loop
// of lampLight(). Change all three with the constant. The loop stops early at `lampCount`, so
// unused entries are not read. Light falls with the square of the remaining reach: halfway to the
// range it is 0.5 * 0.5 = 0.25 of the lamp's colour on a face turned straight at it, and 0.2 of
// that on a face turned away.
static_assert(kMaxPointLights == 8, "the mesh shader's lamp arrays hold kMaxPointLights");

namespace {

// Each instance brings its model matrix as four attribute columns, after the mesh's position.
#define INSTANCED_MESH_INPUTS                                                                                                        \
    "layout(location = 0) in vec3 position;\n"                                                                                       \
    "layout(location = 2) in vec4 model0;\n"                                                                                         \
    "layout(location = 3) in vec4 model1;\n"                                                                                         \
    "layout(location = 4) in vec4 model2;\n"                                                                                         \
    "layout(location = 5) in vec4 model3;\n"

// The cloth moves before the model matrix, in the mesh's own space, and clothOffset() also tilts
// `n`, so it has to run before `worldNormal` is computed. At the fixed edge x = -0.5 the reach is
// 0; at x = 0.5 it swings between 0.06 and 0.12. Foliage moves after the matrix, in world units,
// with weight 0.6 at the mesh's bottom and 1.0 at its top. The inverse transpose keeps normals at
// right angles to faces under uneven scaling. An instance at x = 10, z = 0 has phase 3.7.
const char* const kMeshVertex = INSTANCED_MESH_INPUTS R"(
layout(location = 1) in vec3 normal;
layout(location = 6) in vec4 groundWeight; // the terrain's grounds; other meshes leave it unset
uniform mat4 viewProjection;
uniform mat4 lightViewProjection;
uniform int surface;
uniform float time;
out vec3 worldPosition;
out vec3 worldNormal;
out vec4 lightPosition;
out vec4 groundWeights;

// The wind blows along +x with gusts; each instance has its own phase from where it stands, so a
// wood does not sway in step. Cloth waves along its own z (its scale there sets how far: a sheet has
// no thickness of its own), a wave running out from its fixed edge and growing along it.
vec3 clothOffset(float phase, inout vec3 n) {
    if (surface != 9) return vec3(0.0);
    float along = position.x + 0.5;
    float wave = time * 5.5 - along * 6.0 + phase;
    float reach = along * 0.12 * (0.75 + 0.25 * sin(time * 0.7 + phase));
    n = normalize(n + vec3(cos(wave) * 6.0 * reach * n.z, 0.0, 0.0)); // either face tilts with the wave
    return vec3(0.0, 0.0, sin(wave) * reach);
}
// Foliage leans with the gusts as a whole, its top the most, in metres of the world.
vec3 foliageOffset(mat4 model, float phase) {
    if (surface != 10) return vec3(0.0);
    float height = length(model[1].xyz);
    float lean = (0.6 + 0.4 * clamp(position.y + 0.5, 0.0, 1.0)) * (sin(time * 1.1 + phase) * 0.06 + sin(time * 2.9 + phase * 1.7) * 0.02);
    return vec3(1.0, 0.0, 0.4) * lean * height;
}

out vec3 patternPosition;
void main() {
    groundWeights = groundWeight;
    patternPosition = position;
    mat4 model = mat4(model0, model1, model2, model3);
    float phase = dot(model[3].xz, vec2(0.37, 0.23));
    vec3 n = normal;
    vec4 world = model * vec4(position + clothOffset(phase, n), 1.0);
    world.xyz += foliageOffset(model, phase);
    worldPosition = world.xyz;
    worldNormal = transpose(inverse(mat3(model))) * n;
    lightPosition = lightViewProjection * world;
    gl_Position = viewProjection * world;
}
)";

// A model's mesh: one draw per primitive with its own model matrix. A skinned one blends up to four
// joints of the palette, which sits in a uniform buffer because GL ES 3.0 guarantees too few plain
// uniform vectors for 64 matrices.
#define MODEL_INPUTS                                                                                                                 \
    "layout(location = 0) in vec3 position;\n"                                                                                       \
    "layout(location = 1) in vec3 normal;\n"                                                                                         \
    "layout(location = 7) in vec4 weights;\n"                                                                                        \
    "layout(location = 8) in uvec4 joints;\n"                                                                                        \
    "uniform mat4 model;\n"                                                                                                          \
    "uniform int skinned;\n"                                                                                                         \
    "layout(std140) uniform JointPalette { mat4 palette[64]; };\n"                                                                   \
    "mat4 skinMatrix() {\n"                                                                                                          \
    "    if (skinned == 0) return model;\n"                                                                                          \
    "    return model * (palette[joints.x] * weights.x + palette[joints.y] * weights.y + palette[joints.z] * weights.z +\n"          \
    "                    palette[joints.w] * weights.w);\n"                                                                          \
    "}\n"

// Runs with the same fragment shader as the instanced meshes, so it must write each varying that
// shader reads, even the ground weights, which are zero here. The weights of a skinned vertex have
// to sum to 1: `worldPosition` is taken without dividing by w, so a sum of 0.5 would halve it and
// spoil lighting, fog and patterns. With weights 0.75 and 0.25 the vertex lies three quarters of
// the way to where the first joint alone would put it. Joint numbers must stay below 64. Normals
// go through the blended matrix too, so shading follows the pose.
const char* const kModelVertex = MODEL_INPUTS R"(
uniform mat4 viewProjection;
uniform mat4 lightViewProjection;
out vec3 worldPosition;
out vec3 worldNormal;
out vec4 lightPosition;
out vec4 groundWeights; // the terrain's, which a model has none of
out vec3 patternPosition; // in the bind pose, so that a pattern moves with the body
void main() {
    mat4 m = skinMatrix();
    groundWeights = vec4(0.0);
    patternPosition = position;
    vec4 world = m * vec4(position, 1.0);
    worldPosition = world.xyz;
    worldNormal = transpose(inverse(mat3(m))) * normal;
    lightPosition = lightViewProjection * world;
    gl_Position = viewProjection * world;
}
)";

// Uses the same skinMatrix() as the visible model, so the shadow takes the pose the camera sees; a
// change to skinning belongs in the shared inputs, not here. The fixed attribute locations there
// let drawModels() use one vertex array for both programs, although this one has no need of the
// normal. It passes nothing on, because its fragment shader reads no varyings. The result is in
// the light's clip space, the same space the mesh shaders compute as `lightPosition` for their
// lookup.
const char* const kModelShadowVertex = MODEL_INPUTS R"(
uniform mat4 lightViewProjection;
void main() {
    gl_Position = lightViewProjection * skinMatrix() * vec4(position, 1.0);
}
)";

// Value noise of world positions makes the procedural surfaces.
const char* const kMeshFragment = R"(
float hash3(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float valueNoise(vec3 p) {
    vec3 i = floor(p);
    vec3 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash3(i), hash3(i + vec3(1, 0, 0)), f.x), mix(hash3(i + vec3(0, 1, 0)), hash3(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash3(i + vec3(0, 0, 1)), hash3(i + vec3(1, 0, 1)), f.x), mix(hash3(i + vec3(0, 1, 1)), hash3(i + vec3(1, 1, 1)), f.x), f.y),
               f.z);
}
float fbm(vec3 p) {
    return 0.5 * valueNoise(p) + 0.3 * valueNoise(p * 2.03 + 1.7) + 0.2 * valueNoise(p * 4.01 + 3.1);
}
in vec3 worldPosition;
in vec3 worldNormal;
in vec4 lightPosition;
in vec4 groundWeights;
in vec3 patternPosition; // the mesh's own position, before its model matrix and skinning
uniform vec3 groundColors[4]; // the terrain's grass, dirt, sand and rock
uniform vec4 color;
uniform int surface;
uniform vec3 towardsSun;
uniform vec3 sunColor;
uniform vec3 skyZenith;
uniform vec3 skyHorizon;
uniform vec3 cameraPosition;
uniform float fogDensity;
uniform float time;
uniform sampler2DShadow shadowMap;
uniform float shadowTexel; // 0: no shadows
uniform int lampCount;
uniform vec4 lamps[8];          // position and range
uniform vec3 lampColors[8];     // colour, already times intensity and the sky's darkness
out vec4 fragColor;

// Soft shadows: nine filtered taps around the point, each already a 2x2 comparison.
float sunVisibility(vec3 n) {
    if (shadowTexel <= 0.0) return 1.0;
    vec3 p = lightPosition.xyz / lightPosition.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = shadowTexel * (1.0 + 2.0 * (1.0 - max(dot(n, towardsSun), 0.0)));
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            lit += texture(shadowMap, vec3(p.xy + vec2(float(x), float(y)) * shadowTexel * 1.5, p.z - bias));
    return lit / 9.0;
}

// Two coordinates across the face, from the axis the normal points along.
vec2 faceCoordinates(vec3 p, vec3 n) {
    vec3 a = abs(n);
    if (a.y >= a.x && a.y >= a.z) return p.xz;
    if (a.x >= a.z) return p.zy;
    return p.xy;
}

// The material's colour as its surface patterns it; `shine` is the strength of the sun's highlight.
vec3 surfaceColor(vec3 base, vec3 p, vec3 n, out float shine) {
    shine = 0.08;
    vec2 uv = faceCoordinates(p, n);
    if (surface == 1 || surface == 10) { // grass and foliage: patches of lighter and yellower growth over fine blades
        float patches = fbm(p * 0.35);
        float blades = valueNoise(vec3(uv * 9.0, p.y * 9.0));
        vec3 dry = base * vec3(1.12, 1.08, 0.8);
        return mix(base * 0.88, dry, smoothstep(0.3, 0.8, patches)) * (0.9 + 0.16 * blades);
    }
    if (surface == 2) { // dirt: blotches and pebbles
        float blotch = fbm(p * 0.9);
        float pebble = step(0.82, valueNoise(vec3(uv * 14.0, 0.0)));
        return base * (0.7 + 0.45 * blotch) + vec3(0.06) * pebble;
    }
    if (surface == 3) { // concrete: speckle, stains and the seams of two-metre slabs
        vec2 slab = abs(fract(uv * 0.5) - 0.5);
        float seam = min(slab.x, slab.y) < 0.012 ? 0.72 : 1.0;
        float speckle = valueNoise(p * 11.0);
        float stain = fbm(p * 0.45);
        return base * (0.82 + 0.12 * speckle + 0.14 * stain) * seam;
    }
    if (surface == 4) { // metal: brushed streaks and a bright highlight
        shine = 0.7;
        float streak = valueNoise(vec3(uv.x * 1.5, uv.y * 60.0, 0.0));
        return base * (0.85 + 0.2 * streak);
    }
    if (surface == 11) { // camouflage: dark and light blotches over the colour, fixed on the mesh
        float large = fbm(patternPosition * 5.0 + vec3(3.1, 0.0, 1.7));
        float small = fbm(patternPosition * 9.0 + vec3(-2.3, 5.1, 0.4));
        vec3 patched = mix(base, base * 0.55, smoothstep(0.52, 0.56, large));
        return mix(patched, base * vec3(1.28, 1.24, 1.1), smoothstep(0.6, 0.64, small));
    }
    if (surface == 5) { // wood: planks with dark gaps and grain along them
        float plank = fract(uv.y * 3.0);
        float gap = smoothstep(0.0, 0.04, plank) * smoothstep(1.0, 0.96, plank);
        float grain = fbm(vec3(uv.x * 0.8, uv.y * 18.0, floor(uv.y * 3.0) * 7.0));
        return base * (0.7 + 0.45 * grain) * (0.55 + 0.45 * gap);
    }
    return base * (0.96 + 0.08 * valueNoise(p * 2.5));
}

// The land: its four grounds blended by its vertices' weights, each in its own pattern, the blend's
// edges broken up by noise so that paint and slopes end in patches, not lines.
vec3 terrainColor(vec3 p, vec3 n) {
    float patches = fbm(p * 0.35);
    vec4 w = groundWeights * (0.75 + 0.5 * vec4(1.0 - patches, patches, valueNoise(p * 0.5), fbm(p * 0.7)));
    w /= max(w.x + w.y + w.z + w.w, 0.0001);
    float blades = valueNoise(vec3(p.xz * 9.0, p.y * 9.0));
    vec3 grass = mix(groundColors[0] * 0.88, groundColors[0] * vec3(1.12, 1.08, 0.8), smoothstep(0.3, 0.8, patches)) * (0.9 + 0.16 * blades);
    vec3 dirt = groundColors[1] * (0.7 + 0.45 * fbm(p * 0.9)) + vec3(0.05) * step(0.84, valueNoise(vec3(p.xz * 14.0, 0.0)));
    vec3 sand = groundColors[2] * (0.86 + 0.18 * valueNoise(p * 3.0));
    vec3 rock = groundColors[3] * (0.65 + 0.45 * fbm(p * 1.3 + n * 2.0));
    return grass * w.x + dirt * w.y + sand * w.z + rock * w.w;
}

// The lamps' light: it falls off smoothly to nothing at each lamp's range, and a little of it reaches
// faces turned away, as light bounced off the ground around the lamp would.
vec3 lampLight(vec3 p, vec3 n) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        if (i >= lampCount) break;
        vec3 toLamp = lamps[i].xyz - p;
        float distance = length(toLamp);
        float reach = clamp(1.0 - distance / lamps[i].w, 0.0, 1.0);
        float facing = max(dot(n, toLamp / max(distance, 0.001)), 0.0);
        sum += lampColors[i] * (0.2 + 0.8 * facing) * reach * reach;
    }
    return sum;
}

// Sky light from above, a dim bounce from below.
vec3 ambientLight(vec3 n) {
    vec3 ground = skyHorizon * vec3(0.45, 0.42, 0.35);
    return mix(ground, mix(skyHorizon, skyZenith, 0.6), n.y * 0.5 + 0.5) * 0.55;
}

void main() {
    vec3 n = normalize(worldNormal);
    vec3 toCamera = normalize(cameraPosition - worldPosition);
    float alpha = color.a;
    vec3 base;
    float shine;
    if (surface == 6) { // water: a moving surface, fresnel reflection of the sky, a sun glint
        float t = time * 0.6;
        vec3 q = worldPosition * 0.8;
        vec2 slope = vec2(valueNoise(q + vec3(t, 0.0, t * 0.7)) - valueNoise(q + vec3(0.37, 0.0, 0.0) + vec3(t, 0.0, t * 0.7)),
                          valueNoise(q * 1.7 + vec3(-t, 0.0, t)) - valueNoise(q * 1.7 + vec3(0.0, 0.0, 0.31) + vec3(-t, 0.0, t)));
        n = normalize(n + vec3(slope.x, 0.0, slope.y) * 1.6);
        float fresnel = pow(1.0 - max(dot(n, toCamera), 0.0), 3.0);
        base = mix(color.rgb, mix(skyHorizon, skyZenith, 0.4), 0.25 + 0.6 * fresnel);
        alpha = clamp(color.a + 0.35 * fresnel, 0.0, 1.0);
        shine = 1.0;
    } else if (surface == 8) { // glow: its own light, seen through more of the fog
        float distance = length(cameraPosition - worldPosition);
        float fog = 1.0 - exp(-pow(distance * fogDensity * 0.5, 2.0));
        fragColor = vec4(mix(color.rgb, skyHorizon, clamp(fog, 0.0, 1.0)), alpha);
        return;
    } else if (surface == 16) { // the terrain's blend of grounds, past the materials' surfaces
        base = terrainColor(worldPosition, n);
        shine = 0.05;
    } else {
        base = surfaceColor(color.rgb, worldPosition, n, shine);
    }
    float sun = max(dot(n, towardsSun), 0.0) * sunVisibility(n);
    vec3 halfway = normalize(towardsSun + toCamera);
    float highlight = pow(max(dot(n, halfway), 0.0), 48.0) * shine * sun;
    vec3 lit = base * (ambientLight(n) + sunColor * sun * 0.85 + lampLight(worldPosition, n)) + sunColor * highlight;
    float distance = length(cameraPosition - worldPosition);
    float fog = 1.0 - exp(-pow(distance * fogDensity, 2.0));
    fragColor = vec4(mix(lit, skyHorizon, clamp(fog, 0.0, 1.0)), alpha);
}
)";

// The shadow pass only needs depth.
const char* const kShadowVertex = INSTANCED_MESH_INPUTS R"(
uniform mat4 lightViewProjection;
void main() {
    gl_Position = lightViewProjection * mat4(model0, model1, model2, model3) * vec4(position, 1.0);
}
)";

// Serves both shadow programs, instanced meshes and models, so it may not ask for any varying. The
// white it writes goes nowhere: the shadow framebuffer has no colour attachment and its draw
// buffers are switched off. The depth that matters comes from gl_Position through the rasterizer,
// with the polygon offset added. Writing gl_FragDepth here would replace that value and lose the
// offset, and a discard would cut holes in the shadows.
const char* const kShadowFragment = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

// One triangle over the whole screen, at the far plane; each pixel looks along its own ray.
const char* const kSkyVertex = R"(
uniform mat4 inverseViewProjection;
out vec3 ray;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = inverseViewProjection * vec4(corner, 1.0, 1.0);
    vec4 near = inverseViewProjection * vec4(corner, -1.0, 1.0);
    ray = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The interpolated ray is not of unit length, so it is normalised per pixel, and its y is then the
// sine of the elevation. Both halves start from `skyHorizon` at y = 0, so there is no seam, and
// fog fades the world into the same colour. At y = 0.25 the sky is 0.25^0.55, about 0.47, of the
// way to the zenith; the ground reaches its full tint at y = -0.25. The sun's disc is solid within
// about 1.8 degrees of `towardsSun` and gone at about 2.6, which holds only while that vector has
// unit length.
const char* const kSkyFragment = R"(
in vec3 ray;
uniform vec3 skyZenith;
uniform vec3 skyHorizon;
uniform vec3 towardsSun;
uniform vec3 sunColor;
out vec4 fragColor;
void main() {
    vec3 d = normalize(ray);
    float up = d.y;
    vec3 sky = mix(skyHorizon, skyZenith, pow(clamp(up, 0.0, 1.0), 0.55));
    vec3 ground = mix(skyHorizon, skyHorizon * vec3(0.55, 0.55, 0.5), clamp(-up * 4.0, 0.0, 1.0));
    vec3 c = up >= 0.0 ? sky : ground;
    float toSun = max(dot(d, towardsSun), 0.0);
    c += sunColor * (pow(toSun, 12.0) * 0.25 + pow(toSun, 200.0) * 0.5);
    c = mix(c, sunColor * 1.2, smoothstep(0.9990, 0.9995, toSun));
    fragColor = vec4(c, 1.0);
}
)";

// Camera-facing quads, one instance per particle: centre and size, then colour.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 corner;
layout(location = 1) in vec4 centreAndSize;
layout(location = 2) in vec4 tint;
uniform mat4 viewProjection;
uniform vec3 cameraRight;
uniform vec3 cameraUp;
out vec2 uv;
out vec4 particleColor;
void main() {
    uv = corner * 2.0 - 1.0;
    particleColor = tint;
    vec3 world = centreAndSize.xyz + (cameraRight * uv.x + cameraUp * uv.y) * centreAndSize.w * 0.5;
    gl_Position = viewProjection * vec4(world, 1.0);
}
)";

// Turns the square quad into a soft round spot: `uv` runs from -1 to 1, so its length passes 1
// towards the corners and the alpha is 0 there. It is full up to 0.3 of the radius and half at
// 0.65, the middle of the smoothstep. The spot is as wide as the particle's size, because the
// vertex shader goes half that size to each side. Colour is not multiplied by alpha, so blending
// has to do that. Neither sunlight nor fog is applied, so a particle keeps its own colour at any
// distance.
const char* const kParticleFragment = R"(
in vec2 uv;
in vec4 particleColor;
out vec4 fragColor;
void main() {
    float falloff = 1.0 - smoothstep(0.3, 1.0, length(uv));
    fragColor = vec4(particleColor.rgb, particleColor.a * falloff);
}
)";

// A sign's line: its text texture on a quad in the world, tinted like the UI's texts.
const char* const kSignVertex = R"(
layout(location = 0) in vec2 corner;
uniform mat4 placement;
uniform vec4 uvRect; // the text's image in the atlas
out vec2 uv;
void main() {
    uv = mix(uvRect.xy, uvRect.zw, corner);
    gl_Position = placement * vec4(corner, 0.0, 1.0);
}
)";

// Only the atlas's red channel is read, as the share of the pixel that the glyph covers, so the
// colour comes wholly from the uniform. Coverage 0.5 with a colour alpha of 0.8 gives 0.4. The
// colour is not multiplied by alpha, so ordinary source-alpha blending is expected; without
// blending the whole quad would show as a filled rectangle. Pixels between the letters get alpha 0
// but are not discarded, so they would still write depth if depth writes were on.
const char* const kSignFragment = R"(
in vec2 uv;
uniform vec4 color;
uniform sampler2D glyphs;
out vec4 fragColor;
void main() {
    fragColor = vec4(color.rgb, color.a * texture(glyphs, uv).r);
}
)";

// The UI: quads placed in window pixels, all of them one instanced draw, each instance carrying its own
// look (ui_batch.h). A quad is a plain rectangle, a text from the atlas with its outline, or a skinned
// one drawn from its distance to a rounded rectangle (corner, border, a soft shadow, a top-lit bevel)
// and an icon drawn the same way, so edges stay smooth at any size.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 corner;
layout(location = 1) in vec4 rect;
layout(location = 2) in vec4 color;
layout(location = 3) in vec4 shape;
layout(location = 4) in vec4 uvRect;
layout(location = 5) in vec4 borderColor;
layout(location = 6) in vec4 iconColor;
layout(location = 7) in vec4 iconBox;
layout(location = 8) in vec4 skin;
layout(location = 9) in vec4 outline;
layout(location = 10) in vec4 mode;
uniform vec2 windowSize;
out vec2 pixel;
flat out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vUvRect;
flat out vec4 vBorderColor;
flat out vec4 vIconColor;
flat out vec4 vIconBox;
flat out vec4 vSkin;
flat out vec4 vOutline;
flat out vec4 vMode;
void main() {
    vec2 p = mix(rect.xy, rect.zw, corner);
    pixel = p;
    vColor = color;
    vShape = shape;
    vUvRect = uvRect;
    vBorderColor = borderColor;
    vIconColor = iconColor;
    vIconBox = iconBox;
    vSkin = skin;
    vOutline = outline;
    vMode = mode;
    gl_Position = vec4(p.x / windowSize.x * 2.0 - 1.0, 1.0 - p.y / windowSize.y * 2.0, 0.0, 1.0);
}
)";

// Shapes are signed distances in pixels, negative inside, and clamp(0.5 - d) makes a one-pixel
// edge: d = -0.5 gives 1, 0 gives 0.5, 0.5 gives 0. Layers go fill, border, icon, then the shadow
// beneath. The shadow spreads by its size and is shifted down by half of it, so the instance's
// `rect` must reach 1.5 times that size below `shape`, or the quad cuts it off. `icon` is a global
// that main() sets before iconShape() reads it. Outline copies multiply what stays clear: two at
// 0.5 cover 0.75.
const char* const kUiFragment = R"(
in vec2 pixel;
flat in vec4 vColor;
flat in vec4 vShape;   // skinned: the rounded rectangle; text: the text's image; min x, min y, max x, max y in pixels
flat in vec4 vUvRect;  // text: its image in the atlas
flat in vec4 vBorderColor;
flat in vec4 vIconColor;
flat in vec4 vIconBox; // centre x, y and half the size in pixels, then the corner radius
flat in vec4 vSkin;    // border width, shadow size, icon, pressed
flat in vec4 vOutline; // text: the outline's colour
flat in vec4 vMode;    // 0 plain, 1 text, 2 skinned; then the outline's width
uniform sampler2D glyphs; // the text atlas: coverage in red
out vec4 fragColor;
int icon;

// How much of the text covers `p` (pixels); nothing outside its image.
float textCover(vec2 p) {
    vec2 t = (p - vShape.xy) / max(vShape.zw - vShape.xy, vec2(1e-3));
    if (t.x < 0.0 || t.y < 0.0 || t.x > 1.0 || t.y > 1.0) return 0.0;
    return texture(glyphs, mix(vUvRect.xy, vUvRect.zw, t)).r;
}

// A text, and its outline: the text seen from eight places around its own, a little lower, each
// laid over the last as eight copies of it would be, with the text itself on top.
vec4 text() {
    vec4 color = vColor;
    float a = color.a * textCover(pixel);
    if (vOutline.a <= 0.0) return vec4(color.rgb, a);
    float w = vMode.y;
    float clear = 1.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            if (x != 0 || y != 0) clear *= 1.0 - vOutline.a * textCover(pixel - vec2(float(x), float(y)) * w - vec2(0.0, w * 0.5));
    float o = 1.0 - clear;
    float total = a + o * (1.0 - a);
    return vec4((color.rgb * a + vOutline.rgb * o * (1.0 - a)) / max(total, 1e-4), total);
}

float roundedBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float segment(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    return length(pa - ba * clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0));
}
float triangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    vec2 e0 = b - a, e1 = c - b, e2 = a - c;
    vec2 v0 = p - a, v1 = p - b, v2 = p - c;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)), vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
float star(vec2 p, float r) {
    float d = 1e5;
    for (int i = 0; i < 5; ++i) {
        float a0 = 6.2831853 * float(i) / 5.0 + 1.5707963;
        float a1 = a0 + 6.2831853 / 10.0;
        float a2 = a0 - 6.2831853 / 10.0;
        vec2 tip = vec2(cos(a0), -sin(a0)) * r;
        vec2 in1 = vec2(cos(a1), -sin(a1)) * r * 0.42;
        vec2 in2 = vec2(cos(a2), -sin(a2)) * r * 0.42;
        d = min(d, triangle(p, tip, in1, in2));
        d = min(d, triangle(p, vec2(0.0), in1, in2));
    }
    return d;
}

// Icons in a box of -1..1 (y down); negative inside.
float iconShape(vec2 p) {
    if (icon == 1) { // lock: a body and a shackle
        float body = roundedBox(p - vec2(0.0, 0.25), vec2(0.62, 0.5), 0.12);
        float shackle = abs(length(vec2(p.x, min(p.y + 0.25, 0.0))) - 0.38) - 0.11;
        shackle = max(shackle, p.y - 0.0);
        float hole = length(p - vec2(0.0, 0.22)) - 0.11;
        return max(min(body, shackle), -hole);
    }
    if (icon == 2) return min(roundedBox(p - vec2(-0.33, 0.0), vec2(0.17, 0.62), 0.05), roundedBox(p - vec2(0.33, 0.0), vec2(0.17, 0.62), 0.05));
    if (icon == 3) return triangle(p, vec2(-0.45, -0.65), vec2(-0.45, 0.65), vec2(0.65, 0.0)) - 0.04;
    if (icon == 4) { // home: a roof over a house with a door
        float roof = triangle(p, vec2(-0.8, -0.05), vec2(0.8, -0.05), vec2(0.0, -0.75));
        float house = roundedBox(p - vec2(0.0, 0.32), vec2(0.52, 0.4), 0.04);
        float door = roundedBox(p - vec2(0.0, 0.5), vec2(0.14, 0.23), 0.02);
        return max(min(roof, house), -door);
    }
    if (icon == 5) { // retry: an open ring with an arrow head
        float ring = abs(length(p) - 0.52) - 0.12;
        ring = max(ring, -roundedBox(p - vec2(0.3, -0.3), vec2(0.3, 0.3), 0.0));
        float head = triangle(p, vec2(0.1, -0.85), vec2(0.1, -0.2), vec2(0.55, -0.52));
        return min(ring, head);
    }
    if (icon == 6) { // next: two arrow heads
        return min(triangle(p, vec2(-0.7, -0.55), vec2(-0.7, 0.55), vec2(0.0, 0.0)), triangle(p, vec2(0.0, -0.55), vec2(0.0, 0.55), vec2(0.7, 0.0))) - 0.03;
    }
    if (icon == 7) { // coin: a disc with a ring and a bar
        float disc = length(p) - 0.78;
        float ring = abs(length(p) - 0.56) - 0.06;
        float bar = roundedBox(p, vec2(0.1, 0.32), 0.04);
        return max(disc, -min(ring, bar));
    }
    if (icon == 8) { // video: a camera body and its lens
        float body = roundedBox(p - vec2(-0.18, 0.0), vec2(0.5, 0.4), 0.1);
        float lens = triangle(p, vec2(0.3, 0.0), vec2(0.8, -0.4), vec2(0.8, 0.4));
        return min(body, lens);
    }
    if (icon == 9) return star(p, 0.85);
    if (icon == 10) { // gear: a toothed wheel with a hole
        float a = atan(p.y, p.x);
        float teeth = length(p) - 0.62 - 0.16 * smoothstep(-0.2, 0.2, cos(a * 8.0));
        return max(teeth, -(length(p) - 0.24));
    }
    if (icon == 11) { // heart: two lobes over a point
        float lobes = min(length(p - vec2(-0.34, -0.2)) - 0.38, length(p - vec2(0.34, -0.2)) - 0.38);
        return min(lobes, triangle(p, vec2(-0.7, 0.0), vec2(0.7, 0.0), vec2(0.0, 0.78)));
    }
    if (icon == 12) { // bolt: a lightning stroke
        return min(triangle(p, vec2(0.25, -0.85), vec2(-0.5, 0.12), vec2(0.12, 0.12)),
                   triangle(p, vec2(-0.12, -0.12), vec2(0.5, -0.12), vec2(-0.25, 0.85))) - 0.02;
    }
    return 1e5;
}

void main() {
    int mode = int(vMode.x + 0.5);
    if (mode == 0) { fragColor = vColor; return; }
    if (mode == 1) { fragColor = text(); return; }
    vec4 color = vColor;
    vec4 shape = vShape;
    vec4 borderColor = vBorderColor;
    vec4 iconColor = vIconColor;
    vec3 iconBox = vIconBox.xyz;
    float borderWidth = vSkin.x;
    float shadowSize = vSkin.y;
    float pressed = vSkin.w;
    icon = int(vSkin.z + 0.5);
    vec2 centre = (shape.xy + shape.zw) * 0.5;
    vec2 halfSize = (shape.zw - shape.xy) * 0.5;
    float r = min(vIconBox.w, min(halfSize.x, halfSize.y));
    float d = roundedBox(pixel - centre, halfSize, r);
    float inside = clamp(0.5 - d, 0.0, 1.0);
    // Lit from above: lighter at the top, darker at the bottom; a pressed button sinks and darkens.
    float height = clamp((pixel.y - shape.y) / max(1.0, shape.w - shape.y), 0.0, 1.0);
    vec3 fill = color.rgb * mix(1.12, 0.86, height) * (1.0 - 0.18 * pressed);
    vec4 c = vec4(fill, color.a);
    if (borderWidth > 0.0) c = mix(c, borderColor, clamp(d + borderWidth + 0.5, 0.0, 1.0) * borderColor.a);
    if (icon > 0) {
        float size = iconBox.z;
        float di = iconShape((pixel - iconBox.xy) / size) * size;
        float cover = clamp(0.5 - di, 0.0, 1.0);
        float outline = clamp(0.5 - (di - max(1.5, size * 0.08)), 0.0, 1.0);
        c.rgb = mix(c.rgb, vec3(0.0), outline * 0.35);
        c = mix(c, vec4(iconColor.rgb, max(c.a, iconColor.a)), cover * iconColor.a);
        c.a = max(c.a, outline * 0.35 * iconColor.a);
    }
    vec4 result = vec4(c.rgb, c.a * inside);
    if (shadowSize > 0.0) {
        float ds = roundedBox(pixel - centre - vec2(0.0, shadowSize * 0.5), halfSize, r);
        float shadow = (1.0 - smoothstep(-shadowSize, shadowSize, ds)) * 0.35 * color.a;
        result = vec4(mix(vec3(0.0), result.rgb, result.a / max(result.a + shadow * (1.0 - result.a), 0.001)),
                      result.a + shadow * (1.0 - result.a));
    }
    fragColor = result;
}
)";

} // namespace

// The order inside an entry is name, vertex body, fragment body. Some fragment bodies appear
// twice: `mesh` and `model` share their lighting, `shadow` and `modelShadow` their empty colour
// stage, so an edit to one of those has to suit both vertex shaders. The names are what
// ScenePass::build() passes to buildNamed(), so renaming an entry means changing the caller as
// well. A new program needs only a new line, but not at the front, since shaderProgram() falls
// back on the first entry.
const std::vector<ShaderProgramSource>& shaderPrograms() {
    // Built on the first call and kept until the program ends. The vector is const and never
    // grows, so references to its entries stay valid for as long as callers hold them.
    static const std::vector<ShaderProgramSource> programs = {
        {"mesh", kMeshVertex, kMeshFragment},         {"shadow", kShadowVertex, kShadowFragment},
        {"sky", kSkyVertex, kSkyFragment},            {"particle", kParticleVertex, kParticleFragment},
        {"ui", kUiVertex, kUiFragment},               {"sign", kSignVertex, kSignFragment},
        {"model", kModelVertex, kMeshFragment},       {"modelShadow", kModelShadowVertex, kShadowFragment},
    };
    return programs;
}

// A plain search from the front; the table is short and lookups belong to building programs, not
// to drawing. The comparison is of the text and is case-sensitive, so `modelshadow` does not find
// `modelShadow`. The result refers into the static table and must not be freed or changed.
const ShaderProgramSource& shaderProgram(const std::string& name) {
    for (const auto& program : shaderPrograms())
        if (name == program.name) return program;
    // An unknown name gives the `mesh` program instead of an error, because a reference cannot be
    // empty. A misspelt name therefore compiles and links without complaint and shows up only as
    // wrong drawing or uniforms that are not found.
    return shaderPrograms().front();
}

std::string sourceFor(Dialect dialect, Stage stage, const char* body) {
    // Any dialect other than Desktop330 gets the ES header. ES fragment shaders have no default
    // precision for floats, so without that line they do not compile. The precision for ints
    // matters at link time: `surface` is a uniform of both the mesh's vertex and fragment stages,
    // and ES requires the same precision on both sides, while the defaults are highp in the vertex
    // stage and mediump in the fragment stage.
    std::string source = dialect == Dialect::Desktop330 ? "#version 330 core\n"
                                                        : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    // ES gives sampler2DShadow no default precision, unlike sampler2D, so the mesh fragment
    // shader's `shadowMap` would not compile without this. Fragment bodies that have no such
    // sampler are unaffected by the extra line, and no vertex body here uses one.
    if (dialect == Dialect::Es300 && stage == Stage::Fragment) source += "precision highp sampler2DShadow;\n";
    // The header ends in a line break, so a body that starts directly with a layout declaration,
    // as those with shared inputs do, still begins on a line of its own.
    source += body;
    return source;
}

} // namespace engine::gl
