#pragma once
// Draws the loaded scenes once per frame: clears with the main camera's background, draws the
// world renderers of active objects by ascending sorting order (hierarchy order among equals)
// through that camera, then the screen overlays by overlay order. Scratch lists are kept between
// frames, so a steady scene draws without allocating.
//
// A frame is not built at all while nothing it draws can have changed since the last one built:
// the same engine run, device, scene shape (Engine::structureVersion) and DrawnState count, and
// every renderer and overlay one whose changes those counts see (changesCounted). The device is
// then told the frame repeats, and an idle screen costs a few comparisons a frame.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"

namespace engine {

class Camera;
class GameObject;
class RenderDevice;
class ScreenOverlay;

class SceneRenderer final : public FrameRenderer {
  public:
    explicit SceneRenderer(RenderDevice& device) : device_(&device) {}

    void RenderFrame(Engine& engine) override;
    RenderDevice& device() { return *device_; }
    void SetDevice(RenderDevice& device) { device_ = &device; }

    // Writes the next drawn frame to a PNG file: after the overlays, before it is presented; for
    // CaptureLayers::World after the world, before the overlays.
    void RequestCapture(std::filesystem::path path, CaptureLayers layers = CaptureLayers::Screen) {
        (layers == CaptureLayers::World ? worldCaptures_ : captures_).push_back(std::move(path));
    }
    bool CapturePending() const { return !captures_.empty() || !worldCaptures_.empty(); }
    // The view of the last frame (world to screen), for tools that map positions.
    const ViewTransform& lastView() const { return view_; }
    // Frames built (the scenes walked and their calls handed to the device), and frames found to
    // repeat the last one built and handed on as such, with nothing walked.
    std::int64_t framesDrawn() const { return framesDrawn_; }
    std::int64_t framesRepeated() const { return framesRepeated_; }
    // Frames built whose kept layer (the renderers under the camera's layer mark) was handed to
    // the device as the last frame's, its renderers not drawn.
    std::int64_t layersRepeated() const { return layersRepeated_; }

  private:
    struct Entry {
        int order;
        std::uint32_t sequence;
        Renderer* renderer;
    };
    struct OverlayEntry {
        int order;
        std::uint32_t sequence;
        ScreenOverlay* overlay;
    };
    void Collect(GameObject& object);
    // Whether every renderer and overlay drawn now changes only through the counted state.
    bool ChangesCounted() const;

    // What the kept layer was drawn from: the run, scene shape and device, the camera's mark,
    // view and clear colour.
    struct LayerStamp {
        std::uint64_t engine = 0, structure = 0;
        const RenderDevice* device = nullptr;
        int below = 0;
        Vector2 camera;
        float pixelsPerUnit = 0.f, width = 0.f, height = 0.f;
        Color background;
        bool operator==(const LayerStamp&) const = default;
    };
    // Whether the first `count` entries (those under the mark) would draw what they drew into
    // the kept layer: the same stamp, the same renderers in the same order, none changed since.
    bool LayerRepeats(const LayerStamp& now, std::size_t count) const;

    // What the last frame built was built from.
    struct Stamp {
        std::uint64_t engine = 0, structure = 0, drawn = 0;
        const RenderDevice* device = nullptr;
        bool operator==(const Stamp&) const = default;
    };

    RenderDevice* device_;
    std::vector<Entry> entries_;
    // The renderers whose changesCounted may vary (all but sprite renderers, always counted).
    std::vector<const Renderer*> mayNotCount_;
    std::vector<OverlayEntry> overlays_;
    std::vector<std::filesystem::path> captures_;
    std::vector<std::filesystem::path> worldCaptures_;
    Camera* camera_ = nullptr;
    // The engine run and its structure version the renderer list was collected at.
    bool collected_ = false;
    std::uint64_t collectedEngine_ = 0;
    std::uint64_t collectedVersion_ = 0;
    ViewTransform view_;
    std::int64_t framesDrawn_ = 0;
    std::int64_t framesRepeated_ = 0;
    Stamp built_;
    bool builtCounted_ = false;  // the last frame built had only counted renderers and overlays
    // The kept layer: what it was drawn from, the DrawnState count then, and its renderers.
    bool layerKept_ = false;
    LayerStamp layer_;
    std::uint64_t layerDrawnAt_ = 0;
    std::vector<const Renderer*> layerRenderers_;
    std::int64_t layersRepeated_ = 0;
};

}  // namespace engine
