/*
 * Records draw calls instead of drawing them. BeginFrame empties the lists and resets the
 * per-frame counts and the clip; DrawQuad and DrawText then count each call and, while recording
 * is on, store it with the clip in force. The find methods search those lists.
 */
#include "engine/render/NullRenderDevice.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

void NullRenderDevice::BeginFrame(Color clear) {
    clear_ = clear;
    quads_.clear();
    texts_.clear();
    quadCount_ = 0;
    textCount_ = 0;
    clip_ = {};
    ++framesBegun_;
}

void NullRenderDevice::DrawQuad(const Texture& texture, const Vector2 corners[4], Rect uv,
                                Color tint) {
    ++quadCount_;
    if (!recording_) return;
    Quad q;
    // Only the address is kept, so the texture must still exist when this pointer is followed; the
    // name below is a copy.
    q.texture = &texture;
    q.textureName = texture.name;
    std::copy(corners, corners + 4, q.corners);
    q.uv = uv;
    q.tint = tint;
    q.clip = clip_;
    quads_.push_back(std::move(q));
}

void NullRenderDevice::DrawText(std::string_view text, const Rect& box, const TextStyle& style) {
    ++textCount_;
    if (!recording_) return;
    texts_.push_back(Text{std::string(text), box, style, clip_});
}

Vector2 NullRenderDevice::MeasureText(std::string_view text, const TextStyle& style,
                                      float maxWidth) {
    // At pixelSize 20 the advance is 10 and the line height 24: "abc" measures 30 x 24, or 20 x 48
    // when wrapped at maxWidth 25.
    const float advance = style.pixelSize * 0.5f;
    const float lineHeight = style.pixelSize * 1.2f;
    float widest = 0.f, line = 0.f;
    int lines = text.empty() ? 0 : 1;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;  // continuation byte of a UTF-8 sequence
        // Wrapping may split a word. Requiring line > 0 keeps at least one character on a line,
        // even when maxWidth is below one advance.
        if (c == '\n' ||
            (style.wrap && maxWidth > 0.f && line + advance > maxWidth && line > 0.f)) {
            widest = std::max(widest, line);
            line = 0.f;
            ++lines;
            if (c == '\n') continue;
        }
        line += advance;
    }
    widest = std::max(widest, line);
    return {widest, lines * lineHeight};
}

// The pointers refer into texts_, so they must not be used after the next BeginFrame or recorded
// DrawText.
std::vector<const NullRenderDevice::Text*> NullRenderDevice::FindTexts(
    std::string_view part) const {
    std::vector<const Text*> out;
    for (const auto& t : texts_)
        if (t.text.find(part) != std::string::npos) out.push_back(&t);
    return out;
}

std::vector<const NullRenderDevice::Quad*> NullRenderDevice::FindQuads(
    std::string_view name) const {
    std::vector<const Quad*> out;
    for (const auto& q : quads_)
        if (q.textureName == name) out.push_back(&q);
    return out;
}

}  // namespace engine
