/*
 * Walks the loaded scenes depth first and builds one JSON document, with parents ahead of their
 * children. Build passes the pixel converter down to Visit and also parks it in a file-level
 * variable, because an inspector receives only a component and the entry. Visit writes the common
 * fields first and runs the inspectors afterwards, so an inspector can replace a field that is
 * already set. Write adds the file handling around Build.
 */
#include "app/SceneDump.h"

#include <fstream>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace strakka_app {
namespace {

// Holds a converter only while Build walks the scenes; BuiltIn reaches it through Window. Outside
// that walk, or with no converter given, Window returns its input unchanged.
SceneDump::ToWindow currentToWindow;

engine::Vector2 Window(engine::Vector2 screen) {
    return currentToWindow ? currentToWindow(screen) : screen;
}

// World text, and the UI: an element's screen rectangle (and its centre as its screen position),
// its text, and whether a control is interactable.
void BuiltIn(const engine::Component& c, nlohmann::json& entry) {
    if (auto* t = dynamic_cast<const engine::TextMesh*>(&c)) entry["text"] = t->text();
    if (auto* rt = dynamic_cast<const engine::RectTransform*>(&c)) {
        const engine::Rect r = rt->ScreenBounds();
        // Screen y grows upwards, so the top edge is y + height. In a window 720 high, a rectangle
        // with y 100 and height 50 has its top at 720 - 150 = 570 and its bottom at 720 - 100 =
        // 620, which gives a positive height of 50.
        const engine::Vector2 topLeft = Window({r.x, r.y + r.height});
        const engine::Vector2 bottomRight = Window({r.x + r.width, r.y});
        entry["rect"] = {topLeft.x, topLeft.y, bottomRight.x - topLeft.x,
                         bottomRight.y - topLeft.y};
        // Replaces the "screen" value that Visit projected through the camera.
        const engine::Vector2 centre = Window(r.Center());
        entry["screen"] = {centre.x, centre.y};
    }
    if (auto* t = dynamic_cast<const engine::Text*>(&c)) entry["text"] = t->text();
    if (auto* f = dynamic_cast<const engine::InputField*>(&c)) entry["text"] = f->text();
    if (auto* s = dynamic_cast<const engine::Selectable*>(&c))
        entry["interactable"] = s->IsInteractable();
}

// Created on first use, so AddInspector works however early it is called. BuiltIn stays first in
// the list, and an added inspector therefore sees its fields and can overwrite them.
std::vector<SceneDump::Inspector>& Inspectors() {
    static std::vector<SceneDump::Inspector> inspectors{BuiltIn};
    return inspectors;
}

void Visit(engine::GameObject& go, const std::string& parentPath,
           const SceneDump::ToWindow& toWindow, engine::Camera* cam, const std::string& scene,
           nlohmann::json& out) {
    // Returning before the recursion drops a dead object's whole subtree. Inactive objects are
    // kept and marked by "activeInHierarchy".
    if (!go.IsAlive()) return;
    const std::string path = parentPath.empty() ? go.name() : parentPath + "/" + go.name();
    nlohmann::json e;
    e["name"] = go.name();
    e["path"] = path;
    e["scene"] = scene;
    e["activeInHierarchy"] = go.activeInHierarchy();
    e["layer"] = go.layer();
    const engine::Vector3 p = go.transform().position();
    e["position"] = {p.x, p.y};
    // With no main camera, an entry gets "screen" only if an inspector supplies it.
    if (cam) {
        const engine::Vector3 s = cam->WorldToScreenPoint(p);
        const engine::Vector2 w = toWindow ? toWindow({s.x, s.y}) : engine::Vector2{s.x, s.y};
        e["screen"] = {w.x, w.y};
    }
    nlohmann::json types = nlohmann::json::array();
    for (const auto& c : go.components()) {
        if (!c->IsAlive()) continue;
        types.push_back(c->TypeName());
        for (const auto& inspect : Inspectors()) inspect(*c, e);
    }
    e["components"] = types;
    // Pushed before the recursion to keep hierarchy order. The entry is moved from here, so the
    // children take their prefix from the separate `path` string.
    out.push_back(std::move(e));
    for (const auto& child : go.children()) Visit(*child, path, toWindow, cam, scene, out);
}

}  // namespace

void SceneDump::AddInspector(Inspector inspector) {
    Inspectors().push_back(std::move(inspector));
}

nlohmann::json SceneDump::Build(const ToWindow& toWindow) {
    engine::Engine& engine = engine::Engine::Current();
    engine::Camera* cam = engine::Camera::main();
    currentToWindow = toWindow;
    nlohmann::json objects = nlohmann::json::array();
    for (engine::Scene* scene : engine.LoadedScenes())
        for (const auto& root : scene->rootObjects())
            Visit(*root, "", toWindow, cam, scene->name(), objects);
    currentToWindow = nullptr;
    nlohmann::json doc;
    doc["frame"] = engine.FrameCount();
    doc["scene"] = engine.ActiveScene().name();
    doc["screen"] = {{"width", engine.screenWidth()}, {"height", engine.screenHeight()}};
    doc["objects"] = std::move(objects);
    return doc;
}

bool SceneDump::Write(const std::filesystem::path& file, const ToWindow& toWindow) {
    std::error_code ec;
    // An error here is not reported by itself: if the folder is missing, opening the file fails
    // and that is what gets logged.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file);
    if (!out) {
        engine::Log::Error("Cannot write the scene dump " + file.string());
        return false;
    }
    out << Build(toWindow).dump(2) << '\n';
    engine::Log::Info("Scene dump written to " + file.string());
    return static_cast<bool>(out);
}

}  // namespace strakka_app
