// The SDL2 back end: a resizable high-DPI window titled "Lantern".  The window's pixel
// size is the screen (Screen::SetSize), so layout rules and the world camera see the
// real window, and the picture fills it with no bars.  Each frame draws into an
// off-screen target of the drawing surface's size (Screen::SurfaceSize: the window's
// shape, at least 1080 tall), which is then scaled into the window; screenshots read
// that target, and input is mapped from the window into it.  A resize re-sizes the
// screen and the target.  An accelerated renderer is used when there is one, the software
// renderer otherwise (SDL itself honours SDL_RENDER_DRIVER).
#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <atomic>
#include <cmath>
#include <memory>

#include "engine/core/app_lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/platform/backend.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/sdl/glyph_atlas.h"
#include "engine/sdl/scaled_present.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/sdl/texture_cache.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/storage.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/pointer_router.h"

namespace lantern {

namespace {
constexpr const char* FULLSCREEN_KEY = "Fullscreen";

// The event that wakes a loop asleep in WaitForEvents when another thread queues work
// for the main thread; one at a time is enough.
Uint32 wakeEventType = 0;
std::atomic<bool> wakePosted{false};

void PostWake() {
    if (wakeEventType == 0 || wakePosted.exchange(true)) return;
    SDL_Event event{};
    event.type = wakeEventType;
    SDL_PushEvent(&event);
}

class SdlBackend : public Backend {
public:
    ~SdlBackend() override {
        MainThreadQueue::SetWakeHook({});
        Clipboard::UseBacking({});
        SetFontMetrics(nullptr);
        scene_.reset();
        glyphs_.reset();
        textures_.reset();
        if (target_) SDL_DestroyTexture(target_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        IMG_Quit();
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool Init(const BackendOptions& options) override {
        // SIGINT and SIGTERM are the frame loop's (exit_signals.h), whatever the back end.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(fmt::format("SDL video could not start: {}", SDL_GetError()));
            return false;
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        // Without a GPU the software renderer shows its frames through the window
        // surface.  The plain X11 surface costs about 80 MB and 50 ms of start-up less
        // than the OpenGL-backed one, and the frame loop paces itself, so it does not need
        // that surface's vsync.  SDL_FRAMEBUFFER_ACCELERATION in the environment wins.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // Touch is read as touch; the mouse events SDL makes from it are ignored below.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (SettingsStore::GetFloat(FULLSCREEN_KEY, 0) > 0.5f)
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.windowWidth, options.windowHeight, flags);
        if (!window_) {
            Log::Error(fmt::format("The window could not be made: {}", SDL_GetError()));
            return false;
        }
        Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        renderer_ = SDL_CreateRenderer(
            window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
        if (!renderer_)
            renderer_ =
                SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer_) {
            Log::Error(fmt::format("No renderer: {}", SDL_GetError()));
            return false;
        }
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer_, &info) == 0) {
            Log::Info(fmt::format("Renderer: {}", info.name));
            software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        }
        // Plain rectangles are drawn as untextured geometry, which takes the renderer's
        // draw blend mode; without this the accelerated renderers draw a translucent
        // rectangle (a dimmed backdrop) opaque.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        if (!FollowWindowSize()) return false;
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        textures_ = std::make_unique<TextureCache>(renderer_);
        glyphs_ = std::make_unique<GlyphAtlas>();
        auto fonts = Storage::ContentRoot() / "Fonts";
        if (glyphs_->Open(renderer_, fonts / "NotoSansCJKsc-Regular-subset.otf",
                          fonts / "NotoSansCJKsc-Bold-subset.otf")) {
            SetFontMetrics(glyphs_.get());
        } else {
            glyphs_.reset();  // labels still lay out; they just draw nothing
        }
        scene_ = std::make_unique<SceneRenderer>(renderer_, *textures_, glyphs_.get());
        SDL_StartTextInput();
        if (wakeEventType == 0) {
            const Uint32 type = SDL_RegisterEvents(1);
            if (type != static_cast<Uint32>(-1)) wakeEventType = type;
        }
        MainThreadQueue::SetWakeHook(PostWake);
        Clipboard::UseBacking(
            {[](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; },
             [] {
                 char* text = SDL_GetClipboardText();
                 std::string copy = text ? text : "";
                 SDL_free(text);
                 return copy;
             }});
        return true;
    }

    bool PollEvents() override {
        SDL_Event e;
        bool keepRunning = true;
        bool toBackground = false;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                case SDL_APP_TERMINATING:
                    keepRunning = false;
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    // Read here, from the queue, between frames: enough for a desktop and
                    // the dummy driver.  On Android (and iOS) the system waits only while
                    // its own callback runs, so a phone build must handle this event in
                    // a watch (SDL_AddEventWatch), which SDL calls synchronously from
                    // that callback, and announce the background moment from there (with
                    // the frame loop held off meanwhile, as the handlers expect the main
                    // thread's state to stand still).
                    toBackground = true;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                        break;
                    Pointer(e.type == SDL_MOUSEBUTTONDOWN, false,
                            WindowToScreen(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                    PointerRouter::PointerMove(WindowToScreen(e.motion.x, e.motion.y));
                    if (!PointerRouter::IsPressed())
                        PointerRouter::Hover(WindowToScreen(e.motion.x, e.motion.y));
                    break;
                case SDL_MOUSEWHEEL: {
                    if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                    int x = 0, y = 0;
                    SDL_GetMouseState(&x, &y);
                    float lines = e.wheel.preciseY;
                    if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) lines = -lines;
                    PointerRouter::Scroll(
                        WindowToScreen(static_cast<float>(x), static_cast<float>(y)), lines);
                    break;
                }
                case SDL_FINGERDOWN:
                case SDL_FINGERUP:
                case SDL_FINGERMOTION: {
                    int w = 0, h = 0;
                    SDL_GetWindowSize(window_, &w, &h);
                    Vec2 at = WindowToScreen(e.tfinger.x * w, e.tfinger.y * h);
                    if (e.type == SDL_FINGERMOTION) {
                        PointerRouter::PointerMove(at);
                    } else {
                        Pointer(e.type == SDL_FINGERDOWN, true, at);
                    }
                    break;
                }
                case SDL_KEYDOWN:
                    Key(e.key);
                    break;
                case SDL_TEXTINPUT:
                    Input::RaiseTextInput(e.text.text);
                    break;
                case SDL_WINDOWEVENT:
                    // Closing the one window ends the program (SDL adds an SDL_QUIT too).
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE) keepRunning = false;
                    if (e.window.event == SDL_WINDOWEVENT_HIDDEN ||
                        e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                        toBackground = true;
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) PointerRouter::Cancel();
                    if (e.window.event == SDL_WINDOWEVENT_LEAVE) PointerRouter::EndHover();
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !FollowWindowSize())
                        keepRunning = false;
                    // The window's pixels need showing again, though the scene is the same.
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                        e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                        e.window.event == SDL_WINDOWEVENT_RESTORED)
                        presentAgain_ = true;
                    break;
                default:
                    if (wakeEventType != 0 && e.type == wakeEventType) wakePosted = false;
                    break;
            }
        }
        // The keyboard's state as it is now, after this frame's key events.
        Input::SetCtrlHeld((SDL_GetModState() & KMOD_CTRL) != 0);
        // Once for any number of such events: the saves in flight are written before a
        // phone may freeze or kill the program.  A program that is ending drains anyway.
        if (toBackground && keepRunning)
            AppLifecycle::Announce(LifecycleMoment::EnteringBackground);
        return keepRunning;
    }

    void Raise(SystemEvent event) override {
        SDL_Event e{};
        if (event == SystemEvent::Quit) {
            e.type = SDL_QUIT;
        } else if (event == SystemEvent::EnteringBackground) {
            e.type = SDL_APP_WILLENTERBACKGROUND;
        } else {
            e.type = SDL_WINDOWEVENT;
            e.window.windowID = SDL_GetWindowID(window_);
            e.window.event = event == SystemEvent::WindowClosed   ? SDL_WINDOWEVENT_CLOSE
                             : event == SystemEvent::WindowHidden ? SDL_WINDOWEVENT_HIDDEN
                                                                  : SDL_WINDOWEVENT_MINIMIZED;
        }
        if (SDL_PushEvent(&e) < 0)
            Log::Error(fmt::format("The event could not be queued: {}", SDL_GetError()));
    }

    bool Draw() override {
        bool changed = true;
        if (targetIsNew_) {
            // A new target holds nothing yet: the whole frame, even when the scene is the same.
            SDL_SetRenderTarget(renderer_, target_);
            scene_->DrawFrame();
            SDL_SetRenderTarget(renderer_, nullptr);
            targetIsNew_ = false;
            presentAgain_ = true;
        } else {
            changed = scene_->RecordFrame();
            if (!changed && !presentAgain_) return false;
            if (changed) {
                SDL_SetRenderTarget(renderer_, target_);
                scene_->SubmitFrame();
                SDL_SetRenderTarget(renderer_, nullptr);
            }
        }
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        // The target has the window's shape: it fills the window exactly.
        const SDL_FRect box{0, 0, static_cast<float>(w), static_cast<float>(h)};
        if (changed && !presentAgain_ && !scene_->ChangedAll() && software_) {
            if (PresentsPartly(box)) {
                PresentArea(scene_->ChangedArea(), box);
                return true;
            }
            // A window of another size than the surface: the changed part alone when the
            // sizes allow it (scaled_present.h), with the pixels of a whole stretch.
            if (const auto area =
                    ScaledAreaFor(scene_->ChangedArea(), {targetWidth_, targetHeight_}, {w, h})) {
                DrawScaledArea(renderer_, target_, *area);
                SDL_RenderFlush(renderer_);
                SDL_UpdateWindowSurfaceRects(window_, &area->shown, 1);
                return true;
            }
        }
        presentAgain_ = false;
        // The opaque target covers the window, so nothing needs clearing under it.
        SDL_RenderCopyF(renderer_, target_, nullptr, &box);
        SDL_RenderPresent(renderer_);
        return true;
    }

    bool WaitForEvents(double seconds) override {
        if (seconds <= 0) return SDL_PollEvent(nullptr) != 0;
        // Rounded up: a wake a millisecond early would only find nothing due and sleep again.
        return SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000))) != 0;
    }

    bool Screenshot(const std::filesystem::path& file) override {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
            0, Screen::SurfaceWidth(), Screen::SurfaceHeight(), 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return false;
        // The target keeps the last frame: it is only drawn into, never presented.
        SDL_SetRenderTarget(renderer_, target_);
        bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                       surface->pixels, surface->pitch) == 0 &&
                  IMG_SavePNG(surface, file.c_str()) == 0;
        SDL_SetRenderTarget(renderer_, nullptr);
        if (!ok) Log::Error(fmt::format("Screenshot {} failed: {}", file.string(), SDL_GetError()));
        SDL_FreeSurface(surface);
        return ok;
    }

    bool DrawsPixels() const override { return true; }

private:
    // Takes the window's pixel size as the screen and makes the target match the
    // drawing surface; false (logged) when no target could be made.
    bool FollowWindowSize() {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0)
            SDL_GetWindowSize(window_, &w, &h);
        Screen::SetSize(w, h);
        if (target_ && targetWidth_ == Screen::SurfaceWidth() &&
            targetHeight_ == Screen::SurfaceHeight())
            return true;
        if (target_) SDL_DestroyTexture(target_);
        targetWidth_ = Screen::SurfaceWidth();
        targetHeight_ = Screen::SurfaceHeight();
        target_ = CreateTarget();
        if (!target_) {
            Log::Error(fmt::format("No off-screen target: {}", SDL_GetError()));
            return false;
        }
        targetIsNew_ = true;
        return true;
    }

    // The frame is opaque, so the target needs no alpha and is copied to the window
    // without blending.  With the software renderer it has the window surface's own pixel
    // format too: a copy between equal formats without blending is a plain copy, or one
    // scaling pass when the window is not the drawing surface's size, where any other
    // copy converts each pixel and, scaled, goes through a fresh window-sized buffer on
    // every present.
    SDL_Texture* CreateTarget() {
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        if (software_) {
            const Uint32 windowFormat = SDL_GetWindowPixelFormat(window_);
            if (windowFormat == SDL_PIXELFORMAT_RGB888 || windowFormat == SDL_PIXELFORMAT_BGR888 ||
                windowFormat == SDL_PIXELFORMAT_ARGB8888)
                format = windowFormat;
        }
        SDL_Texture* target = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET,
                                                targetWidth_, targetHeight_);
        if (!target && format != SDL_PIXELFORMAT_ARGB8888)
            target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_TARGET, targetWidth_, targetHeight_);
        if (target) SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
        return target;
    }

    // The software renderer draws into the window surface, which keeps its pixels from
    // one frame to the next (the X11 surface is our own shared-memory image, the
    // OpenGL-backed one a shadow surface), so a changed area can be copied and shown
    // alone: copied as it is when the drawing surface is the window's pixels one to one,
    // stretched in whole blocks otherwise (see Draw).  Accelerated renderers present
    // whole frames: their back buffer's
    // content after a present is undefined.
    bool PresentsPartly(const SDL_FRect& box) const {
        return software_ && box.w == Screen::SurfaceWidth() && box.h == Screen::SurfaceHeight();
    }

    void PresentArea(const SDL_Rect& area, const SDL_FRect& box) {
        const SDL_Rect onWindow{area.x + static_cast<int>(box.x), area.y + static_cast<int>(box.y),
                                area.w, area.h};
        SDL_RenderCopy(renderer_, target_, &area, &onWindow);
        // SDL_RenderPresent would send the whole surface to the screen; the commands are
        // carried out on it, and only the area is sent.
        SDL_RenderFlush(renderer_);
        SDL_UpdateWindowSurfaceRects(window_, &onWindow, 1);
    }

    // Window coordinates (points, which a high-DPI window has fewer of than pixels) to
    // the drawing surface.
    Vec2 WindowToScreen(float x, float y) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (w <= 0 || h <= 0) return {};
        return {x * Screen::SurfaceWidth() / static_cast<float>(w),
                y * Screen::SurfaceHeight() / static_cast<float>(h)};
    }

    // Only one pointer counts at a time: the first finger down owns it until it lifts.
    void Pointer(bool down, bool touch, Vec2 at) {
        if (down) {
            if (PointerRouter::IsPressed()) return;
            touchOwnsPointer_ = touch;
            PointerRouter::PointerDown(at);
        } else if (touch == touchOwnsPointer_) {
            PointerRouter::PointerUp(at);
        }
    }

    void Key(const SDL_KeyboardEvent& key) {
        bool alt = (key.keysym.mod & KMOD_ALT) != 0;
        if (!key.repeat && (key.keysym.sym == SDLK_F11 || (alt && key.keysym.sym == SDLK_RETURN))) {
            ToggleFullscreen();
            return;
        }
        KeyEvent event;
        event.name = SDL_GetKeyName(key.keysym.sym);
        event.alt = alt;
        event.ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
        event.shift = (key.keysym.mod & KMOD_SHIFT) != 0;
        event.repeat = key.repeat != 0;
        Input::RaiseKeyDown(event);
    }

    void ToggleFullscreen() {
        bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        SettingsStore::SetFloat(FULLSCREEN_KEY, full ? 0.0f : 1.0f);
        SettingsStore::Save();
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;
    int targetWidth_ = 0, targetHeight_ = 0;
    bool targetIsNew_ = true;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<GlyphAtlas> glyphs_;
    std::unique_ptr<SceneRenderer> scene_;
    bool presentAgain_ = true;
    bool software_ = false;
    bool touchOwnsPointer_ = false;
};
}  // namespace

std::unique_ptr<Backend> CreateSdlBackend() {
    return std::make_unique<SdlBackend>();
}

}  // namespace lantern
