#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// One object per type, made on first use or installed, owned here and
// destroyed in the reverse order of making by `reset()`. `Owner` keeps the
// registries apart (back ends, services). A type may first be asked for from
// any thread; `reset()` runs while no other thread uses the objects
// (application exit, between tests).
template <class Owner>
class Registry {
public:
    template <class T, class Make>
    static T& get(Make&& make) {
        if (T* object = slot<T>().load(std::memory_order_acquire)) return *object;
        std::lock_guard lock(mutex());
        if (T* object = slot<T>().load(std::memory_order_acquire)) return *object;
        // Whatever `make` asks for is made first, so it outlives this one.
        std::unique_ptr<T> made = make();
        T& ref = *made;
        adopt(std::move(made));
        return ref;
    }

    template <class T>
    static void install(std::unique_ptr<T> object) {
        std::lock_guard lock(mutex());
        destroy(&slot<T>());
        if (object) adopt(std::move(object));
    }

    template <class T>
    static bool has() {
        return slot<T>().load(std::memory_order_acquire) != nullptr;
    }

    // Destroys every object, the newest first. What a destructor asks for
    // anew is made and destroyed in turn.
    static void reset() {
        std::lock_guard lock(mutex());
        while (!ledger().empty()) {
            Entry entry = std::move(ledger().back());
            ledger().pop_back();
            entry.destroy();
        }
    }

private:
    struct Entry {
        const void* key;
        std::function<void()> destroy;
    };

    template <class T>
    static std::atomic<T*>& slot() {
        static std::atomic<T*> object{nullptr};
        return object;
    }

    template <class T>
    static void adopt(std::unique_ptr<T> object) {
        slot<T>().store(object.release(), std::memory_order_release);
        ledger().push_back({&slot<T>(), [] {
                                // The slot empties only once the object is gone, so
                                // its own destructor still finds it.
                                delete slot<T>().load(std::memory_order_acquire);
                                slot<T>().store(nullptr, std::memory_order_release);
                            }});
    }

    static void destroy(const void* key) {
        auto& entries = ledger();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->key != key) continue;
            Entry entry = std::move(*it);
            entries.erase(it);
            entry.destroy();
            return;
        }
    }

    static std::recursive_mutex& mutex() {
        static std::recursive_mutex m;
        return m;
    }

    static std::vector<Entry>& ledger() {
        static std::vector<Entry> entries;
        return entries;
    }
};
