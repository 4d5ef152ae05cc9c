#pragma once

#include <memory>

#include "platform/Registry.h"

// Owner of the long-lived services. `X::shared()` returns
// `ServiceRegistry::get<X>()`: the service is made on first use, after
// whatever its constructor asks for, and `reset()` destroys them all in the
// reverse order (at exit, and between tests so that each starts afresh on
// its own fakes). A service with a private constructor declares
// `friend class ServiceRegistry;`.
class ServiceRegistry {
public:
    template <class T>
    static T& get() {
        return Registry<ServiceRegistry>::get<T>([] { return std::unique_ptr<T>(new T); });
    }

    template <class T>
    static bool exists() {
        return Registry<ServiceRegistry>::has<T>();
    }

    // A value kept like a service's own (a cache, a current choice): made on
    // first use, value-initialised, and gone with the services. `Tag` names it.
    template <class Tag, class T>
    static T& state() {
        return get<Held<Tag, T>>().value;
    }

    static void reset() { Registry<ServiceRegistry>::reset(); }

private:
    template <class Tag, class T>
    struct Held {
        T value{};
    };
};
