#pragma once
// PlayerController: what the training course adds to the soldier's character controller
// (packages/character): six movement modes switched by request flags that the obstacle zones write (a
// zone's mode also holds his facing against a drawn weapon's aim), crouching driven by the crouch zones,
// the action sound cues, the death report to the level, and the Escape handler. It sits beside the
// ThirdPersonController on the player object and works through the controller's hooks, at the moments
// of its input pass and its motor and animator update.

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/io/describe.h"
#include "packages/character/character_hooks.h"
#include "packages/character/third_person_controller.h"

namespace game {

class AudioManager;

class PlayerController : public engine::Behaviour, public packages::CharacterHooks {
public:
    static constexpr std::string_view kSceneName = "PlayerController";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<PlayerController>& type);

    // Requests, written by the zones and turned into modes by the input pass.
    bool Crouching_bool = false;
    bool Swim_bool = false;
    bool balance_bool = false;
    bool crawl_bool = false;
    bool PipHoriInput_bool = false;
    bool PipUpInput_bool = false;
    bool PipDownInput_bool = false;
    // Set when a roll has just started, until its sound is requested in the same roll step.
    bool RollAudioBool = false;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // The mode inputs, once per frame at the end of the input pass, in this order.
    void SwimInput();
    void BalanceInput();
    void CrawlInput();
    void PipHoriInput();
    void PipUpInput();
    void PipDownInput();
    // The animator setters, once per physics step at the end of the animator update, in this order.
    void swimAnimation();
    void BalanceAnimation();
    void CrawlAnimation();
    void PipeHoriAnimation();
    void PipeUpAnimation();
    void PipeDownAnimation();
    // The Escape key: quits when the pointer shows, otherwise shows it.
    void CloseApp();

    // The modes as the last input pass left them.
    bool swimMode() const { return swim; }
    bool balanceMode() const { return balance; }
    bool crawlMode() const { return crawl; }
    bool pipHoriMode() const { return pipHori; }
    bool pipUpMode() const { return pipUp; }
    bool pipDownMode() const { return pipDown; }

    // The character controller on the same object, or nullptr.
    packages::ThirdPersonController* character() const;

    // ---- Hooks called by the character controller ----
    void beginInputPass() override;
    bool crouchStep() override;
    void rollStarted() override;
    void afterRollStep() override;
    void endInputPass() override;
    void endAnimatorUpdate(engine::Animator& animator) override;
    bool holdsFacing() const override;
    void jumpAccepted() override;
    void sprintToggled() override;
    void actionPerformed() override;
    void died() override;

protected:
    bool swim = false;
    bool balance = false;
    bool crawl = false;
    bool pipHori = false;
    bool pipUp = false;
    bool pipDown = false;

private:
    // Escape's pause choice: pauses the level, or resumes it when its pause dialog is open; false
    // when the scene has no level controller.
    bool pauseOrResume();
    // The gated rule: a request becomes its mode only on the ground, unblocked, with movement input.
    bool gated(bool request) const;
    void setAnimatorBool(const char* name, bool value);

    engine::Ref<AudioManager> audio_all;
    engine::Ref<packages::ThirdPersonController> character_;
};

} // namespace game
