#include "app/window/window.h"

#include <algorithm>
#include <iostream>
#include <string_view>
#include <string>

#include <SDL.h>

#include "app/bot/bot.h"
#include "app/cli/game_runtime.h"
#include "app/window/frame_stats.h"
#include "app/window/lifecycle.h"
#include "app/window/overview.h"
#include "app/script/script_runner.h"
#include "app/cli/signals.h"
#include "app/window/window_input.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/png_file.h"

namespace app {

namespace {

constexpr double kFirstFrameSeconds = 1.0 / 60.0;

double secondsSince(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// The context a phone has is OpenGL ES 3.0, which Mesa offers on the desktop through EGL.
void askForContext(GlApi gl) {
    if (gl == GlApi::Es) {
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
}

const char* contextName(GlApi gl) { return gl == GlApi::Es ? "OpenGL ES 3.0" : "OpenGL 3.3"; }

} // namespace

struct GameWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<engine::gl::GlRenderer> renderer;
    std::unique_ptr<engine::SdlMixerBackend> audio;
    // Without vsync (a virtual display, some drivers) the loop waits out the rest of this many seconds.
    double refreshSeconds = 1.0 / 60.0;

    ~Impl() {
        audio.reset();
        renderer.reset();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        // The window is the app's last user of SDL; quitting all of it also lets go of its D-Bus link.
        SDL_Quit();
    }

    glm::ivec2 windowSize() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return {w, h};
    }
    glm::ivec2 framebufferSize() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        return {w, h};
    }
    void fitToWindow(engine::Ui& ui) {
        const glm::ivec2 size = windowSize();
        if (size.x > 0 && size.y > 0) ui.setWindowSize(glm::vec2(size));
        renderer->setViewport(size, framebufferSize());
    }
};

GameWindow::GameWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

GameWindow::~GameWindow() = default;

std::unique_ptr<GameWindow> GameWindow::open(const std::filesystem::path& assets, const WindowOptions& options) {
    // A touch is handled as a finger; the mouse events SDL would also make of it would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
#if defined(__linux__) && !defined(__ANDROID__)
    // A desktop session names its display; without one, probing the display systems only prints their
    // complaints.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
        std::cout << kNoDisplayLine << "\n";
        return nullptr;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SDL_Quit();
        std::cout << kNoDisplayLine << "\n";
        return nullptr;
    }
    // Without a display SDL falls back to drivers that draw nowhere; a window nobody sees is no window,
    // unless someone asked for that driver by name.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_Quit();
        std::cout << kNoDisplayLine << "\n";
        return nullptr;
    }
    // A game controller is a bonus: without the subsystem the keyboard and the screen still play.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    auto impl = std::make_unique<Impl>();
    askForContext(options.gl);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    impl->window = SDL_CreateWindow("Bootcamp", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x, options.size.y,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        std::cout << kNoDisplayLine << "\n";
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        std::cout << "bootcamp: no " << contextName(options.gl) << " display available (" << SDL_GetError() << "); running the headless demo\n";
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(impl->window), &mode) == 0 && mode.refresh_rate > 0)
        impl->refreshSeconds = 1.0 / mode.refresh_rate;

    impl->renderer = std::make_unique<engine::gl::GlRenderer>(engine::gl::GlRenderer::Options{});
    if (!impl->renderer->ready()) {
        std::cout << "bootcamp: no " << contextName(options.gl) << " display available (" << impl->renderer->error() << "); running the headless demo\n";
        return nullptr;
    }
    std::cout << "bootcamp: drawing with " << impl->renderer->contextVersion() << "\n";
    impl->audio = std::make_unique<engine::SdlMixerBackend>(assets);
    return std::unique_ptr<GameWindow>(new GameWindow(std::move(impl)));
}

engine::AudioBackend& GameWindow::audio() { return *impl_->audio; }

int GameWindow::run(const Session& session) {
    Impl& w = *impl_;
    engine::Engine& engine = session.runtime.engine();
    engine::Input& input = session.runtime.input();
    engine::Ui& ui = session.runtime.ui();
    WindowInput windowInput(input);
    w.fitToWindow(ui);
    engine.addModule(*w.renderer);
    session.lifecycle.setRenderCaches([&w] { return w.renderer->releaseCaches(); });

    // The settings apply once at the start and again whenever the player changes them.
    engine::SettingsService& settings = session.runtime.settings();
    int appliedVersion = -1;
    double capSeconds = w.refreshSeconds;
    auto applySettings = [&] {
        const engine::Settings& s = settings.settings();
        appliedVersion = settings.version();
        w.renderer->setShadowMapSize(engine::shadowMapTexels(s));
        w.renderer->setResolutionScale(s.resolutionScale);
        session.runtime.audio().setMix(s.masterVolume, s.soundVolume, s.musicVolume);
        session.runtime.particles().setBudget(particleBudgetFor(s.particles));
        // Vsync paces the frames where the display has it; the cap spares a phone's battery on top.
        const double cap = session.fpsCap ? *session.fpsCap : s.frameCap;
        capSeconds = std::max(w.refreshSeconds, cap > 0.0 ? 1.0 / cap : 0.0);
    };

    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 frameStart = start;
    double frameSeconds = kFirstFrameSeconds;
    bool closed = false;
    bool pointerShown = true;
    FrameStats frameStats;
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) closed = true;
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) w.fitToWindow(ui);
            switch (lifecycleEventOf(event)) {
            case LifecycleEvent::Background: session.lifecycle.enterBackground(); break;
            case LifecycleEvent::Foreground: session.lifecycle.enterForeground(); break;
            case LifecycleEvent::LowMemory: session.lifecycle.lowMemory(); break;
            case LifecycleEvent::None: break;
            }
            windowInput.handle(event, glm::vec2(ui.windowSize()));
        }
        const double now = secondsSince(start);
        if (session.script) session.script->runDue(now);
        if (session.bot) session.bot->beforeFrame();
        if (session.overview) session.overview->beforeFrame();
        if (closed || quitSignalled() || session.runtime.application().quitRequested() || (session.script && session.script->quitRequested()) ||
            (session.seconds && now >= *session.seconds))
            break;

        if (settings.version() != appliedVersion) applySettings();
        engine.runFrame(frameSeconds);
        if (input.pointerVisible() != pointerShown) {
            pointerShown = input.pointerVisible();
            SDL_ShowCursor(pointerShown ? SDL_ENABLE : SDL_DISABLE);
        }
        SDL_GL_SwapWindow(w.window);
        if (session.frameStats && now >= *session.frameStats) frameStats.add(secondsSince(frameStart) * 1000.0);

        if (const double spent = secondsSince(frameStart); spent < capSeconds)
            SDL_Delay(static_cast<Uint32>((capSeconds - spent) * 1000.0));
        const Uint64 next = SDL_GetPerformanceCounter();
        frameSeconds = static_cast<double>(next - frameStart) / static_cast<double>(SDL_GetPerformanceFrequency());
        frameStart = next;
    }
    engine.removeModule(*w.renderer);
    session.lifecycle.setRenderCaches({});
    if (session.frameStats) std::cout << "bootcamp: " << frameStats.summary(*session.frameStats) << "\n";

    if (!session.screenshot) return 0;
    // The back buffer after a swap holds nothing reliable; the last frame is drawn again to read it.
    w.renderer->draw(engine);
    if (!engine::gl::writePng(*session.screenshot, w.renderer->readPixels())) return 2;
    const auto& stats = w.renderer->lastFrameStats();
    std::cout << "bootcamp: the last frame is in " << session.screenshot->string() << " (" << stats.drawCalls << " draw calls, "
              << stats.instances << " mesh instances)\n";
    return 0;
}

} // namespace app
