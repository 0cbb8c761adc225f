/*
 * Adds obstacle modes, sound cues, the death report and the Escape key to the character controller
 * through its hooks. Zones write request flags; the end of the input pass turns them into modes,
 * and the end of the animator update copies the modes to animator parameters. The modes are thus
 * the only link between the per-frame and the per-physics-step half. Hooks are attached only while
 * the component is enabled.
 */
#include "game/soldier/player_controller.h"

#include "engine/input/input.h"
#include "engine/io/type_registry.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "game/level/game_controller.h"
#include "game/soldier/audio_manager.h"

namespace game {

namespace {
// Compared with the squared length of the input, which saves a square root: the shortest input
// that counts as movement is 0.00001 long.
constexpr float kMinInputSquared = 1e-10f;
}

// Runs before onEnable(), which needs character_ to attach the hooks. Without a controller the
// error is logged once and the later steps that use it do nothing.
void PlayerController::awake() {
    audio_all = engine().findFirst<AudioManager>(true);
    character_ = getComponent<packages::ThirdPersonController>();
    if (!character_) engine::Log::error("PlayerController on \"" + gameObject().path() + "\" has no ThirdPersonController beside it");
}

void PlayerController::onEnable() {
    if (auto* c = character()) c->attachHooks(*this, *this);
}

void PlayerController::onDisable() {
    if (auto* c = character()) c->detachHooks(*this);
}

packages::ThirdPersonController* PlayerController::character() const { return character_.get(); }

// Evaluated afresh each pass, so a mode drops in the very frame the soldier leaves the ground, is
// blocked or lets go of the stick, and returns by itself while the request stands.
bool PlayerController::gated(bool request) const {
    const auto* c = character();
    if (!c || !request) return false;
    const glm::vec2 in = c->input();
    return c->isGrounded() && !c->stopMove() && in.x * in.x + in.y * in.y >= kMinInputSquared;
}

void PlayerController::SwimInput() { swim = gated(Swim_bool); }
void PlayerController::BalanceInput() { balance = gated(balance_bool); }
void PlayerController::CrawlInput() { crawl = gated(crawl_bool); }
// The one mode that skips the gate: it follows its request even in the air or with no movement
// input.
void PlayerController::PipHoriInput() { pipHori = PipHoriInput_bool; }
void PlayerController::PipUpInput() { pipUp = gated(PipUpInput_bool); }
void PlayerController::PipDownInput() {
    pipDown = gated(PipDownInput_bool);
    // A refused descent also withdraws its request, unlike the other modes: one frame without
    // input ends it until PipDownInput_bool is written again.
    if (!pipDown) PipDownInput_bool = false;
}

void PlayerController::setAnimatorBool(const char* name, bool value) {
    auto* c = character();
    if (!c || !c->animator) return;
    c->animator->setBool(name, value);
}

void PlayerController::swimAnimation() { setAnimatorBool("Swim_", swim); }
void PlayerController::BalanceAnimation() { setAnimatorBool("balance_", balance); }
void PlayerController::CrawlAnimation() { setAnimatorBool("crawl_", crawl); }
void PlayerController::PipeHoriAnimation() { setAnimatorBool("pipe_hori_", pipHori); }
void PlayerController::PipeUpAnimation() { setAnimatorBool("pip_up_", pipUp); }
void PlayerController::PipeDownAnimation() { setAnimatorBool("pipe_down_", pipDown); }

void PlayerController::CloseApp() {
    auto* input = engine().service<engine::Input>();
    if (!input || !input->keyWentDown(engine::Key::Escape)) return;
    // A player may choose in the settings to have the back key pause the level instead of leaving.
    if (const auto* settings = engine().service<engine::SettingsService>(); settings && settings->settings().escapePauses) {
        if (!pauseOrResume()) engine::Log::error(gameObject().path() + ": Escape pauses, but the level has no GameController");
        return;
    }
    // With the pointer hidden, leaving takes two presses: the first shows it, the second quits.
    if (input->pointerVisible()) {
        if (auto* app = engine().service<engine::Application>()) app->quit();
    } else {
        input->setPointerVisible(true);
    }
}

bool PlayerController::pauseOrResume() {
    GameController* level = engine().findFirst<GameController>();
    if (!level) return false;
    const engine::GameObject* dialog = level->PauseDialogue.get();
    // The dialog's own active flag decides, so no separate paused state has to be kept in step
    // with it. A level without a dialog is always asked to pause.
    if (dialog && dialog->activeSelf())
        level->ResumeBtn();
    else
        level->PauseBtn();
    return true;
}

void PlayerController::beginInputPass() { CloseApp(); }

bool PlayerController::crouchStep() {
    // Written on every call, so clearing the request or leaving the ground also ends the crouch.
    if (auto* c = character()) c->setCrouching(c->isGrounded() && Crouching_bool);
    return true;
}

void PlayerController::rollStarted() { RollAudioBool = true; }

// The flag makes the sound play once per roll, however many roll steps follow the start.
void PlayerController::afterRollStep() {
    if (!RollAudioBool) return;
    if (audio_all) audio_all->RollAudio(0.6f);
    RollAudioBool = false;
}

void PlayerController::endInputPass() {
    SwimInput();
    BalanceInput();
    CrawlInput();
    PipHoriInput();
    PipUpInput();
    PipDownInput();
}

// Several physics steps may fall within one frame; each then writes the same modes again, which
// changes nothing.
void PlayerController::endAnimatorUpdate(engine::Animator&) {
    swimAnimation();
    BalanceAnimation();
    CrawlAnimation();
    PipeHoriAnimation();
    PipeUpAnimation();
    PipeDownAnimation();
}

// The request counts even while the gate refuses it, so a soldier standing still on the beam keeps
// his facing. The mode counts too, as it can outlast its request until the next input pass.
bool PlayerController::holdsFacing() const {
    // A zone that asks for a mode sets his way through it (along the beam, the pipe, the crawl net).
    const bool requested = Swim_bool || balance_bool || crawl_bool || PipHoriInput_bool || PipUpInput_bool || PipDownInput_bool;
    return requested || swim || balance || crawl || pipHori || pipUp || pipDown;
}

void PlayerController::jumpAccepted() {
    if (audio_all) audio_all->JumpAudio(0.5f);
}

void PlayerController::sprintToggled() {
    if (audio_all) audio_all->SprintAudio(0.2f);
}

void PlayerController::actionPerformed() {
    if (audio_all) audio_all->ActionAudio(0.5f);
}

// The level and the sound are looked up at the time of death and handled independently: lacking
// one does not hold back the other.
void PlayerController::died() {
    // A scene without a level controller or sound manager still lets the soldier die: it only says so.
    if (auto* level = engine().findFirst<GameController>(true))
        level->PlayerDie("You Lost Life. \nMission Failed!!!", 4.0f);
    else
        engine::Log::error("the soldier died in a scene without a GameController: no mission failure to report");
    if (auto* audio = engine().findFirst<AudioManager>(true))
        audio->DeathAudio(0.0f);
    else
        engine::Log::error("the soldier died in a scene without an AudioManager: no death sound");
}

void PlayerController::describe(engine::io::TypeBuilder<PlayerController>& type) {
    SCENE_FIELDS(type, Crouching_bool, Swim_bool, balance_bool, crawl_bool, PipHoriInput_bool, PipUpInput_bool, PipDownInput_bool,
                 RollAudioBool);
    SCENE_HANDLERS(type, CloseApp);
}

} // namespace game
