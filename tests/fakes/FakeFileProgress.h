/*
 * Publishing a progress calls the handler of each subscription for that folder and keeps the end
 * handler it returns. Unpublishing calls all the end handlers kept for that progress and forgets
 * them. A subscription made after publishing is not told of earlier operations.
 */
#pragma once

#include <QHash>
#include <QMap>
#include <cmath>

#include "platform/FileProgress.h"

// A progress whose readings the test sets.
class FakeFileProgress : public FileProgress {
public:
    Kind kind() const override { return operation; }
    std::optional<QUrl> fileUrl() const override { return url; }
    std::optional<QString> displayName() const override { return name; }
    std::optional<qint64> fileTotalCount() const override { return count; }
    double fractionCompleted() const override { return fraction; }
    bool isCancelled() const override { return cancelled; }

    Kind operation = Kind::downloading;
    std::optional<QUrl> url;
    std::optional<QString> name;
    std::optional<qint64> count;
    // NaN until set; it compares unequal to everything, itself included, so test it with
    // `std::isnan`.
    double fraction = std::nan("");
    bool cancelled = false;
};

// Subscriptions by folder; the test publishes and ends operations in them.
class FakeFileProgressCenter : public FileProgressCenter {
public:
    bool isAvailable() const override { return true; }
    Token subscribe(const QString& folder, Published published) override {
        // Tokens start at 1 and only grow, so the map's key order is the order of subscribing.
        subscriptions.insert(++m_lastToken, {folder, std::move(published)});
        return m_lastToken;
    }
    // End handlers already kept stay, so a later `unpublish` still calls them.
    void unsubscribe(Token token) override { subscriptions.remove(token); }

    QStringList folders() const {
        QStringList list;
        for (const auto& s : subscriptions) list << s.folder;
        return list;
    }
    // Publishes in every subscription of `folder`.
    void publish(const QString& folder, const std::shared_ptr<FileProgress>& progress) {
        for (const auto& s : subscriptions)
            if (s.folder == folder) m_ends.insert(progress.get(), s.published(progress));
    }
    void unpublish(const std::shared_ptr<FileProgress>& progress) {
        // `values` returns a separate list, so the handlers do not run while the hash itself is
        // being iterated.
        for (const Unpublished& end : m_ends.values(progress.get())) end();
        m_ends.remove(progress.get());
    }

    struct Subscription {
        QString folder;
        Published published;
    };
    QMap<Token, Subscription> subscriptions;  // in subscription order

private:
    Token m_lastToken = 0;
    // The keys are plain pointers and do not keep a progress alive.
    QMultiHash<const FileProgress*, Unpublished> m_ends;
};
