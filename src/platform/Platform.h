#pragma once

#include <memory>

// Registry of the platform back ends. Every interface T provides
// `static std::unique_ptr<T> createDefault()`, the back end used on this
// machine; tests install fakes with `Platform::install` before the first
// service asks for one.
class Platform {
public:
    template <class T>
    static T& get() {
        auto& slot = slotFor<T>();
        if (!slot) slot = T::createDefault();
        return *slot;
    }

    template <class T>
    static void install(std::unique_ptr<T> backend) {
        slotFor<T>() = std::move(backend);
    }

    template <class T>
    static bool isInstalled() {
        return slotFor<T>() != nullptr;
    }

private:
    template <class T>
    static std::unique_ptr<T>& slotFor() {
        static std::unique_ptr<T> slot;
        return slot;
    }
};
