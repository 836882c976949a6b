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
    // Folder holding the binary's assets (art, data, audio): the one set, else
    // $SPINDLE_ASSET_DIR, else FindAssetRoot(). Empty when none holds the data.
    static void SetAssetRoot(const std::string& dir);
    static const std::string& AssetRoot();
    // Beside the executable: <dir>/assets in a build tree, <dir>/../share/spindle
    // when installed. Empty when neither holds the game's data.
    static std::string FindAssetRoot();
    static std::string Join(const std::string& a, const std::string& b);
};

}  // namespace engine
