#include "engine/io/scene_commands.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/io/catalogue.h"
#include "engine/io/detail/json_text.h"
#include "engine/io/scene_files.h"
#include "engine/io/scene_reader.h"
#include "engine/io/scene_writer.h"

namespace engine::io {

namespace {

constexpr int kDone = 0;
constexpr int kSceneErrors = 1;
constexpr int kUnreadable = 2;

void print(std::ostream& to, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) to << line << '\n';
}

// The files named, or every scene file of the asset folder in name order.
std::optional<std::vector<std::filesystem::path>> filesToDo(const SceneTools& tools, const std::vector<std::filesystem::path>& files) {
    if (!files.empty()) return files;
    const std::filesystem::path folder = tools.assetsDir / "scenes";
    std::error_code ec;
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") found.push_back(entry.path());
    if (ec) {
        tools.err << folder.string() << ": cannot be read\n";
        return std::nullopt;
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::optional<Catalogue> catalogueOf(const SceneTools& tools, int& status) {
    std::vector<std::string> errors;
    const std::filesystem::path file = tools.assetsDir / "catalogue.json";
    std::string text;
    if (!detail::readTextFile(file, text)) {
        tools.err << file.string() << ": cannot be read\n";
        status = kUnreadable;
        return std::nullopt;
    }
    std::optional<Catalogue> catalogue = Catalogue::parse(text, file.string(), errors);
    print(tools.err, errors);
    if (!catalogue) status = kSceneErrors;
    return catalogue;
}

// Reads and loads one scene file; the status says why when it does not load.
struct Loaded {
    int status = kDone;
    std::string text;
    std::unique_ptr<Scene> scene;
};

Loaded load(const SceneTools& tools, const Catalogue& catalogue, Engine& engine, const std::filesystem::path& file) {
    Loaded loaded;
    if (!detail::readTextFile(file, loaded.text)) {
        tools.err << file.string() << ": cannot be read\n";
        loaded.status = kUnreadable;
        return loaded;
    }
    loaded.scene = std::make_unique<Scene>(engine, file.stem().string());
    std::vector<std::string> errors;
    if (!readScene(loaded.text, file.string(), *loaded.scene, tools.types, catalogue, errors)) {
        print(tools.err, errors);
        loaded.status = kSceneErrors;
    }
    return loaded;
}

bool writeFile(const std::filesystem::path& file, const std::string& text) {
    // Written beside the file and renamed over it, so an interrupted run leaves the old file whole.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) std::filesystem::remove(temporary, ec);
    return !ec;
}

} // namespace

int validateScenes(const SceneTools& tools, const std::vector<std::filesystem::path>& files) {
    int status = kDone;
    std::optional<std::vector<std::filesystem::path>> todo = filesToDo(tools, files);
    if (!todo) return kUnreadable;
    if (files.empty()) {
        std::vector<std::string> errors;
        if (auto list = readBuildList(tools.assetsDir / "build.json", errors)) {
            for (const std::string& name : *list)
                if (std::find(todo->begin(), todo->end(), sceneFilePath(tools.assetsDir, name)) == todo->end()) {
                    tools.err << (tools.assetsDir / "build.json").string() << ": the scene \"" << name << "\" has no file "
                              << sceneFilePath(tools.assetsDir, name).string() << '\n';
                    status = std::max(status, kSceneErrors);
                }
        } else {
            print(tools.err, errors);
            status = std::max(status, kSceneErrors);
        }
    }
    std::optional<Catalogue> catalogue = catalogueOf(tools, status);
    if (!catalogue) return status;
    Engine engine;
    int failed = 0;
    for (const auto& file : *todo) {
        Loaded loaded = load(tools, *catalogue, engine, file);
        if (loaded.status != kDone) ++failed;
        status = std::max(status, loaded.status);
    }
    tools.out << todo->size() << " scene file(s) checked, " << failed << " with errors\n";
    return status;
}

int formatScenes(const SceneTools& tools, const std::vector<std::filesystem::path>& files, bool check) {
    int status = kDone;
    std::optional<std::vector<std::filesystem::path>> todo = filesToDo(tools, files);
    if (!todo) return kUnreadable;
    std::optional<Catalogue> catalogue = catalogueOf(tools, status);
    if (!catalogue) return status;
    Engine engine;
    for (const auto& file : *todo) {
        Loaded loaded = load(tools, *catalogue, engine, file);
        status = std::max(status, loaded.status);
        if (loaded.status != kDone) continue;
        std::vector<std::string> errors;
        std::string canonical = writeScene(*loaded.scene, tools.types, errors);
        if (!errors.empty()) {
            for (const std::string& e : errors) tools.err << file.string() << ": " << e << '\n';
            status = std::max(status, kSceneErrors);
            continue;
        }
        if (canonical == loaded.text) continue;
        if (check) {
            tools.err << file.string() << ": not in canonical form (bootcamp format rewrites it)\n";
            status = std::max(status, kSceneErrors);
        } else if (writeFile(file, canonical)) {
            tools.out << "formatted " << file.string() << '\n';
        } else {
            tools.err << file.string() << ": cannot be written\n";
            status = std::max(status, kUnreadable);
        }
    }
    return status;
}

} // namespace engine::io
