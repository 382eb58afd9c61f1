/*
 * Loads text, JSON, animation clips and animator controllers by relative path, with text set by
 * the Override methods taking the place of files. Clips and controllers are built from LoadJson,
 * while LoadText and LoadJson each go to the overrides or the disk themselves. Results are kept in
 * caches that copies of a Resources can share, so the const loaders fill them as they go. An
 * override therefore has to drop what was cached before, or the old result would still be served.
 */
#include "platform/Resources.h"

#include "platform/AnimationClip.h"
#include "platform/AnimatorController.h"
#include "platform/Log.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace qf {

namespace {

// Gives nothing for a folder, a missing file or one that cannot be opened; an empty file gives an
// empty string. The error code keeps the file check from throwing.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Resource paths are relative and never climb out of the asset folder.
bool IsSafeRelativePath(std::string_view path) {
    // A leading slash has to be refused because joining an absolute path to the root with "/"
    // drops the root altogether.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
        return false;
    }
    std::filesystem::path p{std::string(path)};
    for (const auto& part : p) {
        // Whole parts are compared, so "a..b/c" passes, while "a/../b" is refused although it
        // would stay inside the folder.
        if (part == "..") {
            return false;
        }
    }
    return true;
}

} // namespace

Resources::Resources(std::filesystem::path rootFolder) : root(std::move(rootFolder)) {
    if (root.empty()) {
        root = DefaultRoot();
    }
}

Resources::~Resources() = default;

std::filesystem::path Resources::DefaultRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* fromEnvironment = std::getenv("QUILLFEN_ASSETS"); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
#ifdef QF_INSTALLED_ASSET_DIR
    // An installed game keeps its assets at a fixed place relative to its own program, so it runs
    // from any prefix (or a copied prefix) without the source tree it was built from.
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        // For example, a program at /opt/game/bin/run with the setting "../share/game" gives
        // /opt/game/share/game. The folder is taken only if it holds "scenes"; otherwise the
        // built-in default applies.
        std::filesystem::path installed = (program.parent_path() / QF_INSTALLED_ASSET_DIR).lexically_normal();
        if (std::filesystem::is_directory(installed / "scenes", error)) {
            return installed;
        }
    }
#endif
    return QF_DEFAULT_ASSET_DIR;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    // Overrides come before the path check, so their keys need not be valid file paths.
    if (auto it = textOverrides.find(path); it != textOverrides.end()) {
        return it->second;
    }
    if (!IsSafeRelativePath(path)) {
        return std::nullopt;
    }
    auto& textCache = caches->texts;
    if (auto it = textCache.find(path); it != textCache.end()) {
        return it->second;
    }
    std::filesystem::path base = root / std::string(path);
    std::optional<std::string> text = ReadFile(base);
    if (!text) {
        text = ReadFile(base.string() + ".txt");
    }
    // A miss is cached too, so a file added later is not seen through this cache.
    textCache.emplace(std::string(path), text);
    return text;
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(std::string_view path) const {
    auto& jsonCache = caches->json;
    if (auto it = jsonCache.find(path); it != jsonCache.end()) {
        return it->second;
    }
    std::string key(path);
    std::optional<std::string> text;
    if (auto it = textOverrides.find(path); it != textOverrides.end()) {
        text = it->second;
    } else if (IsSafeRelativePath(path)) {
        std::string file = (root / key).string();
        // The length test comes first because size() - 5 is unsigned and would wrap on a shorter
        // name. "levels/3" becomes "levels/3.json"; a name already ending so is left alone.
        if (file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0) {
            file += ".json";
        }
        text = ReadFile(file);
    }
    if (!text) {
        // A missing document stays missing: asked for again (a level without a target list, every
        // run), it costs no file system call.
        jsonCache.emplace(std::move(key), nullptr);
        return nullptr;
    }
    auto document = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        // Unlike a missing document, a malformed one is not cached: each request parses and logs
        // again.
        Log::Write("Resource " + key + " is not valid JSON");
        return nullptr;
    }
    auto shared = std::make_shared<const nlohmann::json>(std::move(document));
    jsonCache.emplace(std::move(key), shared);
    return shared;
}

std::shared_ptr<const AnimationClip> Resources::LoadAnimationClip(std::string_view path) const {
    auto& clipCache = caches->clips;
    if (auto it = clipCache.find(path); it != clipCache.end()) {
        return it->second;
    }
    auto document = LoadJson(path);
    if (!document) {
        Log::Write("Animation " + std::string(path) + " not found");
        return nullptr;
    }
    std::string error;
    auto clip = AnimationClip::FromJson(*document, &error);
    if (!clip) {
        Log::Write("Animation " + std::string(path) + " is malformed: " + error);
        return nullptr;
    }
    clipCache.emplace(std::string(path), clip);
    return clip;
}

std::shared_ptr<const AnimatorController> Resources::LoadAnimatorController(std::string_view path) const {
    auto& controllerCache = caches->controllers;
    if (auto it = controllerCache.find(path); it != controllerCache.end()) {
        return it->second;
    }
    auto document = LoadJson(path);
    std::shared_ptr<const AnimatorController> controller;
    if (!document) {
        Log::Write("Animator controller " + std::string(path) + " not found");
        // A missing controller becomes a default-built one, never null, and caching it means the
        // line is logged once.
        controller = std::make_shared<const AnimatorController>();
    } else {
        controller = AnimatorController::FromJson(*document, *this, std::string(path));
    }
    controllerCache.emplace(std::string(path), controller);
    return controller;
}

void Resources::OverrideText(std::string path, std::string text) {
    // Copies that keep the old text keep their caches; this one goes on with its own.
    if (caches.use_count() > 1) {
        caches = std::make_shared<Caches>(*caches);
    }
    // LoadJson looks in its cache before the overrides, so a document left here would hide the new
    // text.
    caches->json.erase(path);
    caches->texts.erase(path);
    caches->clips.erase(path);
    // A controller may name the overridden clip, a template another template: build them afresh.
    caches->controllers.clear();
    caches->ForgetDerived();
    // This comes last because it moves from path, which the erasures above still need.
    textOverrides.insert_or_assign(std::move(path), std::move(text));
}

void Resources::OverrideJson(std::string path, std::string jsonText) {
    // Nothing is parsed here; malformed JSON shows up only at the next LoadJson, as a log line and
    // null.
    OverrideText(std::move(path), std::move(jsonText));
}

} // namespace qf
