#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Enabled canvases in the order they were enabled: the same order the overlay registry keeps,
// so ties in sorting order break the same way for drawing and for raycasts.
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}
}  // namespace

Canvas::~Canvas() {
    std::erase(EnabledCanvases(), this);
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    EnabledCanvases().push_back(this);
    ScreenOverlay::Register(this);
}

void Canvas::OnDisable() {
    std::erase(EnabledCanvases(), this);
    ScreenOverlay::Unregister(this);
}

bool Canvas::isRootCanvas() const {
    const GameObject* parent = gameObject().parentObject();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const GameObject* go = gameObject().parentObject(); go; go = go->parentObject())
        if (Canvas* c = go->GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (const auto* scaler = root->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->scaleFactor();
    return 1.f;
}

RectTransform* Canvas::rectTransform() const {
    return GetComponent<RectTransform>();
}

int Canvas::overlayOrder() const {
    if (drawsItself()) return sortingOrder_;
    // Drawn with the canvas above it; the order only matters for the drawing canvases.
    for (const GameObject* go = gameObject().parentObject(); go; go = go->parentObject())
        if (Canvas* c = go->GetComponent<Canvas>(); c && c->drawsItself()) return c->sortingOrder();
    return sortingOrder_;
}

Canvas::WalkState Canvas::InheritedState() const {
    WalkState state;
    for (const GameObject* go = gameObject().parentObject(); go; go = go->parentObject()) {
        const CanvasGroup* group = go->GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        state.alpha *= group->alpha();
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
        if (group->ignoreParentGroups()) break;
    }
    return state;
}

void Canvas::Walk(const GameObject& object, WalkState state, bool top,
                  std::vector<GraphicEntry>& out) const {
    if (!object.activeInHierarchy()) return;
    if (!top) {
        // A nested canvas with its own sorting is drawn on its own.
        const Canvas* nested = object.GetComponent<Canvas>();
        if (nested && nested->enabled() && nested->overrideSorting()) return;
    }
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
        if (group->ignoreParentGroups()) state = WalkState{1.f, true, state.clipped, state.clip};
        state.alpha *= group->alpha();
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
    }
    for (const auto& c : object.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->IsAlive() || !g->isActiveAndEnabled()) continue;
        out.push_back({g, const_cast<Canvas*>(this), state.alpha, state.blocksRaycasts,
                       state.clipped, state.clip});
    }
    if (const RectMask2D* mask = object.GetComponent<RectMask2D>(); mask && mask->enabled()) {
        if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
            const Rect bounds = rt->ScreenBounds();
            state.clip = state.clipped ? Intersect(state.clip, bounds) : bounds;
            state.clipped = true;
        }
    }
    for (const auto& child : object.children()) Walk(*child, state, false, out);
}

void Canvas::CollectGraphics(std::vector<GraphicEntry>& out) const {
    if (!isActiveAndEnabled()) return;
    Walk(gameObject(), InheritedState(), true, out);
}

void Canvas::DrawOverlay(RenderDevice& device, float /*screenWidth*/, float /*screenHeight*/) {
    if (!drawsItself()) return;
    scratch_.clear();
    CollectGraphics(scratch_);
    bool clipping = false;
    for (const GraphicEntry& e : scratch_) {
        if (e.alpha <= 0.f) continue;
        if (e.clipped) {
            if (e.clip.width <= 0.f || e.clip.height <= 0.f) continue;
            device.SetClip(e.clip);
            clipping = true;
        } else if (clipping) {
            device.SetClip({});
            clipping = false;
        }
        Graphic* g = e.graphic;
        Engine::Current().Guarded(g, "Draw", [&] { g->Draw(device, e); });
    }
    if (clipping) device.SetClip({});
}

std::vector<Canvas*> Canvas::DrawingOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : EnabledCanvases())
        if (c->IsAlive() && c->isActiveAndEnabled() && c->drawsItself()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->overlayOrder() < b->overlayOrder();
    });
    return out;
}

void Canvas::ForceUpdateCanvases() {
    for (LayoutGroup* group : Engine::Current().FindObjectsOfType<LayoutGroup>())
        if (group->isActiveAndEnabled()) group->Rebuild();
}

}  // namespace engine
