#pragma once
// The state of one engine run that the static facades reach: registries, the preference store,
// the resource cache, the audio device and clips, the toast, and whatever the game keeps per run
// (its managers' instances, the launch request). One object, owned by the Engine: every entry is
// made on first use and destroyed with the engine, newest first, so a second engine in the same
// process starts from nothing.
//
// An entry is any default-constructible type; its type is its key:
//     struct CanvasRegistry { std::vector<Canvas*> enabled; };
//     Engine::Current().services().Get<CanvasRegistry>().enabled.push_back(this);
// A lookup is an index into a vector (no allocation once the entry exists), fit for every frame.
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class EngineServices final {
  public:
    EngineServices() = default;
    ~EngineServices() { Clear(); }
    EngineServices(const EngineServices&) = delete;
    EngineServices& operator=(const EngineServices&) = delete;

    // The entry of type T, made on first use.
    template <class T>
    T& Get() {
        const std::size_t id = kTypeId<T>;
        if (id < byId_.size() && byId_[id] != nullptr) [[likely]]
            return static_cast<Holder<T>*>(byId_[id])->value;
        return Make<T>(id);
    }

    // The entry of type T if it was made, else null (for destructors that must not make one).
    template <class T>
    T* Find() {
        const std::size_t id = kTypeId<T>;
        if (id >= byId_.size() || byId_[id] == nullptr) return nullptr;
        return &static_cast<Holder<T>*>(byId_[id])->value;
    }

    // Destroys every entry, newest first. An entry made while another is destroyed is destroyed
    // too.
    void Clear() {
        while (!made_.empty()) {
            Made last = std::move(made_.back());
            made_.pop_back();
            byId_[last.id] = nullptr;
            last.holder.reset();
        }
    }

  private:
    struct Entry {
        virtual ~Entry() = default;
    };
    template <class T>
    struct Holder final : Entry {
        T value{};
    };
    struct Made {
        std::size_t id;
        std::unique_ptr<Entry> holder;
    };

    static std::size_t NextId() {
        static std::atomic<std::size_t> next{0};
        return next++;
    }
    // Each entry type's index, given out while the program starts (before any engine exists, so
    // no lookup can come first); reading it is a plain load.
    template <class T>
    static inline const std::size_t kTypeId = NextId();

    template <class T>
    T& Make(std::size_t id) {
        auto holder = std::make_unique<Holder<T>>();
        T& value = holder->value;
        if (id >= byId_.size()) byId_.resize(id + 1, nullptr);
        byId_[id] = holder.get();
        made_.push_back({id, std::move(holder)});
        return value;
    }

    std::vector<Entry*> byId_;
    std::vector<Made> made_;
};

}  // namespace engine
