// Loading a generated scene file: 2,000 objects with 5,000 components, and one ten times larger in
// the same run; and 2,000 objects placed as 100 instances of one prefab of 20 objects, each with
// overrides, within the same 30 ms goal. The larger one widens every sibling list tenfold, so that work growing with the square
// of a list (path lookups, sibling-name checks, handler searches) shows. Goals: the first under 30 ms;
// the second at most 11 times the first.
//
// References point as a screen's do: into their own group (a canvas's buttons call its controller,
// forwards and backwards in the file) and to a few objects shared by the whole scene. A second pair of
// runs points every reference at an object anywhere in the scene: the same work, but each reference
// then misses the cache once the scene outgrows it, which shows in its ratio and not in the algorithm.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/io/catalogue.h"
#include "engine/io/scene_reader.h"
#include "engine/io/type_registry.h"

namespace {

struct Panel : engine::Behaviour {
    int order = 0;
    float alpha = 1.0f;
    std::string caption;
    engine::Color tint;
    glm::vec3 offset{0.0f};
    engine::Ref<engine::GameObject> target;
    engine::Asset<engine::Sprite> sprite;
};

struct Clicker : engine::Behaviour {
    engine::Event onClick;
    int presses = 0;
    void Press(int times) { presses += times; }
};

struct Follower : engine::Behaviour {
    engine::Ref<Panel> leader;
    std::vector<engine::Ref<engine::GameObject>> route;
};

void registerBenchTypes(engine::io::TypeRegistry& registry) {
    registry.add<Panel>("Panel")
        .field("order", &Panel::order)
        .field("alpha", &Panel::alpha)
        .field("caption", &Panel::caption)
        .field("tint", &Panel::tint)
        .field("offset", &Panel::offset)
        .field("target", &Panel::target)
        .field("sprite", &Panel::sprite);
    registry.add<Clicker>("Clicker").field("onClick", &Clicker::onClick).handler("Press", &Clicker::Press);
    registry.add<Follower>("Follower").field("leader", &Follower::leader).field("route", &Follower::route);
}

enum class References { Local, Scattered };

// `roots` roots of `width` children each; every object has a Panel and a Clicker, every other one a
// Follower: 2.5 components per object.
std::string generateScene(int roots, int width, References references) {
    const int total = roots * (width + 1);
    unsigned seed = 12345;
    auto random = [&](int below) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(below));
    };
    auto pathOf = [&](int index) {
        int root = index / (width + 1);
        int child = index % (width + 1);
        std::string path = "Group" + std::to_string(root);
        if (child > 0) path += "/Item" + std::to_string(child - 1);
        return path;
    };
    int group = 0; // of the object being written
    auto anyPath = [&] {
        if (references == References::Scattered) return pathOf(random(total));
        // Three in four within the group, the others to the first items of the first group.
        if (random(4) > 0) return pathOf(group * (width + 1) + random(width + 1));
        return pathOf(1 + random(8));
    };
    auto components = [&](int index) {
        std::string c = R"([{"type": "Panel", "fields": {"order": )" + std::to_string(index) +
                        R"(, "alpha": 0.5, "caption": "Item )" + std::to_string(index) +
                        R"(", "tint": "#336699", "offset": [1, 2, 3], "target": ")" + anyPath() + R"(", "sprite": "Panel"}},
          {"type": "Clicker", "fields": {"onClick": [{"target": ")" + anyPath() + R"(", "call": "Press", "arg": 2},
                                                    {"target": ")" + anyPath() + R"(", "call": "SetActive", "arg": false}]}})";
        if (index % 2 == 0)
            c += R"(, {"type": "Follower", "fields": {"leader": ")" + anyPath() + R"(", "route": [")" + anyPath() + R"(", ")" +
                 anyPath() + R"(", ")" + anyPath() + R"("]}})";
        return c + "]";
    };
    std::string text = "{\"objects\": [\n";
    int index = 0;
    for (int r = 0; r < roots; ++r) {
        group = r;
        text += r ? ",\n" : "";
        text += R"({"name": "Group)" + std::to_string(r) + R"(", "components": )" + components(index++) + R"(, "children": [)";
        for (int c = 0; c < width; ++c) {
            text += c ? ",\n  " : "\n  ";
            text += R"({"name": "Item)" + std::to_string(c) + R"(", "transform": {"position": [)" + std::to_string(c) +
                    R"(, 0, 1]}, "components": )" + components(index++) + "}";
        }
        text += "]}";
    }
    return text + "\n]}\n";
}

// A prefab of a root and 19 children, its references within itself and to the scene's "Shared".
std::string generatePrefab() {
    auto components = [](int index) {
        std::string own = index ? "Row/Item" + std::to_string((index + 7) % 19) : "Row";
        return R"([{"type": "Panel", "fields": {"order": )" + std::to_string(index) + R"(, "alpha": 0.5, "caption": "Item", "tint": "#336699",
                   "offset": [1, 2, 3], "target": ")" + own + R"(", "sprite": "Panel"}},
          {"type": "Clicker", "fields": {"onClick": [{"target": "Row", "call": "Press", "arg": 2},
                                                    {"target": "Shared", "call": "SetActive", "arg": false}]}},
          {"type": "Follower", "fields": {"leader": "Row", "route": [")" + own + R"(", "Shared"]}}])";
    };
    std::string text = R"({"objects": [{"name": "Row", "components": )" + components(0) + R"(, "children": [)";
    for (int c = 0; c < 19; ++c)
        text += std::string(c ? ",\n  " : "\n  ") + R"({"name": "Item)" + std::to_string(c) + R"(", "transform": {"position": [)" +
                std::to_string(c) + R"(, 0, 1]}, "components": )" + components(c + 1) + "}";
    return text + "]}]}\n";
}

// One shared root and `instances` instances of the prefab, each with its own caption and target.
std::string generateInstances(int instances) {
    std::string text = R"({"objects": [{"name": "Shared", "components": [{"type": "Panel"}]})";
    for (int i = 0; i < instances; ++i)
        text += ",\n" + std::string(R"({"name": "Row)") + std::to_string(i) + R"(", "prefab": "Row", "transform": {"position": [0, )" +
                std::to_string(i) + R"(, 0]}, "overrides": {".": {"Panel": {"caption": "Row )" + std::to_string(i) +
                R"("}}, "Item3": {"Panel": {"target": "Shared"}, "active": false}}})";
    return text + "\n]}\n";
}

struct Fixture {
    engine::io::TypeRegistry registry;
    engine::io::Catalogue catalogue;
    engine::Engine engine;
    std::map<std::pair<int, References>, std::string> scenes;

    Fixture() {
        registerBenchTypes(registry);
        engine::Sprite panel;
        panel.name = "Panel";
        catalogue.add(panel);
    }
    // 2,000 objects: 20 roots of 99 children. 20,000: 50 roots of 399 children, the root list 2.5 and
    // every child list 4 times wider, so that work growing with the square of either list shows.
    const std::string& scene(int objects, References references) {
        auto& text = scenes[{objects, references}];
        if (text.empty()) text = objects <= 2000 ? generateScene(20, 99, references) : generateScene(50, 399, references);
        return text;
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

std::map<std::string, double> gMilliseconds; // by benchmark name

// Times reading the text into a fresh scene, the scene's creation and destruction left out.
void timeLoads(benchmark::State& state, const std::string& text, const engine::io::ReadOptions& options) {
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<engine::Scene>(f.engine, "Generated");
        std::vector<std::string> errors;
        state.ResumeTiming();
        bool ok = engine::io::readScene(text, "generated.json", *scene, f.registry, f.catalogue, errors, options);
        state.PauseTiming();
        if (!ok) {
            state.SkipWithError(errors.empty() ? "the generated scene did not load" : errors.front().c_str());
            break;
        }
        scene.reset();
        state.ResumeTiming();
    }
}

void loadScene(benchmark::State& state, References references) {
    Fixture& f = fixture();
    const int objects = static_cast<int>(state.range(0));
    const std::string& text = f.scene(objects, references);
    timeLoads(state, text, {});
    state.counters["components"] = static_cast<double>(objects) * 2.5;
    state.SetLabel(std::to_string(text.size() / 1024) + " KiB of JSON");
}

void BM_LoadScene(benchmark::State& state) { loadScene(state, References::Local); }

void BM_LoadSceneOfInstances(benchmark::State& state) {
    const int instances = static_cast<int>(state.range(0));
    const std::string prefab = generatePrefab();
    const std::string text = generateInstances(instances);
    engine::io::ReadOptions options;
    options.prefabs = [&prefab](std::string_view name) -> std::optional<engine::io::PrefabText> {
        if (name != "Row") return std::nullopt;
        return engine::io::PrefabText{prefab, "Row.json"};
    };
    timeLoads(state, text, options);
    state.counters["objects"] = instances * 20.0 + 1.0;
}

void BM_LoadSceneScattered(benchmark::State& state) { loadScene(state, References::Scattered); }

// Five runs each, and the figures below take their medians of CPU time: a machine shared with builds
// swings a single run by a tenth.
BENCHMARK(BM_LoadScene)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);
BENCHMARK(BM_LoadSceneScattered)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);
BENCHMARK(BM_LoadSceneOfInstances)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Aggregate || r.aggregate_name != "median") continue;
            // CPU time: the load runs on one thread, and a shared machine's other work then counts less.
            const double ms = r.GetAdjustedCPUTime() / (r.time_unit == benchmark::kMillisecond ? 1.0 : 1e6);
            const std::string name = r.run_name.function_name + "/" + r.run_name.args;
            gMilliseconds[name] = ms;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double small = gMilliseconds["BM_LoadScene/2000"], large = gMilliseconds["BM_LoadScene/20000"];
    if (small > 0) std::printf("median CPU time to load 2,000 objects / 5,000 components: %.2f ms (goal < 30 ms)\n", small);
    if (large > 0) std::printf("median CPU time to load 20,000 objects / 50,000 components: %.2f ms\n", large);
    if (small > 0 && large > 0) std::printf("ratio large / small = %.2f (goal <= 11, linear)\n", large / small);
    const double scatteredSmall = gMilliseconds["BM_LoadSceneScattered/2000"];
    const double scatteredLarge = gMilliseconds["BM_LoadSceneScattered/20000"];
    if (scatteredSmall > 0 && scatteredLarge > 0)
        std::printf("references scattered over the whole scene: %.2f ms and %.2f ms, ratio %.2f (cache-bound, for information)\n",
                    scatteredSmall, scatteredLarge, scatteredLarge / scatteredSmall);
    const double instances = gMilliseconds["BM_LoadSceneOfInstances/100"], manyInstances = gMilliseconds["BM_LoadSceneOfInstances/1000"];
    if (instances > 0) std::printf("median CPU time to load 2,000 objects from 100 instances of one prefab: %.2f ms (goal < 30 ms)\n", instances);
    if (instances > 0 && manyInstances > 0)
        std::printf("1,000 instances: %.2f ms, ratio %.2f (for information)\n", manyInstances, manyInstances / instances);
    benchmark::Shutdown();
    return 0;
}
