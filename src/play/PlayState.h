#pragma once
// One stage of a level. GameManager creates a stage, fills its fields, makes
// it current (Enter), ticks it (Update), and replaces it (Exit).
namespace spindle {

class GameManager;

class PlayState {
public:
    explicit PlayState(GameManager* owner) : system(owner) {}
    virtual ~PlayState() = default;
    PlayState(const PlayState&) = delete;
    PlayState& operator=(const PlayState&) = delete;

    virtual void Enter() = 0;
    virtual void Exit() = 0;
    virtual void Update() = 0;
    virtual void Reset() = 0;
    // Analytics step number: turning 2, grinding 3, painting 4, evaluating 5.
    virtual int StepNumber() const = 0;

protected:
    GameManager* system;
};

}  // namespace spindle
