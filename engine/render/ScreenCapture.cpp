/*
 * Saves a device's picture as an RGBA PNG: Capture reads the pixels back and passes them to
 * WritePng, which checks, encodes and stores them. Each failure is logged with the path and
 * returned as false.
 */
#include "engine/render/ScreenCapture.h"

#include <png.h>

#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"

namespace engine {

bool ScreenCapture::WritePng(const std::filesystem::path& path,
                             const std::vector<std::uint8_t>& rgba, int width, int height) {
    // The width is widened before multiplying, so a large size cannot overflow int. A 2x2 image
    // needs 16 bytes; a longer buffer passes.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        Log::Error("Cannot write screenshot " + path.string() + ": no image");
        return false;
    }
    std::error_code ec;
    // The result in ec is not read: if the folder could not be made, the write below fails and
    // reports it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 tells libpng the rows are tightly packed.
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) {
        Log::Error("Cannot write screenshot " + path.string() + ": " + image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

bool ScreenCapture::Capture(RenderDevice& device, const std::filesystem::path& path) {
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    if (!device.ReadPixels(pixels, w, h)) {
        Log::Warning("Cannot capture " + path.string() + ": this render device keeps no image");
        return false;
    }
    if (!WritePng(path, pixels, w, h)) return false;
    Log::Info("Screenshot saved to " + path.string());
    return true;
}

}  // namespace engine
