#include "app/UnusedFontEngines.h"

#include <QtGui/private/qfont_p.h>
#include <QtGui/private/qfontengine_p.h>

#include <QSet>

namespace {

// A cached lookup (a font's request and the engines it found for each
// script) that only the cache holds lets go of its engines; it stays for the
// next font of that request, which finds its engines again. Qt frees such
// lookups itself, in time.
void emptyUnusedLookups(QFontCache& cache) {
    for (QFontEngineData* lookup : std::as_const(cache.engineDataCache)) {
        if (lookup->ref.loadRelaxed() != 1) continue;
        for (QFontEngine*& engine : lookup->engines) {
            if (engine && !engine->ref.deref()) delete engine;
            engine = nullptr;
        }
    }
}

// The engines whose every reference is one of the cache's own entries.
QSet<QFontEngine*> unusedEngines(const QFontCache& cache) {
    QSet<QFontEngine*> unused;
    for (const QFontCache::Engine& entry : cache.engineCache)
        if (entry.data->ref.loadRelaxed() == cache.engineCacheCount.value(entry.data))
            unused.insert(entry.data);
    return unused;
}

}  // namespace

namespace UnusedFontEngines {

// Qt's cache keeps its own count of its size, which only it may lower: that
// count stays, so the cache's own sweep runs as though it were fuller than it
// is, and that sweep, too, frees only engines nothing uses.
int release() {
    QFontCache& cache = *QFontCache::instance();
    emptyUnusedLookups(cache);
    int released = 0;
    // An engine that falls back to other faces holds their engines: freed, it
    // may leave them unused in turn.
    for (QSet<QFontEngine*> unused = unusedEngines(cache); !unused.isEmpty();
         unused = unusedEngines(cache)) {
        for (auto it = cache.engineCache.begin(); it != cache.engineCache.end();) {
            QFontEngine* engine = it.value().data;
            if (!unused.contains(engine)) {
                ++it;
                continue;
            }
            it = cache.engineCache.erase(it);
            if (!engine->ref.deref()) {
                cache.engineCacheCount.remove(engine);
                delete engine;
                ++released;
            }
        }
    }
    return released;
}

}  // namespace UnusedFontEngines
