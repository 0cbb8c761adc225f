#include "engine/render/gl/draw_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/animation.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer_grid.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/number_roll.h"
#include "engine/world/scatter.h"

namespace engine::gl {

namespace {

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Scenes use +z forward with +x to the right; GL's eye space looks down -z. Mirroring z on the way
// in keeps +x on the right of the screen.
glm::mat4 viewOf(const Transform& camera) {
    const glm::mat4 worldToCamera =
        glm::mat4_cast(glm::conjugate(camera.rotation())) * glm::translate(glm::mat4(1.0f), -camera.position());
    return glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f}) * worldToCamera;
}

glm::mat4 projectionOf(const Camera& camera, float aspect) {
    // Bad clip planes or a window without area would give a singular matrix; draw something instead.
    const float nearClip = std::max(camera.nearClip, 0.001f);
    const float farClip = std::max(camera.farClip, nearClip * 2.0f);
    const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
    return glm::perspective(glm::radians(fov), aspect > 0.0f ? aspect : 1.0f, nearClip, farClip);
}

Color mixColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

// The sun stands high behind the left shoulder of a camera looking along +z, so that fronts, tops
// and sides of boxes read as three shades and shadows fall forward to the right.
const glm::vec3 kTowardsSun = glm::normalize(glm::vec3(-0.45f, 0.8f, -0.4f));

// Half the width of the square of ground around the camera's focus that casts and takes shadows.
constexpr float kShadowReach = 40.0f;
// How far ahead of the camera that square is centred.
constexpr float kShadowFocus = 18.0f;
// How deep the sun's view reaches on either side of the focus.
constexpr float kShadowDepth = 120.0f;

float largestScale(const glm::mat4& model) {
    return std::sqrt(std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])), glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                               glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))}));
}

bool seeThrough(const Material* material) { return material && (material->color.a < 1.0f || material->surface == Surface::Water); }

// Batches stay in the order their first mesh was met, so a scene draws the same way every frame.
class BatchCollector {
public:
    BatchCollector(SceneView& view, SceneView& previous, const RendererGrid& grid)
        : view_(view), previous_(previous), volume_(view.projection * view.view), light_(lightViewProjection(view, 0)),
          byKey_(static_cast<size_t>(grid.keyCount()), kNone), shadowByMesh_{} {}

    // A renderer culled on its own, for the camera and for the sun.
    void add(const Renderer& renderer) {
        const glm::mat4& model = renderer.transform().localToWorld();
        const glm::vec3 centre(model[3]);
        const float radius = boundingRadius(renderer.mesh()) * largestScale(model);
        const Material* material = renderer.mainMaterial();
        if (!seeThrough(material) && light_.holds(centre, radius)) shadowBatch(renderer.mesh()).models.push_back(model);
        if (!volume_.holds(centre, radius)) {
            ++view_.culled;
            return;
        }
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
        static const Asset<Material> none;
        const auto& materials = renderer.materials();
        batchFor(renderer.mesh(), materials.empty() ? none : materials.front(), mirrored).models.push_back(model);
    }

    // A cell of unmoving renderers, whole: a cell reaching into the view is drawn with all of its runs
    // (what lies past the edge is clipped), which costs the GPU a few instances and saves testing each.
    void add(const RendererGrid::Cell& cell) {
        const glm::vec3 centre = (cell.low + cell.high) * 0.5f;
        const float radius = glm::length(cell.high - cell.low) * 0.5f;
        if (volume_.holds(centre, radius)) {
            for (const RendererGrid::Run& run : cell.runs)
                if (!run.models.empty()) batchFor(run).runs.emplace_back(run.models);
        } else {
            view_.culled += cell.instances;
        }
        if (!light_.holds(centre, radius)) return;
        for (const RendererGrid::Run& run : cell.runs)
            if (!run.models.empty() && !seeThrough(run.material.get())) shadowBatch(run.mesh).runs.emplace_back(run.models);
    }

    // A mesh placed without a renderer (scenery), already known to be in view; it casts its shadow
    // while it is.
    void add(PrimitiveMesh mesh, const Asset<Material>& material, const glm::mat4& model) {
        batchFor(mesh, material, false).models.push_back(model);
        if (!seeThrough(material.get())) shadowBatch(mesh).models.push_back(model);
    }

    const ViewVolume& volume() const { return volume_; }

private:
    static constexpr std::pair<int, int> kNone{-1, -1};

    // A run's batch, found once a frame for every run of the same key.
    MeshBatch& batchFor(const RendererGrid::Run& run) {
        auto& found = byKey_[static_cast<size_t>(run.key)];
        if (found != kNone) return (found.first ? view_.transparent : view_.opaque)[static_cast<size_t>(found.second)];
        MeshBatch& batch = batchFor(run.mesh, run.material, run.mirrored);
        const bool transparent = seeThrough(run.material.get());
        found = {transparent ? 1 : 0, static_cast<int>(&batch - (transparent ? view_.transparent : view_.opaque).data())};
        return batch;
    }

    // Neighbours in the shown list mostly share a batch (a prefab's copies, a fence's rails): the last
    // one found is asked first.
    MeshBatch& batchFor(PrimitiveMesh mesh, const Asset<Material>& asset, bool mirrored) {
        const Material* material = asset.get();
        const Color color = material ? material->color : kNoMaterialColor;
        const Surface surface = material ? material->surface : Surface::Plain;
        auto& list = seeThrough(material) ? view_.transparent : view_.opaque;
        auto& old = seeThrough(material) ? previous_.transparent : previous_.opaque;
        auto matches = [&](const MeshBatch& batch) { return batch.mesh == mesh && batch.material.get() == material && batch.mirrored == mirrored; };
        if (last_ && last_->list == &list && matches(list[last_->index])) return list[last_->index];
        for (size_t i = 0; i < list.size(); ++i)
            if (matches(list[i])) {
                last_ = Found{&list, i};
                return list[i];
            }
        MeshBatch& batch = list.emplace_back(reused(old, matches));
        batch.mesh = mesh;
        batch.material = asset;
        batch.color = color;
        batch.surface = surface;
        batch.mirrored = mirrored;
        last_ = Found{&list, list.size() - 1};
        return batch;
    }

    MeshBatch& shadowBatch(PrimitiveMesh mesh) {
        auto& index = shadowByMesh_[static_cast<size_t>(mesh)];
        if (index > 0) return view_.shadowCasters[static_cast<size_t>(index - 1)];
        view_.shadowCasters.push_back(reused(previous_.shadowCasters, [&](const MeshBatch& b) { return b.mesh == mesh; }));
        view_.shadowCasters.back().mesh = mesh;
        index = static_cast<int>(view_.shadowCasters.size());
        return view_.shadowCasters.back();
    }

    // The same batch's buffers from the last frame, emptied, when it had one.
    template <class Matches>
    static MeshBatch reused(std::vector<MeshBatch>& old, const Matches& matches) {
        MeshBatch batch;
        for (MeshBatch& last : old)
            if (matches(last)) {
                batch.models = std::move(last.models);
                batch.runs = std::move(last.runs);
                batch.models.clear();
                batch.runs.clear();
                break;
            }
        return batch;
    }

    struct Found {
        const std::vector<MeshBatch>* list;
        size_t index;
    };
    SceneView& view_;
    SceneView& previous_;
    ViewVolume volume_;
    ViewVolume light_;
    std::vector<std::pair<int, int>> byKey_; // transparent or not, and the batch's place, by run key
    std::array<int, static_cast<size_t>(PrimitiveMesh::Sheet) + 1> shadowByMesh_; // the shadow batch's place plus one, by mesh
    std::optional<Found> last_;
};

// A skinned mesh bends out of its bind pose's sphere; this much room keeps a raised arm in view.
constexpr float kSkinnedReach = 1.5f;

// A renderer's model mesh, a draw per primitive, after its joint palette when it is skinned.
void addModel(SceneView& view, const ViewVolume& volume, Renderer& renderer, const ModelMesh& mesh) {
    const glm::mat4& world = renderer.transform().localToWorld();
    auto* skinned = mesh.skinned ? dynamic_cast<SkinnedMeshRenderer*>(&renderer) : nullptr;
    // A skinned mesh's bind pose lies in its root bone's space, wherever its renderer's object is.
    const glm::mat4& frame = skinned ? skinned->rootTransform().localToWorld() : world;
    const float scale = std::sqrt(std::max({glm::dot(glm::vec3(frame[0]), glm::vec3(frame[0])), glm::dot(glm::vec3(frame[1]), glm::vec3(frame[1])),
                                            glm::dot(glm::vec3(frame[2]), glm::vec3(frame[2]))}));
    if (!volume.holds(glm::vec3(frame * glm::vec4(mesh.centre, 1.0f)), mesh.radius * scale * (skinned ? kSkinnedReach : 1.0f))) {
        ++view.culled;
        return;
    }
    ModelDraw draw;
    draw.model = renderer.model();
    draw.mesh = &mesh;
    draw.mirrored = glm::determinant(glm::mat3(world)) < 0.0f;
    draw.world = world;
    if (skinned) {
        draw.firstJoint = static_cast<int>(view.joints.size());
        skinned->pose(view.joints);
        draw.jointCount = static_cast<int>(view.joints.size()) - draw.firstJoint;
    }
    const auto& slots = renderer.materials();
    const Model& model = *renderer.model();
    for (size_t p = 0; p < mesh.primitives.size(); ++p) {
        const int index = mesh.primitives[p].material;
        const Material* slot = p < slots.size() ? slots[p].get() : nullptr;
        draw.primitive = static_cast<int>(p);
        draw.color = slot ? slot->color : index >= 0 ? model.materials[index].baseColor : kNoMaterialColor;
        draw.surface = slot ? slot->surface : Surface::Plain;
        (draw.color.a < 1.0f ? view.seeThroughModels : view.models).push_back(draw);
    }
}

// Unmoving renderers by cells of the grid, the others one by one, so a frame walks no scene and tests
// few spheres.
void collectMeshes(const RendererGrid& grid, SceneView& view, BatchCollector& batches) {
    for (const RendererGrid::Cell& cell : grid.cells())
        if (cell.instances > 0) batches.add(cell);
    for (Renderer* renderer : grid.moving()) {
        if (const ModelMesh* mesh = renderer->modelMesh()) addModel(view, batches.volume(), *renderer, *mesh);
        else if (renderer->mesh() != PrimitiveMesh::None) batches.add(*renderer);
    }
}

// Scenery by whole cells near the camera: near ones in full, farther ones in their far forms, the
// farthest not at all.
void collectScenery(Engine& engine, const glm::vec3& camera, BatchCollector& batches, SceneView& view) {
    for (const Scatter* scatter : Scatter::shown(engine).items())
        scatter->forCellsNear(
            {camera.x, camera.z}, scatter->viewDistance + Scatter::kCellSize,
            [&](glm::vec3 centre, float radius, int instances) {
                const bool seen = batches.volume().holds(centre, radius);
                if (!seen) view.culled += instances;
                return seen;
            },
            [&](const ScatterCell& cell) {
            const float distance = glm::length(cell.centre - camera) - cell.radius;
            if (distance > scatter->viewDistance) return;
            if (!batches.volume().holds(cell.centre, cell.radius)) {
                view.culled += cell.instances;
                return;
            }
            for (const ScatterPart& part : distance > scatter->farDistance ? cell.far : cell.near)
                batches.add(part.mesh, scatter->materialOf(part.slot), part.model);
        });
}

// The terrain's chunks within the far plane and in view.
void collectTerrain(Engine& engine, SceneView& view, const ViewVolume& volume) {
    for (const Terrain* terrain : Terrain::shown(engine).items()) {
        const auto& mesh = terrain->mesh();
        if (!mesh) continue;
        TerrainDraw draw{mesh, {}};
        const glm::vec3 eye(glm::inverse(mesh->model) * glm::vec4(view.cameraPosition, 1.0f));
        mesh->forChunksNear({eye.x, eye.z}, view.farClip, [&](int index) {
            const TerrainChunk& chunk = mesh->chunks[static_cast<size_t>(index)];
            if (volume.holds(glm::vec3(mesh->model * glm::vec4(chunk.centre, 1.0f)), chunk.radius))
                draw.chunks.push_back(index);
            else
                ++view.culled;
        });
        if (!draw.chunks.empty()) view.terrain.push_back(std::move(draw));
    }
}

// How dark a dialog's backdrop makes what lies behind it.
constexpr float kBackdropAlpha = 0.6f;

// The opacity an "alpha" animation on the object leaves.
float animatedAlpha(const GameObject& object) {
    const auto* animation = object.getComponent<Animation>();
    return animation ? animation->alpha() : 1.0f;
}

// A button that cannot be pressed is drawn greyed and half transparent, so the player sees why
// nothing happens.
Color controlTint(const UiElement& element) {
    const auto* button = dynamic_cast<const Button*>(element.control);
    if (button && !button->interactable) return {0.78f, 0.78f, 0.78f, 0.5f};
    return {};
}

} // namespace

SceneView sceneView(Engine& engine, float aspect, SceneView&& previous) {
    SceneView view;
    view.particles = std::move(previous.particles);
    view.particles.clear();
    view.models = std::move(previous.models);
    view.models.clear();
    view.seeThroughModels = std::move(previous.seeThroughModels);
    view.seeThroughModels.clear();
    view.joints = std::move(previous.joints);
    view.joints.clear();
    view.lamps = std::move(previous.lamps);
    view.lamps.clear();
    const auto* settings = engine.service<RenderSettings>();
    const auto sky = settings ? settings->skybox() : nullptr;
    view.sky = skyLookOf(sky.get());

    const Camera* camera = Camera::main(engine);
    if (!camera) return view;
    view.hasCamera = true;
    view.view = viewOf(camera->transform());
    view.projection = projectionOf(*camera, aspect);
    view.cameraPosition = camera->transform().position();
    view.farClip = camera->farClip;
    view.fog = camera->fog;
    RendererGrid& grid = RendererGrid::of(engine);
    grid.file();
    BatchCollector batches(view, previous, grid);
    collectMeshes(grid, view, batches);
    collectScenery(engine, view.cameraPosition, batches, view);
    collectTerrain(engine, view, batches.volume());
    collectLamps(engine, batches.volume(), view.cameraPosition, view.sky.darkness, view.lamps);
    if (const auto* particles = engine.service<ParticleSystem>()) {
        const ViewVolume& volume = batches.volume();
        for (const ParticleSprite& sprite : particles->sprites())
            if (volume.holds(sprite.position, sprite.size)) view.particles.push_back(sprite);
    }
    return view;
}

size_t MeshBatch::count() const {
    size_t count = models.size();
    for (const auto& run : runs) count += run.size();
    return count;
}

const glm::mat4& MeshBatch::instance(size_t i) const {
    if (i < models.size()) return models[i];
    i -= models.size();
    for (const auto& run : runs) {
        if (i < run.size()) return run[i];
        i -= run.size();
    }
    static const glm::mat4 none{1.0f};
    return none;
}

int SceneView::instances() const {
    int count = 0;
    for (const auto* list : {&opaque, &transparent})
        for (const MeshBatch& batch : *list) count += static_cast<int>(batch.count());
    return count;
}

int SceneView::shadowInstances() const {
    int count = 0;
    for (const MeshBatch& batch : shadowCasters) count += static_cast<int>(batch.count());
    return count;
}

glm::mat4 lightViewProjection(const SceneView& view, int texels) {
    const glm::mat4 cameraToWorld = glm::inverse(view.view);
    const glm::vec3 forward = glm::normalize(glm::vec3(cameraToWorld * glm::vec4(0, 0, -1, 0)));
    const glm::vec3 focus = view.cameraPosition + forward * kShadowFocus;
    const glm::vec3 sun = view.sky.towardsSun;
    const glm::vec3 up = std::abs(sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The light looks from a fixed direction; moving its eye by whole texels keeps every shadow edge
    // on the same texels from frame to frame. Unmoved, the square is a texel larger all round, so
    // that it holds the moved one.
    const glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), -sun, up);
    glm::vec3 focusInLight(lightView * glm::vec4(focus, 1.0f));
    float reach = kShadowReach;
    if (texels > 0) {
        const float texel = 2.0f * kShadowReach / static_cast<float>(texels);
        focusInLight.x = std::floor(focusInLight.x / texel) * texel;
        focusInLight.y = std::floor(focusInLight.y / texel) * texel;
    } else {
        reach += 1.0f;
    }
    const glm::mat4 projection = glm::ortho(focusInLight.x - reach, focusInLight.x + reach, focusInLight.y - reach, focusInLight.y + reach,
                                            -focusInLight.z - kShadowDepth, -focusInLight.z + kShadowDepth);
    return projection * lightView;
}

SkyLook skyLookOf(const Material* sky) {
    SkyLook look;
    look.towardsSun = kTowardsSun;
    if (!sky) {
        look.zenith = look.horizon = kNoSkyColor;
        look.sun = {0.8f, 0.8f, 0.8f, 1.0f};
        return look;
    }
    look.zenith = {sky->color.r, sky->color.g, sky->color.b, 1.0f};
    look.horizon = sky->horizon.a > 0.0f ? Color{sky->horizon.r, sky->horizon.g, sky->horizon.b, 1.0f}
                                         : mixColor(look.zenith, {1.0f, 1.0f, 1.0f, 1.0f}, 0.45f);
    look.sun = mixColor({1.0f, 0.97f, 0.9f, 1.0f}, look.horizon, 0.25f);
    // Only a night sky takes much of the sun away: a dusk one leaves the course in plain view.
    look.darkness = skyDarkness(look.zenith);
    const float sunShare = 1.0f - 0.6f * look.darkness * look.darkness;
    look.sun = {look.sun.r * sunShare, look.sun.g * sunShare, look.sun.b * sunShare, 1.0f};
    return look;
}

ViewVolume::ViewVolume(const glm::mat4& viewProjection) {
    // Each clip plane is a row sum of the matrix; a sphere wholly behind one is out of view.
    const glm::mat4 m = glm::transpose(viewProjection);
    const glm::vec4 planes[] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (int i = 0; i < 6; ++i) {
        const float length = glm::length(glm::vec3(planes[i]));
        planes_[i] = length > 0.0f ? planes[i] / length : glm::vec4(0.0f);
    }
}

bool ViewVolume::holds(glm::vec3 centre, float radius) const {
    for (const glm::vec4& plane : planes_)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
    return true;
}

bool ViewVolume::surrounds(glm::vec3 centre, float radius) const {
    for (const glm::vec4& plane : planes_)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < radius) return false;
    return true;
}

bool sphereInView(const glm::mat4& viewProjection, glm::vec3 centre, float radius) {
    return ViewVolume(viewProjection).holds(centre, radius);
}

std::vector<UiDraw> uiDrawList(Engine& engine, const UiScreen& screen) {
    std::vector<UiDraw> draws;
    // The solid quads drawn so far, which a text may sit on.
    std::vector<ScreenRect> solid;
    for (const UiElement& element : uiElements(engine, screen)) {
        const float alpha = animatedAlpha(*element.object);
        const float unit = element.layout.pixelsPerUnit.y;
        if (element.image) {
            const Sprite* sprite = element.image->sprite.get();
            Color color = element.image->color;
            if (sprite) color = times(color, sprite->color);
            color = times(color, controlTint(element));
            color.a *= alpha;
            const bool icon = sprite && sprite->icon != Icon::None && sprite->iconColor.a * alpha > 0.0f;
            if (element.hasBackdrop()) {
                UiDraw backdrop;
                backdrop.rect = screen.window();
                backdrop.color = {0.0f, 0.0f, 0.0f, kBackdropAlpha * alpha};
                draws.push_back(backdrop);
            }
            if (color.a > 0.0f || icon) {
                UiDraw quad;
                // A background over its whole canvas reaches past the safe area into the notch's
                // corners too, so the screen shows no strip of what lies behind it.
                const bool background = !element.control && element.layout.rect == screen.safe();
                quad.rect = background ? screen.window() : element.layout.rect;
                quad.color = color;
                if (sprite) {
                    quad.corner = sprite->corner * unit;
                    quad.border = sprite->border * unit;
                    quad.borderColor = sprite->borderColor;
                    quad.borderColor.a *= alpha;
                    quad.shadow = sprite->shadow;
                    quad.icon = sprite->icon;
                    quad.iconColor = sprite->iconColor;
                    quad.iconColor.a *= alpha;
                }
                const auto* button = dynamic_cast<const Button*>(element.control);
                quad.pressed = button && button->held() && button->interactable;
                if (color.a >= 0.5f) solid.push_back(quad.rect);
                draws.push_back(std::move(quad));
            }
        }
        if (element.text && !element.text->text.empty()) {
            Color color = element.text->color;
            color.a *= alpha;
            const int pixelSize = static_cast<int>(std::lround(element.text->fontSize * unit));
            if (color.a > 0.0f && pixelSize > 0) {
                UiDraw label;
                label.kind = UiDraw::Kind::Label;
                label.rect = element.layout.rect;
                label.color = color;
                const auto* roll = element.object->getComponent<NumberRoll>();
                const auto rolling = roll && roll->enabled() ? roll->shownText(element.text->text) : std::nullopt;
                label.text = rolling ? *rolling : element.text->text;
                label.pixelSize = pixelSize;
                label.alignment = element.text->alignment;
                const glm::vec2 centre = label.rect.centre();
                const bool onUi = std::any_of(solid.begin(), solid.end(), [&](const ScreenRect& r) { return r.contains(centre); });
                if (!onUi) {
                    const float light = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
                    label.outline = light > 0.5f ? Color{0.0f, 0.0f, 0.0f, 0.8f * color.a} : Color{1.0f, 1.0f, 1.0f, 0.7f * color.a};
                }
                draws.push_back(std::move(label));
            }
        }
    }
    return draws;
}

glm::vec2 textOrigin(const ScreenRect& rect, glm::vec2 textSize, TextAlignment alignment) {
    // TextAlignment lists the rows upper to lower, each from left to right.
    const int index = static_cast<int>(alignment);
    const int column = index % 3; // left, centre, right
    const int row = index / 3;    // upper, middle, lower
    const glm::vec2 room = rect.size() - textSize;
    return rect.min + glm::vec2(room.x * 0.5f * static_cast<float>(column), room.y * 0.5f * static_cast<float>(row));
}

} // namespace engine::gl
