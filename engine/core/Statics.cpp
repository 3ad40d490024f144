// The static facades over the running engine: Time, Screen, Application, SceneManager, Prefab.
#include <cstdlib>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace engine {

float Time::deltaTime() {
    return static_cast<float>(Engine::Current().time().delta);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(Engine::Current().time().unscaledDelta);
}
float Time::time() {
    return static_cast<float>(Engine::Current().time().time);
}
// Keeps the full double. The float from time() gets coarser as it grows: from 131072 seconds on,
// neighbouring floats are 1/64 second apart.
double Time::timeAsDouble() {
    return Engine::Current().time().time;
}
float Time::unscaledTime() {
    return static_cast<float>(Engine::Current().time().unscaledTime);
}
float Time::timeScale() {
    return static_cast<float>(Engine::Current().time().timeScale);
}
// Negative scales are stored as 0, so game time can stand still but not run backwards:
// SetTimeScale(-0.5f) stores 0.
void Time::SetTimeScale(float scale) {
    Engine::Current().time().timeScale = scale < 0 ? 0 : scale;
}
std::int64_t Time::frameCount() {
    return Engine::Current().time().frameCount;
}
// Reads the clock on each call instead of a value stored for the frame, so it can advance within a
// frame and ignores timeScale. With startRealtime at 100.0 and the clock at 102.5 it gives 2.5.
double Time::realtimeSinceStartup() {
    Engine& e = Engine::Current();
    return e.clock().Monotonic() - e.time().startRealtime;
}

int Screen::width() {
    return Engine::Current().screenWidth();
}
int Screen::height() {
    return Engine::Current().screenHeight();
}
float Screen::dpi() {
    return Engine::Current().dpi();
}

namespace {
// The platform this engine's run pretends to be on (tests set a phone's).
struct PlatformSetting {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
};
}  // namespace

// Uses TryCurrent(), so that asking without a current engine answers false.
bool Application::isPlaying() {
    Engine* e = Engine::TryCurrent();
    return e && e->IsPlaying();
}
// Without a current engine this gives the same default as PlatformSetting. SetPlatform() has no
// such fallback, because it needs an engine to store the value in.
RuntimePlatform Application::platform() {
    Engine* e = Engine::TryCurrent();
    return e ? e->services().Get<PlatformSetting>().platform : RuntimePlatform::LinuxPlayer;
}
void Application::SetPlatform(RuntimePlatform platform) {
    Engine::Current().services().Get<PlatformSetting>().platform = platform;
}
int Application::targetFrameRate() {
    return Engine::Current().targetFrameRate();
}
void Application::SetTargetFrameRate(int fps) {
    Engine::Current().SetTargetFrameRate(fps);
}
bool Application::vsync() {
    return Engine::Current().vsync();
}
void Application::SetVSync(bool on) {
    Engine::Current().SetVSync(on);
}
void Application::Quit() {
    if (Engine* e = Engine::TryCurrent()) e->RequestQuit();
}
const std::string& Application::version() {
    static const std::string v = "1.0.0";
    return v;
}

// The callable's parameters choose the overload: a lambda taking nothing lands here, one taking an
// Engine& lands in the next.
void SceneManager::Register(const std::string& name, Builder builder) {
    Engine::Current().RegisterScene(name, std::move(builder));
}
void SceneManager::Register(const std::string& name, EngineBuilder builder) {
    Engine::Current().RegisterScene(name, std::move(builder));
}
bool SceneManager::IsRegistered(const std::string& name) {
    return Engine::Current().IsSceneRegistered(name);
}
void SceneManager::LoadScene(const std::string& name) {
    Engine::Current().RequestSceneLoad(name);
}
Scene& SceneManager::GetActiveScene() {
    return Engine::Current().ActiveScene();
}
Event<Scene&>& SceneManager::sceneLoaded() {
    return Engine::Current().SceneLoaded();
}

// Returns null both for an empty template and for a build that threw a std::exception, so callers
// must check the result. Either case is logged.
GameObject* Prefab::Instantiate(Transform* parent) const {
    if (!build_) {
        Log::Error("Instantiate: the template is empty");
        return nullptr;
    }
    Engine& e = Engine::Current();
    GameObject* go = nullptr;
    e.BeginBuild();
    // Catching here lets EndBuild() below still run, which keeps the begin/end pair balanced.
    // After a throw the assignment has not happened, so go is still null.
    try {
        go = build_(parent);
    } catch (const std::exception& ex) {
        Log::Error(std::string("Instantiate: building the template failed: ") + ex.what());
    }
    e.EndBuild();
    return go;
}

GameObject* Prefab::Instantiate(Transform* parent, Vector3 worldPosition) const {
    Engine& e = Engine::Current();
    // This pair encloses the pair inside Instantiate(parent), so the object gets its position
    // before the outer EndBuild(). Begin and end calls therefore have to nest.
    e.BeginBuild();
    GameObject* go = Instantiate(parent);
    if (go) go->transform().SetPosition(worldPosition);
    e.EndBuild();
    return go;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    return prefab.Instantiate(parent);
}
GameObject* Instantiate(const Prefab& prefab, Transform* parent, Vector3 worldPosition) {
    return prefab.Instantiate(parent, worldPosition);
}

}  // namespace engine
