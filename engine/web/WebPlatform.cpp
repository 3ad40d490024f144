#include "engine/web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/Log.h"
#include "engine/platform/FileOffer.h"
#include "engine/platform/NetworkProbe.h"
#include "engine/storage/PlayerPrefs.h"

namespace engine {
namespace {

WebPlatform* running = nullptr;  // the one the page's "pagehide" reaches

SdlOptions BrowserOptions(std::string title) {
    SdlOptions o;
    o.title = std::move(title);
    o.width = EM_ASM_INT({ return window.innerWidth; });
    o.height = EM_ASM_INT({ return window.innerHeight; });
    o.fingers = false;  // read from the page below, so that a tap is one touch and no mouse
    return o;
}

// The page's pagehide listener calls back in here (the html5 API has no callback for it).
EM_JS(void, ListenForPageHide, (), {
    window.addEventListener(
        'pagehide', function() { Module['_strakka_page_hidden'](); });
});

// Writes the mounted folder to IndexedDB; a write asked for while one runs follows it.
EM_JS(void, SyncToIndexedDb, (), {
    if (Module.strakkaSyncing) {
        Module.strakkaSyncAgain = true;
        return;
    }
    Module.strakkaSyncing = true;
    FS.syncfs(
        false, function(error) {
            Module.strakkaSyncing = false;
            if (error) console.error('Strakka: saving to IndexedDB failed: ' + error);
            Module.strakkaSynced = (Module.strakkaSynced || 0) + 1;
            if (Module.strakkaSyncAgain) {
                Module.strakkaSyncAgain = false;
                Module['_strakka_sync_storage']();
            }
        });
});

// Offers a file of the page's file system as a download (a link with the download attribute).
EM_JS(int, DownloadFile, (const char* path), {
    try {
        var name = UTF8ToString(path);
        var bytes = FS.readFile(name);
        var url = URL.createObjectURL(new Blob([bytes], {
            type:
                'application/json'
        }));
        var link = document.createElement('a');
        link.href = url;
        link.download = name.split('/').pop();
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(
            function() { URL.revokeObjectURL(url); }, 10000);
        return 1;
    } catch (e) {
        console.error('Strakka: cannot offer ' + UTF8ToString(path) + ': ' + e);
        return 0;
    }
});

}  // namespace

void PageHidden() {
    if (running) running->Hidden(true);
}

WebPlatform::WebPlatform(Engine& engine, std::string title)
    : engine_(engine), sdl_(engine, BrowserOptions(std::move(title))) {}

WebPlatform::~WebPlatform() {
    *alive_ = false;
    if (running == this) running = nullptr;
    emscripten_cancel_main_loop();
}

bool WebPlatform::Open() {
    if (!sdl_.Open()) return false;
    running = this;
    const char* canvas = "#canvas";
    emscripten_set_touchstart_callback(canvas, this, true, &WebPlatform::OnTouch);
    emscripten_set_touchmove_callback(canvas, this, true, &WebPlatform::OnTouch);
    emscripten_set_touchend_callback(canvas, this, true, &WebPlatform::OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, true, &WebPlatform::OnTouch);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true,
                                   &WebPlatform::OnResize);
    emscripten_set_visibilitychange_callback(this, true, &WebPlatform::OnVisibility);
    ListenForPageHide();
    // Every stored change is written back at the end of the frame that made it.
    PlayerPrefs::SetWrittenListener([this, alive = alive_] {
        if (*alive) storageDirty_ = true;
    });
    engine_.EndOfFrame() += [this, alive = alive_] {
        if (*alive && storageDirty_) SyncStorage();
    };
    // What is offered was just written (the editor's groups file, in the data folder): it goes
    // to IndexedDB at the end of this frame, as a stored change does.
    FileOffer::SetHandler([this, alive = alive_](const std::filesystem::path& file) {
        if (*alive) storageDirty_ = true;
        return DownloadFile(file.c_str()) != 0;
    });
    // Online is what the browser says (navigator.onLine); it tells neither Wi-Fi nor mobile data.
    NetworkProbe::SetSource([] {
        NetworkState state;
        state.online = EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
        return state;
    });
    FitCanvas();
    return true;
}

void WebPlatform::Start(std::function<void(double)> beforeFrame) {
    beforeFrame_ = std::move(beforeFrame);
    // 0 frames per second: the browser's animation frames pace the loop.
    emscripten_set_main_loop_arg(&WebPlatform::Frame, this, 0, false);
    EM_ASM({ Module.strakkaRunning = true; });
}

void WebPlatform::Frame(void* self) {
    auto* p = static_cast<WebPlatform*>(self);
    if (!p->sdl_.RunFrame(p->beforeFrame_)) {
        emscripten_cancel_main_loop();
        PlayerPrefs::Save();
        p->SyncStorage();
        Log::Info("The game has ended");
    }
}

void WebPlatform::SyncStorage() {
    storageDirty_ = false;
    SyncToIndexedDb();
}

void WebPlatform::FitCanvas() {
    const int w = EM_ASM_INT({ return window.innerWidth; });
    const int h = EM_ASM_INT({ return window.innerHeight; });
    // SDL sizes the canvas in device pixels (w x h times the pixel ratio) and its CSS box to
    // w x h; the view letterboxes inside it when the window hears of the new size.
    if (w > 0 && h > 0) SDL_SetWindowSize(sdl_.window(), w, h);
}

int WebPlatform::OnResize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<WebPlatform*>(self)->FitCanvas();
    return EM_FALSE;
}

int WebPlatform::OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    static_cast<WebPlatform*>(self)->Hidden(e->hidden != 0);
    return EM_FALSE;
}

void WebPlatform::Hidden(bool hidden) {
    if (hidden == hidden_) {
        if (hidden) SyncStorage();
        return;
    }
    hidden_ = hidden;
    // The engine saves the preferences when the application pauses; the folder then goes to
    // IndexedDB at once, since a hidden page may never run another frame.
    engine_.SendApplicationPause(hidden);
    if (hidden) SyncStorage();
}

int WebPlatform::OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto* p = static_cast<WebPlatform*>(self);
    InputState& input = p->engine_.input();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        RawInputEvent r;
        r.id = 0;
        r.position =
            p->sdl_.WindowToScreen({static_cast<float>(t.targetX), static_cast<float>(t.targetY)});
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (p->activeTouch_ >= 0) continue;  // a second finger: ignored
            p->activeTouch_ = t.identifier;
            r.type = RawInputEvent::Type::TouchDown;
        } else if (t.identifier != p->activeTouch_) {
            continue;
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            r.type = RawInputEvent::Type::TouchMove;
        } else {
            r.type = type == EMSCRIPTEN_EVENT_TOUCHEND ? RawInputEvent::Type::TouchUp
                                                       : RawInputEvent::Type::TouchCancel;
            p->activeTouch_ = -1;
        }
        input.Push(std::move(r));
    }
    // Handled: the browser neither scrolls, zooms nor makes mouse events of it.
    return EM_TRUE;
}

}  // namespace engine

extern "C" {
EMSCRIPTEN_KEEPALIVE void strakka_page_hidden() {
    engine::PageHidden();
}
// The mean time of a frame's work since the last call, in milliseconds (scripts/measure-web).
EMSCRIPTEN_KEEPALIVE double strakka_frame_ms() {
    return engine::running ? engine::running->sdl().MeanFrameWork() * 1000.0 : 0.0;
}
EMSCRIPTEN_KEEPALIVE void strakka_sync_storage() {
    if (engine::running) engine::running->SyncStorage();
}
}
