/*
 * Runs the game: it owns the scenes, drives each frame and calls the component hooks. Step fixes
 * the order: Start, Update, routines, LateUpdate, rendering, end-of-frame work, destruction, then
 * a requested scene load. Hooks may create, disable or destroy objects at nearly any point, so
 * lists are walked by index, removed entries become null until a later compaction, and flags are
 * set before the hook they guard. Destroyed objects are marked dead at once but stay in a
 * graveyard until no hook is running.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/InvalidOperation.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace engine {

Engine* Engine::current_ = nullptr;
std::uint64_t Engine::runCounter_ = 0;

// The run number is taken before the check below, so a refused second engine uses one up too.
Engine::Engine(std::shared_ptr<Clock> clock) : runId_(++runCounter_), clock_(std::move(clock)) {
    if (current_) throw std::logic_error("Another engine is already running in this process");
    if (!clock_) clock_ = std::make_shared<SystemClock>();
    current_ = this;
    activeScene_ = std::make_unique<Scene>("Untitled");
    time_.startRealtime = clock_->Monotonic();
}

Engine::~Engine() {
    // current_ stays set until the end, so hooks that run during teardown can still reach the
    // engine.
    tearingDown_ = true;
    // Hooks may create objects while others go; a few rounds empty both scenes.
    for (int round = 0; round < 8; ++round) {
        ClearScene(*activeScene_);
        ClearScene(persistentScene_);
        if (activeScene_->roots_.empty() && persistentScene_.roots_.empty()) break;
    }
    destroyQueue_.clear();
    routines_.Clear();
    // CollectGraveyard does nothing while the depth is above zero, so it is reset to let the
    // objects be freed here.
    callDepth_ = 0;
    CollectGraveyard();
    services_.Clear();
    CollectGraveyard();  // objects a service made as it went (none expected)
    current_ = nullptr;
}

void Engine::ThrowNoEngine() {
    throw std::logic_error("No engine is running");
}

void Engine::SetClock(std::shared_ptr<Clock> clock) {
    if (!clock) return;
    // Realtime carries on across the switch: with 12 seconds elapsed and a new clock that reads
    // 500, the start becomes 488 and the elapsed time is still 12.
    const double realtime = clock_->Monotonic() - time_.startRealtime;
    clock_ = std::move(clock);
    time_.startRealtime = clock_->Monotonic() - realtime;
}

void Engine::SetScreenSize(int width, int height) {
    // Sizes below 1 become 1, and only a real change counts as something new to draw.
    DrawnState::Set(screenWidth_, std::max(1, width));
    DrawnState::Set(screenHeight_, std::max(1, height));
}

std::vector<Scene*> Engine::LoadedScenes() {
    // The persistent scene comes first. The active scene's pointer is valid only until the next
    // scene load replaces that scene.
    return {&persistentScene_, activeScene_.get()};
}

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::Step(double dt) {
    if (dt < 0) dt = 0;
    // Clears the flag even if something below throws; otherwise LoadSceneNow would refuse to run
    // from then on.
    struct FrameScope {
        explicit FrameScope(bool& flag) : inFrame(flag) { inFrame = true; }
        ~FrameScope() { inFrame = false; }
        bool& inFrame;
    } frame(inFrame_);
    ++time_.frameCount;
    time_.unscaledDelta = dt;
    // Only the scaled values follow timeScale: a dt of 0.02 at scale 0.5 gives a delta of 0.01,
    // while unscaledDelta stays 0.02.
    time_.delta = dt * time_.timeScale;
    time_.time += time_.delta;
    time_.unscaledTime += dt;

    dispatcher_.Drain();
    input_.BeginFrame();
    // Runs before the updates, so a component enabled during the last frame gets its Start before
    // its first Update.
    RunStartPass();

    // The list may grow during a hook, so its size is read again on each pass. A component created
    // in an Update is not ready until it has been through a Start pass.
    for (std::size_t i = updaters_.NextReady(0); i < updaters_.items.size();
         i = updaters_.NextReady(i + 1)) {
        Component* c = updaters_.items[i];
        if (!c || !c->started_ || !c->enabledCalled_) continue;
        Guarded(c, "Update", [c] { c->Update(); });
        // The base Update cleared hasUpdate_, so the slot is given up; an override that calls the
        // base loses its slot as well. The slot is compared again because the hook may have
        // destroyed c and emptied it.
        if (!c->hasUpdate_ && updaters_.items[i] == c) updaters_.Remove(c, i);
    }
    // Routines resume after every Update and before any LateUpdate, so LateUpdate sees what both
    // have changed.
    routines_.ResumeFramePhase();
    for (std::size_t i = lateUpdaters_.NextReady(0); i < lateUpdaters_.items.size();
         i = lateUpdaters_.NextReady(i + 1)) {
        Component* c = lateUpdaters_.items[i];
        if (!c || !c->started_ || !c->enabledCalled_) continue;
        Guarded(c, "LateUpdate", [c] { c->LateUpdate(); });
        if (!c->hasLateUpdate_ && lateUpdaters_.items[i] == c) lateUpdaters_.Remove(c, i);
    }
    if (renderer_) renderer_->RenderFrame(*this);
    routines_.ResumeEndOfFramePhase();
    endOfFrame_.Invoke();
    // Comes after rendering, so an object destroyed during the frame is still drawn in it.
    FlushDestroyQueue();
    // Cleared early because LoadSceneNow throws while a frame is running.
    inFrame_ = false;
    if (!pendingScene_.empty()) {
        // The request is taken out first, so one made by a hook during this load is kept for the
        // end of the next frame.
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        LoadSceneNow(name);
    }
    // Compaction moves slots, so it waits until the update loops that hold indices have finished.
    CompactComponents();
    CollectGraveyard();
}

void Engine::RunStartPass() {
    // A Start may enable further components; they join the end of this queue and start in the same
    // pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (!c) continue;
        // Cleared even when the component is skipped below, so that enabling it later can queue it
        // again.
        c->startQueued_ = false;
        if (!c->IsAlive() || c->started_ || !c->enabledCalled_) continue;
        // Set before the hook, so Start is never called twice for one component, and Ready lets
        // its Update follow in the same frame.
        c->started_ = true;
        Ready(c);
        Guarded(c, "Start", [c] { c->Start(); });
    }
    startQueue_.clear();
}

void Engine::ReportFailure(const Component* component, const char* hook, const char* what) {
    if (component) {
        Log::Error(component->TypeName() + " on '" + component->gameObject().name() +
                   "' failed in " + hook + ": " + what);
    } else {
        Log::Error(std::string(hook) + " failed: " + what);
    }
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Engine::RegisterScene(const std::string& name, std::function<void(Engine&)> builder) {
    sceneBuilders_[name] = std::move(builder);
}

void Engine::RegisterScene(const std::string& name, std::function<void()> builder) {
    sceneBuilders_[name] = [builder = std::move(builder)](Engine&) { builder(); };
}

bool Engine::IsSceneRegistered(const std::string& name) const {
    return sceneBuilders_.count(name) > 0;
}

// Only records the name; Step loads it after the frame. The last valid request wins, and an
// unknown name leaves an earlier request in place.
void Engine::RequestSceneLoad(const std::string& name) {
    if (!IsSceneRegistered(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    pendingScene_ = name;
}

void Engine::LoadSceneNow(const std::string& name) {
    if (inFrame_ || callDepth_ > 0) {
        throw InvalidOperation("LoadSceneNow(\"" + name +
                               "\") was called from inside a frame; use LoadScene, which loads the "
                               "scene at the end of the frame");
    }
    // Looked up before anything is cleared, so an unknown name leaves the current scene as it was.
    auto it = sceneBuilders_.find(name);
    if (it == sceneBuilders_.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    ClearScene(*activeScene_);
    activeScene_ = std::make_unique<Scene>(name);
    StructureChanged();
    // While the build is open, Awake calls are queued, so the first one runs only after the
    // builder has created its objects.
    BeginBuild();
    Guarded(nullptr, ("Building scene '" + name + "'").c_str(), [&] { it->second(*this); });
    EndBuild();
    sceneLoaded_.Invoke(*activeScene_);
}

void Engine::ClearScene(Scene& scene) {
    while (!scene.roots_.empty()) {
        GameObject* root = scene.roots_.front().get();
        // DestroyObjectNow detaches the root, which brings the next one to the front. A root
        // already dead or being destroyed would be refused there, so it is moved out by hand to
        // keep the loop going.
        if (root->IsAlive() && !root->destroying_) {
            DestroyObjectNow(*root);
        } else {
            graveyard_.push_back(std::move(scene.roots_.front()));
            scene.roots_.erase(scene.roots_.begin());
            StructureChanged();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Objects and components

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    StructureChanged();
    // A null or dead parent puts the object at the root of the active scene. The parent or scene
    // owns the object; the returned pointer does not.
    if (parent && parent->gameObject().IsAlive()) {
        GameObject& p = parent->gameObject();
        raw->parent_ = &p;
        raw->scene_ = p.scene_;
        raw->activeInHierarchy_ = p.activeInHierarchy();
        p.children_.push_back(std::move(go));
    } else {
        raw->scene_ = activeScene_.get();
        activeScene_->roots_.push_back(std::move(go));
    }
    return raw;
}

void Engine::Register(Component* c) {
    c->slot_ = components_.size();
    components_.push_back(c);
    updaters_.Add(c, c->updateSlot_);
    lateUpdaters_.Add(c, c->lateSlot_);
    StructureChanged();
}

void Engine::ComponentList::Add(Component* c, std::size_t& slot) {
    slot = items.size();
    items.push_back(c);
    // Not ready until the component is both started and enabled; see Ready.
    ready.push_back(0);
}

void Engine::ComponentList::Remove(Component* c, std::size_t slot) {
    // The slot must still hold c. This makes a second removal harmless, as when a component
    // without an Update is later unregistered, and protects whichever component compaction has
    // moved into an old slot.
    if (slot < items.size() && items[slot] == c) {
        items[slot] = nullptr;
        ready[slot] = 0;
        ++holes;
    }
}

std::size_t Engine::ComponentList::ScanReady(std::size_t from) const {
    if (from >= ready.size()) return items.size();
    // One byte per slot lets memchr skip idle components quickly: flags 0, 0, 1 scanned from 0
    // give 2. With none left the result is the list's size, which ends the caller's loop.
    const void* found = std::memchr(ready.data() + from, 1, ready.size() - from);
    return found ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - ready.data())
                 : items.size();
}

// Must run after each change to started_ or enabledCalled_, as the update loops find components by
// this flag.
void Engine::Ready(const Component* c) {
    const bool on = c->started_ && c->enabledCalled_;
    updaters_.SetReady(c, c->updateSlot_, on);
    lateUpdaters_.SetReady(c, c->lateSlot_, on);
}

template <class SlotOf>
void Engine::ComponentList::Compact(SlotOf slotOf) {
    // Compacts only when there are at least 64 holes and they fill half the list: 64 holes in 200
    // slots wait, 100 do not. Order is kept, and slotOf gives the stored index to rewrite.
    if (holes < 64 || holes * 2 < items.size()) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < items.size(); ++r) {
        Component* c = items[r];
        if (!c) continue;
        slotOf(c) = w;
        ready[w] = ready[r];
        items[w++] = c;
    }
    items.resize(w);
    ready.resize(w);
    holes = 0;
}

void Engine::Unregister(Component* c) {
    StructureChanged();
    updaters_.Remove(c, c->updateSlot_);
    lateUpdaters_.Remove(c, c->lateSlot_);
    if (c->slot_ < components_.size() && components_[c->slot_] == c) {
        components_[c->slot_] = nullptr;
        ++holes_;
    }
}

void Engine::CompactComponents() {
    updaters_.Compact([](Component* c) -> std::size_t& { return c->updateSlot_; });
    lateUpdaters_.Compact([](Component* c) -> std::size_t& { return c->lateSlot_; });
    if (holes_ < 64 || holes_ * 2 < components_.size()) return;
    std::size_t w = 0;
    for (Component* c : components_) {
        if (!c) continue;
        c->slot_ = w;
        components_[w++] = c;
    }
    components_.resize(w);
    holes_ = 0;
}

// On an inactive object nothing happens yet; Activate calls Awake when the object first becomes
// active.
void Engine::AwakeAndEnable(Component* c) {
    if (buildDepth_ > 0) {
        awakeQueue_.push_back(c);
        return;
    }
    if (c->owner_->activeInHierarchy()) DoAwake(c);
}

void Engine::DoAwake(Component* c) {
    c->awoken_ = true;
    Guarded(c, "Awake", [c] { c->Awake(); });
    // Awake may have destroyed, disabled or already enabled the component, or deactivated its
    // object, so everything is checked again.
    if (c->IsAlive() && !c->destroying_ && c->enabled_ && c->owner_->activeInHierarchy() &&
        !c->enabledCalled_)
        EnableComponent(c);
}

void Engine::EndBuild() {
    // Builds nest, and only the outermost end runs the queue. An earlier Awake may have woken or
    // destroyed a later entry, hence the checks in the loop.
    if (buildDepth_ <= 0 || --buildDepth_ > 0) return;
    for (std::size_t i = 0; i < awakeQueue_.size(); ++i) {
        Component* c = awakeQueue_[i];
        if (c && c->IsAlive() && !c->destroying_ && !c->awoken_ && c->owner_->activeInHierarchy())
            DoAwake(c);
    }
    awakeQueue_.clear();
}

void Engine::EnableComponent(Component* c) {
    if (c->enabledCalled_) return;
    // Set before OnEnable, so a nested call returns at once instead of running the hook again.
    c->enabledCalled_ = true;
    Ready(c);
    StructureChanged();
    Guarded(c, "OnEnable", [c] { c->OnEnable(); });
    // Start happens once in a component's life, so enabling it again after that does not queue it.
    if (c->IsAlive() && !c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        startQueue_.push_back(c);
    }
}

void Engine::DisableComponent(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    Ready(c);
    StructureChanged();
    Guarded(c, "OnDisable", [c] { c->OnDisable(); });
}

void Engine::RefreshActive(GameObject& go, bool parentActive) {
    // An object is active only if its own flag and its whole chain of parents are; hooks run only
    // when that result changes.
    const bool now = parentActive && go.activeSelf_;
    if (now == go.activeInHierarchy_) return;
    if (now)
        Activate(go);
    else
        Deactivate(go);
}

void Engine::Activate(GameObject& go) {
    go.activeInHierarchy_ = true;
    StructureChanged();
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        Component* c = go.components_[i].get();
        if (!c->IsAlive() || c->destroying_) continue;
        if (!c->awoken_) {
            // During a build, the queued components get their Awake from EndBuild instead.
            if (buildDepth_ == 0) DoAwake(c);
        } else if (c->enabled_) {
            EnableComponent(c);
        }
        // A hook may have destroyed or deactivated this object; going on would enable components
        // under an inactive one.
        if (!go.IsAlive() || !go.activeInHierarchy_) return;
    }
    for (std::size_t i = 0; i < go.children_.size(); ++i) {
        GameObject& child = *go.children_[i];
        if (child.IsAlive() && child.activeSelf_ && !child.activeInHierarchy_) Activate(child);
        if (!go.IsAlive() || !go.activeInHierarchy_) return;
    }
}

void Engine::Deactivate(GameObject& go) {
    // Set before the hooks, so an OnDisable that tries to start a routine is refused. The
    // children's own activeSelf_ is untouched, so activating the parent again restores the same
    // ones.
    go.activeInHierarchy_ = false;
    StructureChanged();
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        Component* c = go.components_[i].get();
        if (!c->IsAlive()) continue;
        DisableComponent(c);
        routines_.StopAll(c);
    }
    for (std::size_t i = 0; i < go.children_.size(); ++i) {
        GameObject& child = *go.children_[i];
        if (child.IsAlive() && child.activeInHierarchy_) Deactivate(child);
    }
}

void Engine::Destroy(Object* object, double delay) {
    if (!object || !object->IsAlive()) return;
    // The delay runs on scaled time: at time 10, a delay of 2 falls due at the first flush at 12
    // or later, and not while timeScale is 0. Negative delays count as 0.
    destroyQueue_.push_back({Ref<Object>(object), time_.time + std::max(0.0, delay)});
}

void Engine::FlushDestroyQueue() {
    for (int round = 0; round < 16 && !destroyQueue_.empty(); ++round) {
        // Due entries are moved out before any hook runs, because OnDestroy may add to the queue.
        // Later rounds take those additions in the same frame, and a chain longer than 16 rounds
        // continues in the next.
        std::vector<PendingDestroy> due;
        for (auto it = destroyQueue_.begin(); it != destroyQueue_.end();) {
            if (it->at <= time_.time || !it->target) {
                due.push_back(std::move(*it));
                it = destroyQueue_.erase(it);
            } else {
                ++it;
            }
        }
        if (due.empty()) break;
        for (auto& d : due)
            if (Object* o = d.target.get()) DestroyImmediate(o);
    }
}

void Engine::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive() || object->destroying_) return;
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyObjectNow(*go);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponentNow(*c);
}

void Engine::DestroyObjectNow(GameObject& go) {
    // Every object of the subtree is flagged first, so hooks cannot destroy parts twice.
    std::vector<GameObject*> tree{&go};
    for (std::size_t i = 0; i < tree.size(); ++i) {
        tree[i]->destroying_ = true;
        for (auto& child : tree[i]->children_)
            if (child->IsAlive()) tree.push_back(child.get());
    }
    // OnDisable runs across the whole subtree before the first OnDestroy, and OnDestroy then goes
    // from parents to children. Components that never had Awake get no OnDestroy.
    if (go.activeInHierarchy_) Deactivate(go);
    for (GameObject* g : tree) {
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (!c->IsAlive()) continue;
            c->destroying_ = true;
            routines_.StopAll(c);
            if (c->awoken_) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    }
    // Walks the current child lists rather than the earlier snapshot, so objects attached by a
    // hook are marked too.
    MarkTreeDead(go);
    if (auto node = Detach(go)) graveyard_.push_back(std::move(node));
}

void Engine::MarkTreeDead(GameObject& go) {
    for (auto& c : go.components_) {
        if (c->IsAlive()) {
            ForgetQueued(c.get());
            Unregister(c.get());
            c->MarkDead();
        }
    }
    for (auto& child : go.children_) MarkTreeDead(*child);
    go.MarkDead();
}

void Engine::ForgetQueued(Component* c) {
    // Entries become null rather than being erased, because RunStartPass or EndBuild may be
    // walking the queue by index.
    if (c->startQueued_)
        std::replace(startQueue_.begin(), startQueue_.end(), c, static_cast<Component*>(nullptr));
    if (buildDepth_ > 0 || !awakeQueue_.empty())
        std::replace(awakeQueue_.begin(), awakeQueue_.end(), c, static_cast<Component*>(nullptr));
}

void Engine::DestroyComponentNow(Component& c) {
    c.destroying_ = true;
    DisableComponent(&c);
    routines_.StopAll(&c);
    if (c.awoken_) Guarded(&c, "OnDestroy", [&c] { c.OnDestroy(); });
    ForgetQueued(&c);
    Unregister(&c);
    c.MarkDead();
    auto& list = c.owner_->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &c) {
            // The component may be destroying itself from its own hook, so its memory goes to the
            // graveyard instead of being freed here.
            graveyard_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    }
}

// Hands ownership to the caller, or null if the object is no longer in its list. The object's
// parent_ and scene_ stay as they were.
std::unique_ptr<GameObject> Engine::Detach(GameObject& go) {
    StructureChanged();
    auto& list = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &go) {
            std::unique_ptr<GameObject> node = std::move(*it);
            list.erase(it);
            return node;
        }
    }
    return nullptr;
}

void Engine::DontDestroyOnLoad(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(object)) go = &c->gameObject();
    }
    if (!go || !go->IsAlive()) return;
    // The whole tree moves, since a child cannot outlive the root that owns it.
    GameObject* root = go;
    while (root->parent_) root = root->parent_;
    if (root->scene_ == &persistentScene_) return;
    std::unique_ptr<GameObject> node = Detach(*root);
    if (!node) return;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // Each object needs the new scene, as CreateObject copies it from the parent and Detach
        // uses it to find a root's list.
        g->scene_ = &persistentScene_;
        for (auto& child : g->children_) stack.push_back(child.get());
    }
    persistentScene_.roots_.push_back(std::move(node));
}

void Engine::CollectGraveyard() {
    // An object whose hook is still on the stack may be in the graveyard.
    if (callDepth_ > 0) return;
    while (!graveyard_.empty()) {
        std::vector<std::unique_ptr<Object>> dead;
        // Destructors may add to the graveyard, so each batch is swapped out first and the loop
        // runs until none remain.
        dead.swap(graveyard_);
        dead.clear();
    }
}

// ---------------------------------------------------------------------------------------------
// Application callbacks

void Engine::SendApplicationPause(bool paused) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->enabledCalled_)
            Guarded(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    }
    // The app may not come back from a pause: make the preferences durable now.
    if (paused) PlayerPrefs::Save();
}

void Engine::SendApplicationFocus(bool focused) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->enabledCalled_)
            Guarded(c, "OnApplicationFocus", [c, focused] { c->OnApplicationFocus(focused); });
    }
}

void Engine::SendApplicationQuit() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        // Unlike pause and focus, quit also reaches disabled components, as long as they have had
        // their Awake.
        if (c && c->awoken_ && c->IsAlive())
            Guarded(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
    // Saved after the hooks, so preferences they set are included.
    PlayerPrefs::Save();
    quitRequested_ = true;
}

}  // namespace engine
