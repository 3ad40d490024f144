#include "shop/Utils.h"

namespace Korvo::Strakka::MyGame {

std::shared_ptr<engine::Texture> Utils::CreateTexture(const Gradient& gradient) {
    if (gradient.Empty()) return nullptr;
    auto texture = engine::Texture::Create(1, kGradientRows);
    texture->name = "gradient";
    for (int y = 0; y < kGradientRows; ++y) {
        // The texture's pixel rows run from the top; row y from the bottom is row 9 - y.
        const float at = static_cast<float>(y) / static_cast<float>(kGradientRows - 1);
        texture->SetPixel(0, kGradientRows - 1 - y, gradient.Evaluate(at));
    }
    return texture;
}

}  // namespace Korvo::Strakka::MyGame
