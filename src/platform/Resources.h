#pragma once
// Resources by path below the asset folder: texts ("Levels/7"), data documents
// ("Quillfen_Targets/Level7"), templates and scenes. A missing resource is "not found" (an empty
// optional), never a crash. Returned values are copies owned by the caller; texts and parsed JSON
// documents (and the paths found missing) are cached, so a second load of the same path costs no
// file read: the asset folder is taken not to change under a running game. Copies share what they cached
// until one of them is given an override (like everything in the engine, on one thread only).

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qf {

struct AnimationClip;
struct AnimatorController;

class Resources {
public:
    // Uses `root` as the asset folder. An empty root means DefaultRoot().
    explicit Resources(std::filesystem::path root = {});
    ~Resources();

    const std::filesystem::path& Root() const { return root; }

    // The text of "path", "path.txt" (first found). Bytes are returned as they are.
    std::optional<std::string> LoadText(std::string_view path) const;

    // The JSON document at "path.json" (or "path" itself when it ends in .json); parse errors log
    // one line naming the file and count as not found.
    std::shared_ptr<const nlohmann::json> LoadJson(std::string_view path) const;

    // The animation clip at "path.json", parsed once and shared; nullptr when missing or malformed
    // (one log line says why).
    std::shared_ptr<const AnimationClip> LoadAnimationClip(std::string_view path) const;

    // The animator controller at "path.json" (see AnimatorController::FromJson), read once and shared.
    // A missing file gives an empty controller and one log line.
    std::shared_ptr<const AnimatorController> LoadAnimatorController(std::string_view path) const;

    // Data made from a resource and kept with it (a compiled template, say): built once by `make`
    // under `kind` and `path` and shared; forgotten when any resource is overridden. `make` may return
    // nullptr, which is not kept. Kinds and paths are looked up apart, so a lookup builds no key.
    template <class T, class Make>
    std::shared_ptr<const T> Derived(std::string_view kind, std::string_view path, Make make) const {
        if (const auto* recent = caches->RecentDerived(kind, path)) {
            return std::static_pointer_cast<const T>(*recent);
        }
        auto& derivedCache = caches->derived;
        auto byKind = derivedCache.find(kind);
        if (byKind != derivedCache.end()) {
            if (auto it = byKind->second.find(path); it != byKind->second.end()) {
                caches->RememberDerived(kind, path, it->second);
                return std::static_pointer_cast<const T>(it->second);
            }
        }
        std::shared_ptr<const T> made = make();
        if (made) {
            // `make` may have added other entries (a template's base template), so look up again.
            derivedCache[std::string(kind)].emplace(std::string(path), made);
            caches->RememberDerived(kind, path, made);
        }
        return made;
    }

    // Adds an in-memory text that shadows the files (tests, and generated resources).
    void OverrideText(std::string path, std::string text);
    void OverrideJson(std::string path, std::string jsonText);

    // QUILLFEN_ASSETS from the environment, else the installed assets beside an installed program,
    // else the folder the build was configured with.
    static std::filesystem::path DefaultRoot();

private:
    // Hashed, and looked up by string_view: a piece instantiated asks for its template every time.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using DerivedByPath =
        std::unordered_map<std::string, std::shared_ptr<const void>, TextHash, std::equal_to<>>;
    // What was read and made from the files and overrides. Everything in it follows from the root and
    // the overrides alone, so copies with the same ones share it: a world made per run from kept
    // resources then copies a pointer, not every parsed document.
    struct Caches {
        std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> json; // nullptr: missing
        std::map<std::string, std::optional<std::string>, std::less<>> texts;
        std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
        std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers;
        std::unordered_map<std::string, DerivedByPath, TextHash, std::equal_to<>> derived;
        // The last few entries of `derived` asked for, compared by text before anything is hashed:
        // a board asks for its cell and piece templates by turns, hundreds of times a run. Forgotten
        // with `derived`.
        struct Recent {
            std::string kind;
            std::string path;
            std::shared_ptr<const void> value;
        };
        std::array<Recent, 4> recent;
        std::size_t nextRecent = 0;

        const std::shared_ptr<const void>* RecentDerived(std::string_view kind, std::string_view path) const {
            for (const Recent& entry : recent) {
                if (entry.value && entry.path == path && entry.kind == kind) {
                    return &entry.value;
                }
            }
            return nullptr;
        }
        void RememberDerived(std::string_view kind, std::string_view path,
                             std::shared_ptr<const void> value) {
            Recent& entry = recent[nextRecent];
            nextRecent = (nextRecent + 1) % recent.size();
            entry.kind.assign(kind.data(), kind.size());
            entry.path.assign(path.data(), path.size());
            entry.value = std::move(value);
        }
        void ForgetDerived() {
            derived.clear();
            recent = {};
        }
    };

    std::filesystem::path root;
    std::map<std::string, std::string, std::less<>> textOverrides;
    std::shared_ptr<Caches> caches = std::make_shared<Caches>();
};

} // namespace qf
