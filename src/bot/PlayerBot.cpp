#include "bot/PlayerBot.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "bot/ScreenTargets.h"
#include "data/ModelExporter.h"
#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/app/Engine.h"
#include "engine/app/Screenshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "home/HomeUiController.h"
#include "home/OfferPanel.h"
#include "lathe/PatternController.h"
#include "lathe/TurningController.h"
#include "play/ColorPaintingState.h"
#include "play/EvaluatingState.h"
#include "play/GameManager.h"
#include "play/GrindingState.h"
#include "play/FullCollectionPanel.h"
#include "play/TurningState.h"
#include "services/AdBannerLayer.h"
#include "services/AdOverlay.h"
#include "services/ConsentForm.h"
#include "services/RatingPanel.h"
#include "services/PermissionDialog.h"
#include "services/ReviewDialog.h"

namespace spindle::bot {

namespace {

// A panel of that kind that is on screen, or null.
template <typename T>
T* FindShown() {
    for (T* p : engine::GameObject::FindObjectsOfType<T>())
        if (p->gameObject()->ActiveInHierarchy() && p->Showing()) return p;
    return nullptr;
}

// The close button of a screen over the game, leaving out the home's own
// panels: the order panel and the panels of the home are the bot's errands.
engine::Button* StrayOverlayClose() {
    engine::Button* b = ScreenTargets::OverlayCloseButton();
    HomeUiController* home = HomeUiController::Instance();
    if (!b || !home) return b;
    engine::Transform* root = b->transform();
    while (root->Parent()) root = root->Parent();
    return root->gameObject() == home->gameObject() ? nullptr : b;
}

}  // namespace

// The index is 0-based, so level 1 claims, level 2 claims threefold, level 3 keeps, level 4
// replays and level 5 claims again.
ResultsAction PlayerBot::ActionFor(int index) {
    static constexpr ResultsAction kOrder[] = {ResultsAction::Claim, ResultsAction::ClaimX3, ResultsAction::Keep,
                                               ResultsAction::Replay};
    return kOrder[static_cast<size_t>(index) % 4];
}

void PlayerBot::Start() {
    rng_.seed(static_cast<std::mt19937::result_type>(options_.seed));
    finger_.Install();
    // The waits for a scene change compare this counter with a value taken earlier, so it must be
    // counting before the script starts. The token is kept for OnDestroy.
    sceneToken_ = engine::SceneManager::sceneLoaded.Add([this](const engine::Scene&) { ++sceneLoads_; });
    StartRoutine(Script(), "PlayerBot");
}

void PlayerBot::OnDestroy() {
    // The handler captures this, so it must not outlive the bot.
    engine::SceneManager::sceneLoaded.Remove(sceneToken_);
    engine::Input::SetSource(nullptr);
}

GameManager* PlayerBot::Game() const {
    // GameManager::Instance() would make one in a scene without it.
    return engine::GameObject::FindObjectOfType<GameManager>();
}

TurningController* PlayerBot::Workpiece() const {
    GameManager* gm = Game();
    return gm && gm->targetGo ? gm->targetGo->GetComponent<TurningController>() : nullptr;
}

std::string PlayerBot::StageName() const {
    if (GameManager* gm = Game()) {
        PlayState* s = gm->GetState();
        if (dynamic_cast<TurningState*>(s)) return "turning";
        if (dynamic_cast<GrindingState*>(s)) return "grinding";
        if (dynamic_cast<ColorPaintingState*>(s)) return "painting";
        if (dynamic_cast<EvaluatingState*>(s)) return "evaluating";
        return "loading";
    }
    const std::string& scene = engine::SceneManager::GetActiveScene().name;
    if (scene != "Home") return scene == "Splash" ? "startup" : "loading";
    if (HomeUiController* home = HomeUiController::Instance())
        if (home->offerPanel && home->offerPanel->gameObject()->ActiveInHierarchy()) return "order";
    return "home";
}

void PlayerBot::Update() {
    if (done_ || !level_) return;
    ++levelFrames_;
    engine::Engine* eng = engine::Engine::Current();
    // The engine's figures are the last frame's, which this stage drew.
    level_->AddFrame(StageName(), eng ? eng->LastFrameProcessCpuSeconds() * 1000.0 : 0);
    if (eng) RecordFrameTimes(*eng);
    if (levelFrames_ > options_.frameBudget) Fail(StageName());
}

void PlayerBot::RecordFrameTimes(const engine::Engine& eng) {
    cpu_.push_back(eng.LastFrameCpuSeconds());
    wall_.push_back(eng.LastFrameWallSeconds());
    processCpu_.push_back(eng.LastFrameProcessCpuSeconds());
}

void PlayerBot::Fail(const std::string& stage) {
    std::fprintf(stderr, "autoplay: level %d did not finish within %d frames (stuck in %s)\n",
                 level_ ? level_->level : 0, options_.frameBudget, stage.c_str());
    finger_.Release();
    // Must come before level_ is reset: the suspended level coroutines use level_ and would resume
    // on an empty optional.
    StopAllRoutines();
    if (level_) {
        LevelReport r = *level_;
        r.finished = false;
        r.stuckIn = stage;
        r.coinsAfter = PrefManager::Coin();
        Report(r);
        level_.reset();
    }
    exitCode_ = EXIT_LEVEL_UNFINISHED;
    // Stops Update from counting further and tells Autoplay::Run that the bot reached a verdict,
    // here a failed one.
    done_ = true;
    if (engine::Engine* eng = engine::Engine::Current()) eng->Quit();
}

void PlayerBot::Report(LevelReport report) {
    report.cpu = FrameTimes::Of(cpu_);
    report.wall = FrameTimes::Of(wall_);
    report.processCpu = FrameTimes::Of(processCpu_);
    double sum = 0;
    for (double s : processCpu_) sum += s;
    report.processCpuMeanMs = processCpu_.empty() ? 0 : sum * 1000.0 / static_cast<double>(processCpu_.size());
    report.rssKb = ResidentKb();
    report.heapKb = HeapInUseKb();
    report.liveTextures = engine::Texture::LiveCount();
    std::printf("%s\n", report.ToJsonLine().c_str());
    std::fflush(stdout);
    reports_.push_back(std::move(report));
}

void PlayerBot::Screenshot(const std::string& stage) {
    if (options_.screenshotDir.empty()) return;
    char name[96];
    // After the last level: "end_<n>_<stage>.png".
    if (level_)
        std::snprintf(name, sizeof name, "level%02d_%d_%s.png", level_->level, ++shotNumber_, stage.c_str());
    else
        std::snprintf(name, sizeof name, "end_%d_%s.png", ++shotNumber_, stage.c_str());
    pendingShot_ = (std::filesystem::path(options_.screenshotDir) / name).string();
}

void PlayerBot::AfterRender(int width, int height) {
    if (pendingShot_.empty()) return;
    if (!engine::Screenshot::CaptureFramebuffer(width, height, pendingShot_))
        std::fprintf(stderr, "autoplay: could not write %s\n", pendingShot_.c_str());
    // Cleared after a failure too, so a file that cannot be written is reported once and not on
    // every frame.
    pendingShot_.clear();
}

// ---- Gestures and waiting -------------------------------------------------

bool PlayerBot::OverlayUp() const {
    if (AdOverlay* ad = AdOverlay::Instance(); ad && ad->Showing()) return true;
    if (ServiceDialogButton()) return true;
    for (const ShowHidable* panel : {static_cast<const ShowHidable*>(FindShown<RatingPanel>()),
                                     static_cast<const ShowHidable*>(FindShown<FullCollectionPanel>())})
        if (panel) return true;
    // The colour picker is a dialog the bot is working in, not one to dismiss.
    if (pickingColour_) return false;
    return StrayOverlayClose() != nullptr;
}

engine::Button* PlayerBot::OverlayButton() {
    // An advert's close button shows once its countdown is over.
    if (AdOverlay* ad = AdOverlay::Instance(); ad && ad->Showing()) return ad->CloseButton();
    if (engine::Button* b = ServiceDialogButton()) return b;
    // The rating prompt: five stars as it stands, sent now and then, else not now.
    if (RatingPanel* rating = FindShown<RatingPanel>())
        return (level_ && level_->level % 2 == 1 ? rating->submitBtn : rating->notNowBtn).Get();
    if (FullCollectionPanel* full = FindShown<FullCollectionPanel>()) return full->okBtn.Get();
    return StrayOverlayClose();
}

// An open collapsible banner's collapse button: it covers the bottom of the screen.
static engine::Button* ExpandedBannerCollapse() {
    AdBannerLayer* layer = AdBannerLayer::Instance();
    if (!layer) return nullptr;
    for (const auto& bar : layer->Bars()) {
        const engine::GameObject* expanded = bar.expanded.Get();
        if (expanded && expanded->ActiveInHierarchy() && bar.collapse &&
            bar.collapse->gameObject()->ActiveInHierarchy())
            return bar.collapse.Get();
    }
    return nullptr;
}

engine::Button* PlayerBot::ServiceDialogButton() const {
    // The phone's own dialogs: consent given, the store's review left with "Not now".
    if (ConsentForm* form = ConsentForm::Instance(); form && form->Showing()) return form->ConsentButton();
    if (ReviewDialog* review = ReviewDialog::Instance(); review && review->Showing()) return review->NotNowButton();
    if (PermissionDialog* ask = PermissionDialog::Instance(); ask && ask->Showing()) return ask->DenyButton();
    // Last: a system dialog over an open banner covers its collapse button.
    if (engine::Button* collapse = ExpandedBannerCollapse()) return collapse;
    return nullptr;
}

engine::Routine PlayerBot::DismissOverlay() {
    // Loops because one overlay may follow another, or a tap may not close it; the frame budget
    // bounds the attempts.
    for (int n = 0; n < options_.frameBudget && OverlayUp(); ++n) {
        if (engine::Button* button = OverlayButton())
            if (const auto at = ScreenTargets::TapPoint(button)) {
                finger_.Press(*at);
                // Queued events reach Input at the start of the next frame, so this gap puts the
                // press and the lift in different frames, as in a real tap.
                co_await engine::NextFrame();
                finger_.Release();
            }
        co_await engine::NextFrame();
    }
}

engine::Routine PlayerBot::Wait(int frames) {
    for (int n = 0; n < frames; ++n) {
        // Frames spent on an overlay are not counted, so the full number of frames passes besides
        // them.
        if (OverlayUp()) co_await DismissOverlay();
        co_await engine::NextFrame();
    }
}

// Tests the condition before the patience, so a patience of 0 still tests once and 300 tests up to
// 301 times. A negative patience waits without limit. met may be null, and time spent dismissing
// overlays does not use up patience.
engine::Routine PlayerBot::WaitUntil(std::function<bool()> pred, int patience, bool* met) {
    for (int n = 0;; ++n) {
        if (OverlayUp()) co_await DismissOverlay();
        if (pred()) {
            if (met) *met = true;
            co_return;
        }
        if (patience >= 0 && n >= patience) {
            if (met) *met = false;
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine PlayerBot::Tap(engine::Ref<engine::GameObject> target, int patience, bool* tapped) {
    // Resolves the Ref on each try, so the target may move, appear late or be destroyed while the
    // bot waits.
    std::function<std::optional<engine::Vector2>()> locate = [target] { return ScreenTargets::TapPoint(target.Get()); };
    co_await TapWhenReady(locate, patience, tapped);
}

engine::Routine PlayerBot::TapSelectable(engine::Ref<engine::Selectable> target, int patience, bool* tapped) {
    std::function<std::optional<engine::Vector2>()> locate = [target] { return ScreenTargets::TapPoint(target.Get()); };
    co_await TapWhenReady(locate, patience, tapped);
}

engine::Routine PlayerBot::TapWhenReady(std::function<std::optional<engine::Vector2>()> locate, int patience,
                                        bool* tapped) {
    std::optional<engine::Vector2> at;
    bool ready = false;
    // The captures by reference stay valid across the waits because at and ready live in this
    // coroutine's frame.
    std::function<bool()> located = [&] {
        at = locate();
        return at.has_value();
    };
    co_await WaitUntil(located, patience, &ready);
    // Reported before the gesture: true means a point was found and pressed, not that the tap had
    // any effect.
    if (tapped) *tapped = ready;
    if (!ready) co_return;
    finger_.Press(*at);
    co_await engine::NextFrame();
    finger_.Release();
    co_await engine::NextFrame();
}

engine::Routine PlayerBot::TapUntil(engine::Ref<engine::GameObject> target, std::function<bool()> pred, int tries,
                                    bool* met) {
    // If the goal is already met, nothing is tapped.
    bool done = pred();
    for (int attempt = 0; attempt < tries && !done && target; ++attempt) {
        bool tapped = false;
        co_await Tap(target, 300, &tapped);
        if (!tapped) break;
        // A rewarded advert starts (its overlay is dismissed once it lets
        // go), or none was ready and nothing happens.
        bool started = false;
        co_await WaitUntil([&] { return pred() || OverlayUp(); }, ADVERT_START, &started);
        // Waits in two steps: a short one for a sign that the tap worked, then a long one for the
        // result. A tap that starts nothing costs only the short wait before the next try.
        if (started) co_await WaitUntil(pred, REWARD_PATIENCE, &done);
        if (!done) co_await Wait(RETRY_PAUSE);
    }
    if (met) *met = done;
}

// ---- The run, level by level -----------------------------------------------

engine::Routine PlayerBot::Script() {
    co_await engine::NextFrame();
    if (!engine::SceneManager::Has("PlayScene")) {
        std::fprintf(stderr, "autoplay: no PlayScene to play in\n");
        exitCode_ = EXIT_NO_PLAY_SCENE;
        done_ = true;
        if (engine::Engine* eng = engine::Engine::Current()) eng->Quit();
        co_return;
    }
    // The routines run one after another, so a level starts only when the one before has been left
    // and reported.
    for (int i = 0; i < options_.levels && !done_; ++i) co_await PlayLevel(i);
    if (!done_) co_await FinishRun();
}

engine::Routine PlayerBot::PlayLevel(int index) {
    level_ = LevelReport{};
    level_->level = index + 1;
    level_->coinsBefore = PrefManager::Coin();
    levelFrames_ = 0;
    cpu_.clear();
    wall_.clear();
    processCpu_.clear();
    shotNumber_ = 0;
    // A player's steadiness differs from level to level; some levels take the repair.
    skillMargin_ = std::uniform_real_distribution<float>(0.004f, 0.045f)(rng_);
    wantRepair_ = index % 3 == 1;
    co_await EnterLevel(index);
    for (;;) {
        co_await Turning(index);
        co_await Grinding(index);
        co_await Painting(index);
        bool replayed = false;
        co_await Results(index, replayed);
        if (!replayed) break;
        ++level_->replays;
    }
    co_await LeaveLevel();
    level_->finished = true;
    level_->coinsAfter = PrefManager::Coin();
    Report(*level_);
    level_.reset();
}

engine::Routine PlayerBot::LeaveLevel() {
    // The results either change scene or start the next level here; a kept
    // piece's texture is written a few frames later.
    const int loads = sceneLoads_;
    co_await WaitUntil(
        [this, loads] {
            GameManager* gm = Game();
            return sceneLoads_ > loads || !gm || gm->CurrentAs<TurningState>();
        },
        LEAVE_PATIENCE, nullptr);
    if (level_->keptSlot >= 0) {
        const std::string texture = ModelExporter::FullPath(ModelExporter::TextureRelativePath(level_->keptSlot));
        // Named, not a temporary in the co_await: GCC 12 destroys a temporary
        // holding a captured string twice there.
        std::function<bool()> written = [&texture] { return std::filesystem::exists(texture); };
        co_await WaitUntil(written, 600, nullptr);
    }
    // The scene left goes over the frame that loads the next one, some of it
    // only by that frame's end: a frame on, the memory figures are the new scene's.
    co_await engine::NextFrame();
}

engine::Routine PlayerBot::FinishRun() {
    shotNumber_ = 0;
    co_await LastVisitHome();
    finger_.Release();
    co_await engine::NextFrame();
    done_ = true;
    if (engine::Engine* eng = engine::Engine::Current()) eng->Quit();
}

}  // namespace spindle::bot
