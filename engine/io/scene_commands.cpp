/*
 * Checks scene and prefab files, or rewrites them in the writer's canonical form, and returns a
 * status for the whole run. Both commands list their files, parse the catalogue, then load the
 * files one after another into a fresh Scene on a shared Engine. Failing to list the files or to
 * get the catalogue ends the run, while a file that does not load is reported and the next one is
 * taken. Formatting goes on to write the loaded scene back to text and compares that with what was
 * read.
 */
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

// The order of the values matters: results are merged with std::max, so the gravest wins. One
// unreadable file among three with scene errors gives 2.
constexpr int kDone = 0;
constexpr int kSceneErrors = 1;
constexpr int kUnreadable = 2;

void print(std::ostream& to, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) to << line << '\n';
}

// The files named, or every scene file of the asset folder in name order (with the prefabs after
// them, when asked: a missing prefab folder is none).
std::optional<std::vector<std::filesystem::path>> filesToDo(const SceneTools& tools, const std::vector<std::filesystem::path>& files,
                                                            bool withPrefabs) {
    // Named files are taken as given, unsorted and without a look at the disk; load() reports
    // those it cannot read.
    if (!files.empty()) return files;
    std::vector<std::filesystem::path> all;
    for (const char* name : {"scenes", "prefabs"}) {
        const bool prefabs = std::string_view(name) == "prefabs";
        if (prefabs && !withPrefabs) break;
        const std::filesystem::path folder = tools.assetsDir / name;
        // Only the prefab folder may be absent. A missing scenes folder goes on to the iterator
        // below and is reported as unreadable.
        if (prefabs && !std::filesystem::exists(folder)) break;
        std::error_code ec;
        std::vector<std::filesystem::path> found;
        // If the folder cannot be opened, the iterator equals the end iterator, so the loop is
        // skipped and ec is examined after it.
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".json") found.push_back(entry.path());
        if (ec) {
            tools.err << folder.string() << ": cannot be read\n";
            return std::nullopt;
        }
        // Directory order is unspecified. Sorting each folder by itself keeps the output stable
        // and the prefabs behind the scenes.
        std::sort(found.begin(), found.end());
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

// Touches the status only on failure. Plain assignment cannot lower it, since the callers have
// noted at most kSceneErrors by then.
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

// A file under assets/prefabs/ is a prefab, checked on its own.
bool isPrefabFile(const SceneTools& tools, const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::weakly_canonical(tools.assetsDir / "prefabs", ec);
    // Made absolute first because a bare "a.json" has an empty parent path. Canonical forms let
    // spellings with ".." or symbolic links compare equal.
    const std::filesystem::path parent = std::filesystem::weakly_canonical(std::filesystem::absolute(file, ec).parent_path(), ec);
    // Only the direct parent counts, so a file in a subfolder of prefabs is loaded as a scene.
    return !ec && parent == folder;
}

// The options are taken by value, so the changes made here for one file do not reach the caller's
// copy.
Loaded load(const SceneTools& tools, const Catalogue& catalogue, Engine& engine, const std::filesystem::path& file,
            ReadOptions options) {
    Loaded loaded;
    if (!detail::readTextFile(file, loaded.text)) {
        tools.err << file.string() << ": cannot be read\n";
        loaded.status = kUnreadable;
        return loaded;
    }
    loaded.scene = std::make_unique<Scene>(engine, file.stem().string());
    std::vector<std::string> errors;
    options.prefabs = prefabFolder(tools.assetsDir);
    if (isPrefabFile(tools, file)) {
        options.prefabName = file.stem().string();
        options.checkRequired = false; // its instances set what it leaves open
    } else {
        options.writtenReferences = nullptr; // a scene's references all resolve
    }
    // The scene pointer stays set after a failed read, so callers must go by the status and not by
    // the pointer.
    if (!readScene(loaded.text, file.string(), *loaded.scene, tools.types, catalogue, errors, options)) {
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
        // Binary mode keeps line ends as the writer made them; the file is read back in binary
        // too, so a formatted file compares equal on the next run.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        // Flushing here brings out a failed write while the old file is still in place. The stream
        // then closes at the end of the block, before the rename.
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
    std::optional<std::vector<std::filesystem::path>> todo = filesToDo(tools, files, true);
    if (!todo) return kUnreadable;
    // The build list is checked only in a full run, because a few named files say nothing about
    // which scenes are absent.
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
            // A bad build list is noted, but the scenes are still checked.
            status = std::max(status, kSceneErrors);
        }
    }
    std::optional<Catalogue> catalogue = catalogueOf(tools, status);
    if (!catalogue) return status;
    Engine engine;
    int failed = 0;
    for (const auto& file : *todo) {
        ReadOptions options;
        // load() turns this off again for prefab files.
        options.checkRequired = true;
        Loaded loaded = load(tools, *catalogue, engine, file, options);
        if (loaded.status != kDone) ++failed;
        status = std::max(status, loaded.status);
    }
    // Counts files, not errors. A build list problem shows only in the status: five good files and
    // one listed scene without a file print 0 with errors, yet return 1.
    tools.out << todo->size() << " scene file(s) checked, " << failed << " with errors\n";
    return status;
}

int formatScenes(const SceneTools& tools, const std::vector<std::filesystem::path>& files, bool check) {
    int status = kDone;
    std::optional<std::vector<std::filesystem::path>> todo = filesToDo(tools, files, true);
    if (!todo) return kUnreadable;
    std::optional<Catalogue> catalogue = catalogueOf(tools, status);
    if (!catalogue) return status;
    Engine engine;
    for (const auto& file : *todo) {
        // Fresh for each file, since both maps are keyed by pointers to objects and components of
        // the scene being read.
        InstanceMap instances;
        WrittenReferences references;
        ReadOptions options;
        options.instances = &instances;
        // load() clears this for scenes, so the map is filled only for prefabs.
        options.writtenReferences = &references;
        Loaded loaded = load(tools, *catalogue, engine, file, options);
        status = std::max(status, loaded.status);
        // A file that did not load is left alone; writing it back could lose what was not read.
        if (loaded.status != kDone) continue;
        std::vector<std::string> errors;
        std::string canonical = writeScene(*loaded.scene, tools.types, errors, SceneSource{&instances, &references});
        if (!errors.empty()) {
            for (const std::string& e : errors) tools.err << file.string() << ": " << e << '\n';
            status = std::max(status, kSceneErrors);
            continue;
        }
        // Compared byte for byte, so a file already in canonical form is not touched on disk.
        if (canonical == loaded.text) continue;
        // In check mode a difference counts as a scene error and nothing is written; otherwise a
        // successful rewrite leaves the status as it was.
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
