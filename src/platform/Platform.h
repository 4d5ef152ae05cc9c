#pragma once

#include <memory>

#include "platform/Registry.h"

// Registry of the platform back ends. Every interface T provides
// `static std::unique_ptr<T> createDefault()`, the back end used on this
// machine; tests install fakes with `Platform::install` before the first
// service asks for one. First use is safe from any thread.
class Platform {
public:
    template <class T>
    static T& get() {
        return Registry<Platform>::get<T>([] { return T::createDefault(); });
    }

    template <class T>
    static void install(std::unique_ptr<T> backend) {
        Registry<Platform>::install(std::move(backend));
    }

    template <class T>
    static bool isInstalled() {
        return Registry<Platform>::has<T>();
    }

    // Destroys every back end, the last made first; the services that use
    // them must be gone already.
    static void reset() { Registry<Platform>::reset(); }
};
