#pragma once
// The player bot: plays whole levels through the bot's finger alone, tapping
// what is drawn and dragging the tools where a player's finger would go. It
// takes an order, carves along the pattern with the chisels, takes the repair
// offer now and then, sands, paints, goes through the stages with "next" and
// at the results claims, claims three times, keeps or replays in turn. After
// each level it prints one JSON line. It keeps track of the frames spent in
// each stage and gives up on a level that overruns its frame budget.
// Lifecycle: Start (the script), Update (bookkeeping, budget), OnDestroy.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bot/BotTouchSource.h"
#include "bot/CarvePlanner.h"
#include "bot/LevelReport.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

namespace engine {
class Engine;
class Button;
class GameObject;
class Selectable;
}  // namespace engine

namespace spindle {
class GameManager;
class PopupColourPicker;
class TurningController;
}  // namespace spindle

namespace spindle::bot {

struct BotOptions {
    int levels = 1;
    std::string screenshotDir;  // empty: no screenshots
    int frameBudget = 20000;    // frames one level may take
    uint64_t seed = 1;
    int firstAction = 0;  // where in the results order the first level starts
};

// How a level ends at the results, in turn: the level number picks one.
enum class ResultsAction { Claim, ClaimX3, Keep, Replay };

class PlayerBot : public engine::Component {
public:
    // Exit codes of an autoplay run.
    static constexpr int EXIT_OK = 0;
    static constexpr int EXIT_LEVEL_UNFINISHED = 3;
    static constexpr int EXIT_NO_PLAY_SCENE = 4;
    // Frames a rewarded advert may take to pay out, and the pause before a tap is tried again.
    static constexpr int REWARD_PATIENCE = 900;
    static constexpr int LEAVE_PATIENCE = 900;  // frames for the results to move on (coins fly first)
    static constexpr int ADVERT_START = 30;     // frames for an advert (or its reward) to show up
    static constexpr int RETRY_PAUSE = 60;

    void Configure(const BotOptions& options) { options_ = options; }
    bool Done() const { return done_; }
    int ExitCode() const { return exitCode_; }
    const std::vector<LevelReport>& Reports() const { return reports_; }

    // The action taken at the results of level `index` (0-based).
    static ResultsAction ActionFor(int index);

    // Called by the run after a frame has been drawn: writes a pending screenshot.
    void AfterRender(int width, int height);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Gestures, for the home errands too. Tap waits until the target can be
    // tapped, then presses and lifts over it; false when it never could
    // within `patience` frames.
    engine::Routine Tap(engine::Ref<engine::GameObject> target, int patience, bool* tapped);
    engine::Routine TapSelectable(engine::Ref<engine::Selectable> target, int patience, bool* tapped);
    // Taps `target` until `pred` holds: a tap that asks for a rewarded advert
    // does nothing while none is ready, so it is tried again after a pause.
    engine::Routine TapUntil(engine::Ref<engine::GameObject> target, std::function<bool()> pred, int tries, bool* met);
    // Waits `frames` frames, dealing with any full-screen advert meanwhile.
    engine::Routine Wait(int frames);
    // Waits until `pred` holds (checked each frame after adverts are dealt with).
    engine::Routine WaitUntil(std::function<bool()> pred, int patience, bool* met);
    // Asks for a screenshot of this frame, named after the level and `stage`.
    void Screenshot(const std::string& stage);
    // An errand sold the kept piece of `slot` (the checker then expects it gone).
    void NoteSold(int slot);
    // Home is up and its return sequence is over (or the next order is up).
    static bool HomeSettled();

private:
    // The script, level by level.
    engine::Routine Script();
    engine::Routine PlayLevel(int index);
    // Home: waits out the return sequence, runs the errands, presses Play.
    engine::Routine AtHome(int index);
    // The order panel: reads the order, accepts it, waits for the lathe.
    engine::Routine EnterLevel(int index);
    engine::Routine Turning(int index);
    engine::Routine Carve(std::vector<CarveLeg> legs);
    engine::Routine PickChisel(int chiselIndex, bool mayUnlock);
    engine::Routine TakeRepair();
    engine::Routine Grinding(int index);
    engine::Routine SetSpongeSize(float value);
    engine::Routine Sand();
    engine::Routine Painting(int index);
    engine::Routine Stroke(int index, int strokeNumber);
    // The painting panel: a colour (or a mixed one) and every other stroke a marker.
    engine::Routine ChoosePaint(int index, int strokeNumber);
    engine::Routine ShowPaintTab(bool colours);
    engine::Routine PickColour(int index);
    engine::Routine MixAndDone(engine::Ref<PopupColourPicker> popup, int index);
    static bool UsesPicker(int index, int strokeNumber);
    engine::Routine Results(int index, bool& replayed);
    engine::Routine LeaveLevel();
    engine::Routine FinishRun();

    // Presses at `from`, slides to `to` over `frames` frames and lifts there.
    engine::Routine Drag(engine::Vector2 from, engine::Vector2 to, int frames);
    // Waits until `locate` gives a point (up to `patience` frames), then taps it.
    engine::Routine TapWhenReady(std::function<std::optional<engine::Vector2>()> locate, int patience, bool* tapped);
    // A screen over the game that wants a tap before play goes on: an
    // advert (its close button once the countdown is over), the rating
    // prompt, the full-shelves notice.
    bool OverlayUp() const;
    engine::Button* ServiceDialogButton() const;
    engine::Button* OverlayButton();
    // Deals with such a screen until it is gone.
    engine::Routine DismissOverlay();
    engine::Routine LastVisitHome();

    // Where the bot is, for the frame counts.
    std::string StageName() const;
    GameManager* Game() const;
    TurningController* Workpiece() const;
    void Fail(const std::string& stage);
    // Keeps the last frame's times for the level's report.
    void RecordFrameTimes(const engine::Engine& eng);
    void Report(LevelReport report);

    BotOptions options_;
    BotTouchSource finger_;
    std::mt19937 rng_;
    bool done_ = false;
    int exitCode_ = EXIT_OK;
    std::vector<LevelReport> reports_;

    // The level in play.
    std::optional<LevelReport> level_;
    int levelFrames_ = 0;
    std::vector<double> cpu_, wall_, processCpu_;
    int shotNumber_ = 0;
    std::string pendingShot_;
    int sceneLoads_ = 0;
    engine::Event<const engine::Scene&>::Token sceneToken_ = 0;
    float skillMargin_ = 0.01f;
    bool wantRepair_ = false;
    bool pickingColour_ = false;  // the picker is open for the bot's own use
};

}  // namespace spindle::bot
