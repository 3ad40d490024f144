#include "engine/render/SceneRenderer.h"

#include <algorithm>

#include "engine/core/DrawnState.h"
#include "engine/core/GameObject.h"
#include "engine/core/KindByType.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
// A sprite renderer is a renderer whose changes are always counted.
enum class DrawKind : std::uint8_t { Other, Renderer, Sprite, Camera };
DrawKind ClassifyForDrawing(const Component& c) {
    if (dynamic_cast<const SpriteRenderer*>(&c)) return DrawKind::Sprite;
    if (dynamic_cast<const Renderer*>(&c)) return DrawKind::Renderer;
    if (dynamic_cast<const Camera*>(&c)) return DrawKind::Camera;
    return DrawKind::Other;
}
}  // namespace

void SceneRenderer::Collect(GameObject& object) {
    if (!object.IsAlive() || !object.activeInHierarchy()) return;
    for (const auto& c : object.components()) {
        Component* comp = c.get();
        // By the kind of its exact type: this runs for every component of the scene each frame.
        const DrawKind kind = KindByType<DrawKind, ClassifyForDrawing>::Of(*comp);
        if (kind == DrawKind::Other || !comp->IsAlive() || !comp->isActiveAndEnabled()) continue;
        if (kind == DrawKind::Renderer || kind == DrawKind::Sprite) {
            auto* r = dynamic_cast<Renderer*>(comp);
            entries_.push_back({0, static_cast<std::uint32_t>(entries_.size()), r});
            if (kind == DrawKind::Renderer) mayNotCount_.push_back(r);
        } else if (!camera_) {
            camera_ = static_cast<Camera*>(comp);
        }
    }
    for (const auto& child : object.children()) Collect(*child);
}

bool SceneRenderer::ChangesCounted() const {
    for (const Renderer* r : mayNotCount_)
        if (!r->changesCounted()) return false;
    for (const ScreenOverlay* o : ScreenOverlay::All())
        if (!o->changesCounted()) return false;
    return true;
}

bool SceneRenderer::LayerRepeats(const LayerStamp& now, std::size_t count) const {
    if (!layerKept_ || !(now == layer_) || layerRenderers_.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        const Renderer* r = entries_[i].renderer;
        if (r != layerRenderers_[i] || r->ChangedSince(layerDrawnAt_)) return false;
    }
    return true;
}

void SceneRenderer::RenderFrame(Engine& engine) {
    // The walk over every object finds the same renderers as long as the scenes keep their
    // shape; their sorting orders may change any frame, so they are read and sorted each time.
    if (!collected_ || collectedEngine_ != engine.RunId() ||
        collectedVersion_ != engine.structureVersion()) {
        entries_.clear();
        mayNotCount_.clear();
        camera_ = nullptr;
        for (const auto& root : engine.PersistentScene().rootObjects()) Collect(*root);
        for (const auto& root : engine.ActiveScene().rootObjects()) Collect(*root);
        collected_ = true;
        collectedEngine_ = engine.RunId();
        collectedVersion_ = engine.structureVersion();
    }
    // Taken before anything is drawn: a change made while drawing builds the next frame too.
    const Stamp stamp{engine.RunId(), engine.structureVersion(), DrawnState::version(), device_};
    const bool counted = ChangesCounted();
    if (counted && builtCounted_ && stamp == built_ && !CapturePending() &&
        device_->RepeatLastFrame()) {
        ++framesRepeated_;
        return;
    }
    built_ = stamp;
    builtCounted_ = counted;
    for (Entry& e : entries_) e.order = e.renderer->sortingOrder();
    // Orders seldom change between frames: the list is sorted again only when it is out of order.
    const auto drawnFirst = [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    };
    if (!std::is_sorted(entries_.begin(), entries_.end(), drawnFirst))
        std::sort(entries_.begin(), entries_.end(), drawnFirst);

    const float w = static_cast<float>(engine.screenWidth());
    const float h = static_cast<float>(engine.screenHeight());
    view_.screenWidth = w;
    view_.screenHeight = h;
    Color background = Color::Black();
    if (camera_) {
        const Vector3 p = camera_->transform().position();
        view_.cameraPosition = {p.x, p.y};
        view_.pixelsPerUnit = h / std::max(0.0001f, camera_->orthographicSize() * 2.f);
        background = camera_->backgroundColor();
    }

    RenderDevice& device = *device_;
    device.BeginFrame(background);
    if (camera_) {
        const auto draw = [&](const Entry& e) {
            Renderer* r = e.renderer;
            engine.Guarded(r, "Draw", [&] { r->Draw(device, view_); });
        };
        std::size_t first = 0;  // the first entry over the layer mark
        if (const std::optional<int> below = camera_->cachedLayerBelow()) {
            first = static_cast<std::size_t>(
                std::partition_point(entries_.begin(), entries_.end(),
                                     [&](const Entry& e) { return e.order < *below; }) -
                entries_.begin());
            const LayerStamp now{stamp.engine,
                                 stamp.structure,
                                 device_,
                                 *below,
                                 view_.cameraPosition,
                                 view_.pixelsPerUnit,
                                 view_.screenWidth,
                                 view_.screenHeight,
                                 background};
            // While nothing under the mark changed, the device's kept layer stands for its
            // renderers, which are not drawn: a dense board costs nothing while a finger drags.
            if (LayerRepeats(now, first) && device.RepeatLayer()) {
                ++layersRepeated_;
            } else {
                for (std::size_t i = 0; i < first; ++i) draw(entries_[i]);
                device.MarkLayer();
                layerKept_ = true;
                layer_ = now;
                layerDrawnAt_ = stamp.drawn;
                layerRenderers_.clear();
                for (std::size_t i = 0; i < first; ++i)
                    layerRenderers_.push_back(entries_[i].renderer);
            }
        }
        for (std::size_t i = first; i < entries_.size(); ++i) draw(entries_[i]);
    }
    for (const auto& path : worldCaptures_) ScreenCapture::Capture(device, path);
    worldCaptures_.clear();
    overlays_.clear();
    for (ScreenOverlay* o : ScreenOverlay::All())
        overlays_.push_back({o->overlayOrder(), static_cast<std::uint32_t>(overlays_.size()), o});
    std::sort(overlays_.begin(), overlays_.end(), [](const OverlayEntry& a, const OverlayEntry& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    for (const OverlayEntry& o : overlays_) {
        device.SetClip({});
        o.overlay->DrawOverlay(device, w, h);
    }
    device.SetClip({});
    for (const auto& path : captures_) ScreenCapture::Capture(device, path);
    captures_.clear();
    device.EndFrame();
    ++framesDrawn_;
}

}  // namespace engine
