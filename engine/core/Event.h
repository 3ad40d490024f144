#pragma once
// Multicast events. Raising calls the subscribers in subscription order; with none it does
// nothing. Unsubscribe removes the last matching subscription. A handler bound to a member
// function (engine::Bind) compares equal to another binding of the same function on the same
// object, so `event -= Bind(this, &T::OnX)` undoes `event += Bind(this, &T::OnX)`. A plain lambda
// has no identity: give it a key object (Delegate(key, fn)) when it must be removed again.
// Subscribing or unsubscribing while the event is being raised is safe: removed handlers are
// skipped, added ones are called from the next raise on. A throwing handler's failure goes to
// whoever raised the event; the subscribers after it are not called in that raise.
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Delegate {
  public:
    Delegate() = default;
    // A handler without identity (cannot be matched by Unsubscribe unless it is the same key).
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, Delegate>>>
    Delegate(F&& f)  // NOLINT: lambdas convert implicitly
        : fn_(std::forward<F>(f)) {}
    // A handler identified by a key object (and optionally a method signature).
    template <class F>
    Delegate(const void* key, F&& f) : fn_(std::forward<F>(f)), object_(key), hasIdentity_(true) {}

    template <class T, class M>
    static Delegate Bound(T* object, M method) {
        Delegate d(
            [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); });
        d.object_ = object;
        d.hasIdentity_ = true;
        static_assert(sizeof(M) <= sizeof(d.method_));
        std::memcpy(d.method_, &method, sizeof(M));
        d.methodSize_ = sizeof(M);
        return d;
    }

    void operator()(Args... args) const { fn_(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(fn_); }

    bool SameTarget(const Delegate& o) const {
        return hasIdentity_ && o.hasIdentity_ && object_ == o.object_ &&
               methodSize_ == o.methodSize_ && std::memcmp(method_, o.method_, methodSize_) == 0;
    }

  private:
    std::function<void(Args...)> fn_;
    const void* object_ = nullptr;
    unsigned char method_[16] = {};
    std::size_t methodSize_ = 0;
    bool hasIdentity_ = false;
};

template <class... Args>
class Event {
  public:
    using Handler = Delegate<Args...>;

    void Subscribe(Handler h) { entries_.push_back({std::move(h), false}); }
    void Unsubscribe(const Handler& h) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (!it->removed && it->handler.SameTarget(h)) {
                RemoveAt(static_cast<std::size_t>(std::distance(entries_.begin(), it.base()) - 1));
                return;
            }
        }
    }
    Event& operator+=(Handler h) {
        Subscribe(std::move(h));
        return *this;
    }
    Event& operator-=(const Handler& h) {
        Unsubscribe(h);
        return *this;
    }

    // A handler that throws stops this raise and the failure reaches the raiser; the event stays
    // as it was (removals made so far are applied), so later raises and unsubscribes work.
    void Invoke(Args... args) {
        const std::size_t n = entries_.size();
        RaiseScope scope(*this);
        for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
            if (!entries_[i].removed) entries_[i].handler(args...);
        }
    }
    void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

    // True while a raise of this event is under way (a handler asking about its own event).
    bool IsRaising() const { return raising_ > 0; }
    bool HasSubscribers() const {
        for (const auto& e : entries_)
            if (!e.removed) return true;
        return false;
    }
    std::size_t SubscriberCount() const {
        std::size_t n = 0;
        for (const auto& e : entries_) n += e.removed ? 0 : 1;
        return n;
    }
    void Clear() {
        if (raising_) {
            for (auto& e : entries_) e.removed = true;
            dirty_ = true;
        } else {
            entries_.clear();
        }
    }

  private:
    struct Entry {
        Handler handler;
        bool removed;
    };
    // Counts the raise in progress, and on the way out (also when a handler throws) drops the
    // entries removed meanwhile once the outermost raise ends.
    struct RaiseScope {
        explicit RaiseScope(Event& e) : event(e) { ++event.raising_; }
        ~RaiseScope() {
            if (--event.raising_ == 0 && event.dirty_) event.Compact();
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
        Event& event;
    };
    void RemoveAt(std::size_t i) {
        if (raising_) {
            entries_[i].removed = true;
            dirty_ = true;
        } else {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        dirty_ = false;
    }

    std::vector<Entry> entries_;
    int raising_ = 0;
    bool dirty_ = false;
};

// Binds a member function to an object with identity, for Subscribe and Unsubscribe alike.
template <class T, class R, class C, class... Args>
Delegate<Args...> Bind(T* object, R (C::*method)(Args...)) {
    return Delegate<Args...>::Bound(object, method);
}

}  // namespace engine
