/*
 * Turns a string and its style into a texture and keeps it for as long as it goes on being asked
 * for. Get looks the request up and, on a miss, has Render draw it with a font that Font opens or
 * resizes. Get stamps what it returns with the frame counter that EndFrame advances, and the sweep
 * in EndFrame frees entries by the age of that stamp. Failed renders are stored like the others,
 * so they are not repeated at once.
 */
#include "engine/sdl/SdlTextCache.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/sdl/FontLocator.h"

namespace engine {
namespace {
// Frames an entry may go unused before it is dropped, and how often the cache is swept.
constexpr std::uint64_t kStaleFrames = 300;
constexpr std::uint64_t kSweepEvery = 120;
}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    // SDL_ttf counts its initialisations: this reference is released in the destructor.
    ttfReady_ = TTF_Init() == 0;
    // Not fatal: with ttfReady_ false, Font opens nothing and Render falls back to estimated
    // sizes.
    if (!ttfReady_) Log::Warning(std::string("SDL_ttf could not start: ") + TTF_GetError());
}

SdlTextCache::~SdlTextCache() {
    // Textures belong to renderer_, so the renderer must still exist here. Fonts are closed next,
    // because TTF_Quit has to come after the last TTF_CloseFont.
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    for (auto& [face, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
    if (ttfReady_) TTF_Quit();
}

std::size_t SdlTextCache::Hash::operator()(const KeyView& k) const {
    std::size_t h = std::hash<std::string_view>{}(k.text);
    // The multiplication is done before the xor, so the position of a field counts: swapping size
    // and wrap normally gives another hash.
    for (int v : {k.face, k.size, k.wrap, k.align}) h = h * 1000003u ^ static_cast<std::size_t>(v);
    return h;
}

// Returns the face's single shared font, set to pixelSize. A later call with another size changes
// that same font, so use the pointer before calling again.
TTF_Font* SdlTextCache::Font(FontFace face, int pixelSize) {
    // The entry is made even when opening fails. Its null font then records the failure, and the
    // face is not looked up again.
    auto [it, fresh] = fonts_.try_emplace(static_cast<int>(face));
    OpenFont& f = it->second;
    if (fresh && ttfReady_) {
        const auto path = FontLocator::Find(face);
        if (!path.empty()) {
            f.font = TTF_OpenFont(path.c_str(), pixelSize);
            f.size = pixelSize;
            if (!f.font) Log::Warning("Cannot open font " + path.string() + ": " + TTF_GetError());
        }
    }
    if (f.font && f.size != pixelSize) {
        // On failure f.size keeps its old value, so the next request for this size tries again.
        if (TTF_SetFontSize(f.font, pixelSize) != 0) {
            Log::Warning("Cannot set the font size " + std::to_string(pixelSize) + ": " +
                         TTF_GetError());
            return nullptr;
        }
        f.size = pixelSize;
    }
    return f.font;
}

// Goes through Font, so asking may itself open the face or change its size.
bool SdlTextCache::HasFont(FontFace face, int pixelSize) {
    return Font(face, pixelSize) != nullptr;
}

SdlTextCache::Entry SdlTextCache::Render(const KeyView& key) {
    Entry e;
    TTF_Font* font = Font(static_cast<FontFace>(key.face), key.size);
    // The estimate is half the pixel size per byte of UTF-8: 10 bytes at size 24 give 10 * 24 / 2
    // = 120 wide and 24 high.
    if (!font) {
        // No font: keep the layout sensible so the UI still measures.
        e.width = static_cast<int>(key.text.size()) * key.size / 2;
        e.height = key.size;
        return e;
    }
    e.height = TTF_FontHeight(font);
    // Empty text has zero width but still takes the height of a line.
    if (key.text.empty()) return e;
    const std::string text(key.text);
    TTF_SetFontWrappedAlign(
        font, key.align == static_cast<int>(TextAlign::Center)  ? TTF_WRAPPED_ALIGN_CENTER
              : key.align == static_cast<int>(TextAlign::Right) ? TTF_WRAPPED_ALIGN_RIGHT
                                                                : TTF_WRAPPED_ALIGN_LEFT);
    // Wrapped surfaces are as wide as the wrap width: text that fits on one line is rendered
    // unwrapped so that it measures its real width.
    int wrap = std::max(0, key.wrap);
    int oneLine = 0;
    // With a wrap width of 200, text measuring 120 gets wrap 0 and a surface about 120 wide. Text
    // holding a line break keeps its wrap width.
    if (wrap > 0 && text.find('\n') == std::string::npos &&
        TTF_SizeUTF8(font, text.c_str(), &oneLine, nullptr) == 0 && oneLine <= wrap)
        wrap = 0;
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
        font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
    if (!surface) return e;
    // Uploaded in the surface's own format (SDL_ttf's ARGB8888, which every SDL renderer takes):
    // SDL_CreateTextureFromSurface would convert the pixels into a new surface first.
    e.texture = SDL_CreateTexture(renderer_, surface->format->format, SDL_TEXTUREACCESS_STATIC,
                                  surface->w, surface->h);
    if (e.texture && SDL_UpdateTexture(e.texture, nullptr, surface->pixels, surface->pitch) != 0) {
        // Cleared to null so that the slower conversion below gets its turn.
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    if (!e.texture) e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (e.texture) SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    // Taken from the surface, so the size is right even when no texture could be made.
    e.width = surface->w;
    e.height = surface->h;
    SDL_FreeSurface(surface);
    if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    return e;
}

// The reference stays good while other texts are added, since unordered_map does not move its
// elements, but EndFrame may erase the entry.
const SdlTextCache::Entry& SdlTextCache::Get(std::string_view text, const TextStyle& style,
                                             int wrapWidth) {
    // The key only borrows the text, and a miss copies it into the map. Sizes are rounded and kept
    // at 1 or more: 17.6 becomes 18, and 0.3 becomes 1.
    const KeyView key{text, static_cast<int>(style.face),
                      std::max(1, static_cast<int>(std::lround(style.pixelSize))),
                      std::max(0, wrapWidth), static_cast<int>(style.align)};
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        ++hits_;
        it->second.lastUsed = frame_;
        return it->second;
    }
    ++misses_;
    Entry e = Render(key);
    e.lastUsed = frame_;
    auto [pos, _] =
        entries_.emplace(Key{std::string(text), key.face, key.size, key.wrap, key.align}, e);
    return pos->second;
}

void SdlTextCache::EndFrame() {
    ++frame_;
    if (frame_ % kSweepEvery != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used in frame 60 is exactly 300 old at the sweep of frame 360 and stays;
        // the sweep of frame 480 drops it.
        if (frame_ - it->second.lastUsed > kStaleFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
