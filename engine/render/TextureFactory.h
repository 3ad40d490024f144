#pragma once
// Textures made in code (fills, gradients, discs, rings, rounded rectangles, the piece icons) and
// loaded from PNG files. Shapes are white on transparent so that a renderer's colour tints them;
// edges are anti-aliased over `softness` pixels.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace engine {

enum class GradientDirection { Vertical, Horizontal };

class TextureFactory final {
  public:
    static std::shared_ptr<Texture> Solid(Color color, int width = 1, int height = 1);
    // Vertical: `from` at the top, `to` at the bottom. Horizontal: `from` left, `to` right.
    static std::shared_ptr<Texture> LinearGradient(Color from, Color to,
                                                   GradientDirection direction, int length = 256);
    // A filled disc of `diameter` pixels whose edge fades over `softness` pixels.
    static std::shared_ptr<Texture> Disc(int diameter, float softness = 1.5f);
    // A ring of the given outer diameter and line thickness.
    static std::shared_ptr<Texture> Ring(int diameter, float thickness, float softness = 1.5f);
    static std::shared_ptr<Texture> RoundedRect(int width, int height, float radius,
                                                float softness = 1.5f);
    // A wide soft glow: alpha falls off smoothly from the centre to the edge.
    static std::shared_ptr<Texture> Glow(int diameter);
    // One of the drawn icons ("dot", "star", "sparkle", "heart", "diamond", "flower", "moon",
    // "sun", "leaf", "drop", "bolt"); null for an unknown name.
    static std::shared_ptr<Texture> Icon(std::string_view name, int size = 128);
    // An RGBA texture from a PNG file; null (with an error naming the file) when it cannot be read.
    static std::shared_ptr<Texture> LoadPng(const std::filesystem::path& path);
};

}  // namespace engine
