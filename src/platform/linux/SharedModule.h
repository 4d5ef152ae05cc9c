#pragma once

#include <QLibrary>
#include <QStringList>
#include <memory>
#include <mutex>

// One of our modules of back ends, loaded on first use: the libraries behind
// it are large, and most sessions never need them. Once loaded it stays for
// the life of the process, since what it made may outlive whoever asked.
class SharedModule {
public:
    // The module's file, tried in this order.
    explicit SharedModule(QStringList candidates);

    // Where the module called `fileName` is looked for: next to the program
    // (in the build folder), where it is installed beside the installed
    // program, where the build put it (for the tests' programs).
    static QStringList candidates(const QString& fileName);

    // The entry point `symbol` of the first candidate that loads; null when
    // none does, which is logged once. Callable from any thread.
    QFunctionPointer resolve(const char* symbol);

    // What the entry point `symbol`, a function returning a new `T*`, makes
    // of `args`; null when the module or its entry point is missing.
    template <class T, class... Args>
    std::unique_ptr<T> create(const char* symbol, Args... args) {
        using Create = T* (*)(Args...);
        const auto make = reinterpret_cast<Create>(resolve(symbol));
        return std::unique_ptr<T>(make ? make(args...) : nullptr);
    }

private:
    const QStringList m_candidates;
    std::once_flag m_once;
    // Its end leaves the module loaded (QLibrary unloads only when told).
    std::unique_ptr<QLibrary> m_library;
};
