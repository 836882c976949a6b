#pragma once
// The per-app writable folder: --data-dir, else $XDG_DATA_HOME/spindle, else
// ~/.local/share/spindle. Created on demand.
#include <string>

namespace engine {

class Paths {
public:
    static void SetOverride(const std::string& dir);
    // The persistent folder, created if missing; never ends with '/'.
    static const std::string& PersistentDataPath();
    // Folder holding the binary's assets (art, data, audio).
    static void SetAssetRoot(const std::string& dir);
    static const std::string& AssetRoot();
    static std::string Join(const std::string& a, const std::string& b);
};

}  // namespace engine
