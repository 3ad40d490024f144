/*
 * Turns the object tree below a canvas into a flat list of graphics, each with its alpha, clip
 * rectangle and map to the screen, and draws that list. DrawOverlay asks CollectGraphics, which
 * starts Walk with what the groups above the canvas impose; Walk hands its state down the tree by
 * value, so what one child changes does not reach its siblings. The list is collected anew for
 * each draw. Canvases enter a per-engine registry when enabled, and DrawingOrder filters and sorts
 * that registry.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"

namespace engine {
namespace {
// Enabled canvases in the order they were enabled: the same order the overlay registry keeps,
// so ties in sorting order break the same way for drawing and for raycasts. One list per engine.
struct CanvasRegistry {
    std::vector<Canvas*> enabled;
};
std::vector<Canvas*>& EnabledCanvases() {
    return Engine::Current().services().Get<CanvasRegistry>().enabled;
}

// All four corners are mapped because rotation or negative scale can make any of them the extreme
// one. The result is an upright box, possibly larger than the shape: a 2 by 2 square turned 45
// degrees gets one about 2.83 wide.
Rect ScreenBoundsOf(const Rect& r, const Affine2D& m) {
    const Vector2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}),
                          m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x, r.y + r.height})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// `r` lies wholly beyond one side of `clip` (a rectangle of no size inside it does not).
bool Outside(const Rect& r, const Rect& clip) {
    // Strict comparisons: rectangles that merely share an edge are not outside each other.
    return r.x > clip.x + clip.width || r.x + r.width < clip.x || r.y > clip.y + clip.height ||
           r.y + r.height < clip.y;
}

// Disjoint rectangles give a size of zero, not a negative one: spans 0..10 and 20..30 give x 20
// and width max(0, 10 - 20) = 0. DrawOverlay skips entries with such a clip.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}
}  // namespace

// Does not go through EnabledCanvases, since there may be no current engine or no registry by now;
// erasing a canvas that is not listed does nothing.
Canvas::~Canvas() {
    Engine* engine = Engine::TryCurrent();
    if (auto* registry = engine ? engine->services().Find<CanvasRegistry>() : nullptr)
        std::erase(registry->enabled, this);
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
    return !parent || !UiComponents::FindInParent<Canvas>(*parent);
}

// Keeps climbing after a hit, so the topmost canvas wins rather than the nearest. With none above,
// a canvas is its own root.
Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const GameObject* go = gameObject().parentObject(); go; go = go->parentObject())
        if (Canvas* c = UiComponents::Find<Canvas>(*go)) root = c;
    return root;
}

// Only a scaler on the root canvas's own object counts; one on a nested canvas is not consulted,
// and a disabled one gives 1.
float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (const auto* scaler = UiComponents::Find<CanvasScaler>(root->gameObject());
        scaler && scaler->enabled())
        return scaler->scaleFactor();
    return 1.f;
}

RectTransform* Canvas::rectTransform() const {
    return UiComponents::Find<RectTransform>(gameObject());
}

int Canvas::overlayOrder() const {
    if (drawsItself()) return sortingOrder_;
    // Drawn with the canvas above it; the order only matters for the drawing canvases.
    for (const GameObject* go = gameObject().parentObject(); go; go = go->parentObject())
        if (Canvas* c = UiComponents::Find<Canvas>(*go); c && c->drawsItself())
            return c->sortingOrder();
    return sortingOrder_;
}

// Starts at the parent because Walk applies the group on the canvas's own object, which would
// otherwise count twice. Two groups of alpha 0.5 above give a starting alpha of 0.25. Masks above
// are not gathered, so the walk of a nested canvas that sorts itself begins unclipped.
Canvas::WalkState Canvas::InheritedState() const {
    WalkState state;
    for (const GameObject* go = gameObject().parentObject(); go; go = go->parentObject()) {
        const CanvasGroup* group = UiComponents::Find<CanvasGroup>(*go);
        if (!group || !group->enabled()) continue;
        state.alpha *= group->alpha();
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
        // Tested after the group's own values are applied: it shuts out the groups above it, not
        // itself.
        if (group->ignoreParentGroups()) break;
    }
    return state;
}

// Appends an object's graphics before visiting its children, which makes the order of `out` the
// drawing order. `top` is true only for the canvas's own object.
void Canvas::Walk(const GameObject& object, WalkState state, bool top,
                  std::vector<GraphicEntry>& out) const {
    if (!object.activeInHierarchy()) return;
    // One pass over the components, by the kind of their exact type: this runs for every UI
    // object each frame.
    const RectTransform* rt = nullptr;
    const CanvasGroup* group = nullptr;
    const RectMask2D* mask = nullptr;
    // Entries from here on belong to this object. They are pushed unfinished, because a group or
    // rectangle may come later among the components, and are then either completed or dropped
    // together.
    const std::size_t firstGraphic = out.size();
    for (const auto& c : object.components()) {
        Component* raw = c.get();
        if (!raw->IsAlive()) continue;
        switch (UiComponents::KindOf(*raw)) {
            case UiKind::RectTransform:
                rt = static_cast<const RectTransform*>(raw);
                break;
            case UiKind::Canvas: {
                // A nested canvas with its own sorting is drawn on its own.
                const auto* nested = static_cast<const Canvas*>(raw);
                // Returning here also leaves out the children, which the nested canvas collects
                // itself. The `top` test keeps a canvas that overrides sorting from ending its own
                // walk at its first object.
                if (!top && nested->enabled() && nested->overrideSorting()) {
                    out.resize(firstGraphic);
                    return;
                }
                break;
            }
            case UiKind::CanvasGroup:
                group = static_cast<const CanvasGroup*>(raw);
                break;
            case UiKind::RectMask2D:
                mask = static_cast<const RectMask2D*>(raw);
                break;
            case UiKind::Graphic:
                if (auto* g = static_cast<Graphic*>(raw); g->isActiveAndEnabled())
                    out.push_back({g, const_cast<Canvas*>(this), 0.f, true, false, {}, {}, {}});
                break;
            case UiKind::Other:
                break;
        }
    }
    if (group && group->enabled()) {
        // The reset must come before the group's own values: with 0.5 inherited and 0.8 of its
        // own, the alpha becomes 0.8 instead of 0.4.
        if (group->ignoreParentGroups()) {
            state.alpha = 1.f;
            state.blocksRaycasts = true;
        }
        state.alpha *= group->alpha();
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
    }
    // This object's geometry, from its parent's; an object without a rectangle lays its children
    // out against the screen, as RectTransform::Compute does.
    Rect rect;
    Affine2D toScreen;
    if (!rt) {
        rect = {0.f, 0.f, static_cast<float>(Screen::width()),
                static_cast<float>(Screen::height())};
    } else if (top) {
        // The walk begins here, so `state` holds no parent rectangle yet; deeper objects build on
        // their parent's result instead.
        rt->Compute(rect, toScreen);
    } else {
        rt->LayoutIn(state.parentRect, state.parentToScreen, rect, toScreen);
    }
    if (state.clipped && rt) {
        // The margin is a fraction of the rectangle's size added on each side: 0.5 on a width of
        // 100 starts 50 further left and gives a width of 200. Without a margin the subtree is
        // walked even if this rectangle is off the clip, as a child might still reach into it.
        if (const std::optional<float> margin = rt->childrenWithin()) {
            const Rect grown{rect.x - rect.width * *margin, rect.y - rect.height * *margin,
                             rect.width * (1.f + 2.f * *margin),
                             rect.height * (1.f + 2.f * *margin)};
            if (Outside(ScreenBoundsOf(grown, toScreen), state.clip)) {
                out.resize(firstGraphic);  // nothing of it can show, nor be touched
                return;
            }
        }
    }
    for (std::size_t i = firstGraphic; i < out.size(); ++i) {
        GraphicEntry& e = out[i];
        e.alpha = state.alpha;
        e.blocksRaycasts = state.blocksRaycasts;
        e.clipped = state.clipped;
        e.clip = state.clip;
        e.rect = rect;
        e.toScreen = toScreen;
    }
    // Comes after this object's entries are filled in, so a mask clips its children but not the
    // graphics beside it on the same object. The clip is an upright box even when the mask is
    // rotated, and nested masks narrow it by intersection.
    if (mask && mask->enabled() && rt) {
        const Rect bounds = ScreenBoundsOf(rect, toScreen);
        state.clip = state.clipped ? Intersect(state.clip, bounds) : bounds;
        state.clipped = true;
    }
    state.parentRect = rect;
    state.parentToScreen = toScreen;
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
    // `current` means something only while `clipping` is true. Together they let neighbouring
    // entries with equal clips share one SetClip call.
    bool clipping = false;
    Rect current;
    for (const GraphicEntry& e : scratch_) {
        // Transparent graphics are dropped only from drawing; CollectGraphics still returns them.
        if (e.alpha <= 0.f) continue;
        if (e.clipped) {
            if (e.clip.width <= 0.f || e.clip.height <= 0.f) continue;
            // Wholly outside its mask (a scrolled-away row of a long list): nothing to draw.
            if (Outside(ScreenBoundsOf(e.rect, e.toScreen), e.clip)) continue;
            if (!clipping || !SameRect(current, e.clip)) {
                device.SetClip(e.clip);
                current = e.clip;
            }
            clipping = true;
        } else if (clipping) {
            // Without this, an unclipped graphic would be cut by the rectangle of the clipped one
            // before it.
            device.SetClip({});
            clipping = false;
        }
        Graphic* g = e.graphic;
        Engine::Current().Guarded(g, "Draw", [&] { g->Draw(device, e); });
    }
    // Leaves no clip behind for whatever is drawn next on this device.
    if (clipping) device.SetClip({});
}

std::vector<Canvas*> Canvas::DrawingOrder() {
    std::vector<Canvas*> out;
    DrawingOrder(out);
    return out;
}

void Canvas::DrawingOrder(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : EnabledCanvases())
        if (c->IsAlive() && c->isActiveAndEnabled() && c->drawsItself()) out.push_back(c);
    // A handful of canvases: an insertion sort is stable and, unlike std::stable_sort, needs no
    // buffer, so the per-frame pointer checks allocate nothing.
    for (std::size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        std::size_t j = i;
        // The strict comparison keeps equal orders as they were enabled: orders 2, 1, 1 become 1,
        // 1, 2 with the two ones not swapped.
        while (j > 0 && out[j - 1]->overlayOrder() > c->overlayOrder()) {
            out[j] = out[j - 1];
            --j;
        }
        out[j] = c;
    }
}

void Canvas::ForceUpdateCanvases() {
    for (LayoutGroup* group : Engine::Current().FindObjectsOfType<LayoutGroup>())
        if (group->isActiveAndEnabled()) group->Rebuild();
}

}  // namespace engine
