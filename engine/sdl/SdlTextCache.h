#pragma once
// Rendered text kept as SDL textures, keyed by (text, face, pixel size, wrap width, alignment):
// drawing text that has not changed looks it up without allocating. Glyphs are rendered white
// and tinted when drawn, so the colour is not part of the key. Entries unused for a while are
// dropped. Fonts are opened once per face and size.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/RenderDevice.h"

namespace engine {

class SdlTextCache final {
  public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // null for empty text
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    explicit SdlTextCache(SDL_Renderer* renderer);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // The rendered text (made on a miss). `wrapWidth` 0: one line per '\n'.
    const Entry& Get(std::string_view text, const TextStyle& style, int wrapWidth);
    // Called once per frame: ages entries and drops the stale ones.
    void EndFrame();

    std::size_t size() const { return entries_.size(); }
    std::uint64_t misses() const { return misses_; }
    std::uint64_t hits() const { return hits_; }
    // False when no font could be opened (text is measured but not drawn).
    bool HasFont(FontFace face, int pixelSize);

  private:
    struct Key {
        std::string text;
        int face, size, wrap, align;
    };
    struct KeyView {
        std::string_view text;
        int face, size, wrap, align;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& k) const;
        std::size_t operator()(const Key& k) const { return (*this)(View(k)); }
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(const KeyView& a, const KeyView& b) const {
            return a.face == b.face && a.size == b.size && a.wrap == b.wrap && a.align == b.align &&
                   a.text == b.text;
        }
        bool operator()(const Key& a, const KeyView& b) const { return (*this)(View(a), b); }
        bool operator()(const KeyView& a, const Key& b) const { return (*this)(a, View(b)); }
        bool operator()(const Key& a, const Key& b) const { return (*this)(View(a), View(b)); }
    };
    static KeyView View(const Key& k) { return {k.text, k.face, k.size, k.wrap, k.align}; }
    TTF_Font* Font(FontFace face, int pixelSize);
    Entry Render(const KeyView& key);

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Entry, Hash, Equal> entries_;
    // One open font per face, at the size of the last text made with it: every size of a face
    // open at once kept a FreeType face and harfbuzz's copies of its tables each (about 14 fonts,
    // 2 MB, on the menu). Texts are made once and cached, so the size changes only on a miss.
    struct OpenFont {
        TTF_Font* font = nullptr;
        int size = 0;
    };
    std::map<int, OpenFont> fonts_;
    std::uint64_t frame_ = 1;
    std::uint64_t misses_ = 0;
    std::uint64_t hits_ = 0;
    bool ttfReady_ = false;
};

}  // namespace engine
