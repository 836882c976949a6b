#pragma once
// A kept piece as one unit. Its mesh and painted texture are written into a
// staging folder; once both are complete and on disk the folder is renamed
// into its collection slot (a slot is taken exactly when its folder exists),
// and the preferences of the keep are committed after that in one
// transaction. The slot folder carries a small record of those preference
// values until they are committed, so a death between the rename and the
// commit is finished at the next start; a staging folder left by a death is
// removed then too.
#include <functional>
#include <string>

namespace engine {
class Mesh;
class Texture;
}  // namespace engine

namespace spindle {

class KeptPieceStore {
public:
    // Writes the piece into a fresh staging folder: the mesh now, the texture
    // when the GPU has handed it back and it is written and synced. `onReady`
    // then hears whether both files are there (with why not, in words for
    // the player).
    static void Stage(const engine::Mesh& mesh, engine::Texture& texture,
                      std::function<void(bool ok, const std::string& error)> onReady);
    // Moves the staged piece into `slot`. Call it inside the keep's open
    // preference transaction, after its writes and before its Commit: the
    // values of the keep's keys are recorded with the piece first. False (the
    // staging folder removed, nothing in the slot) when it cannot be done.
    static bool Place(int slot, std::string* error);
    // After the keep's transaction has committed: the record is no longer needed.
    static void Placed(int slot);
    // Removes what the last stage left behind when nothing was placed.
    static void Discard();
    // At start, before anything reads the collection: removes a staging folder
    // and commits the preferences of a piece placed but not yet recorded.
    static void RecoverAtStart();

    // Tests: hears each step of a keep as it is done ("mesh", "texture",
    // "record", "placed", "committed"), so a test can end the process there.
    static inline std::function<void(const char* step)> stepHook;

    // Files inside a slot or staging folder.
    static std::string StagingFolder();
    static constexpr const char* RECORD_FILE = "keep_record.json";
    // The id of the last keep whose preferences were committed.
    static constexpr const char* KEY_LAST_KEEP_ID = "key_last_keep_id";
};

}  // namespace spindle
