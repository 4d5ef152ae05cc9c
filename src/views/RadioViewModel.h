#pragma once

#include <QtQml/qqmlregistration.h>

#include <QImage>
#include <QObject>
#include <QStringList>
#include <optional>

#include "core/KeyedListModel.h"
#include "media/RadioService.h"

// The radio tab over the shared radio: the player panel's texts, the list
// source chips, the country chip, the search field and the station grid with
// its empty state. Every action is a call into the radio.
class RadioViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString source READ source NOTIFY changed)
    Q_PROPERTY(QString query READ query NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // The grid's stations, keyed by id.
    Q_PROPERTY(KeyedListModel* stations READ stations CONSTANT)
    // The grid's last change came from a favourite's star, which moves the
    // grid with its spring; other changes show at once.
    Q_PROPERTY(bool springing READ springing NOTIFY springingChanged)
    Q_PROPERTY(QStringList favoriteIds READ favoriteIds NOTIFY changed)
    Q_PROPERTY(QString onAirId READ onAirId NOTIFY changed)
    Q_PROPERTY(bool hasCurrent READ hasCurrent NOTIFY changed)
    Q_PROPERTY(QVariant current READ current NOTIFY changed)
    Q_PROPERTY(QString currentName READ currentName NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(bool buffering READ buffering NOTIFY changed)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY changed)
    Q_PROPERTY(QImage artwork READ artwork NOTIFY changed)
    Q_PROPERTY(QString countryLabel READ countryLabel NOTIFY changed)
    Q_PROPERTY(QString countryHelp READ countryHelp NOTIFY changed)
    Q_PROPERTY(double volume READ volume WRITE setVolume NOTIFY changed)
    Q_PROPERTY(QString emptySymbol READ emptySymbol NOTIFY changed)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY changed)

public:
    using Source = RadioService::Source;

    explicit RadioViewModel(QObject* parent = nullptr);

    // The rules, for any radio state.
    static QString statusLine(bool buffering, const QString& nowPlaying,
                              const std::optional<RadioStation>& current);
    static QString emptySymbol(Source source, bool failed);
    static QString emptyMessage(bool loading, bool failed, Source source, const QString& query);
    // The regional-indicator flag of a two-letter code.
    static QString flag(const QString& code);
    // The country after `country` in the chip's cycle; the first when it is
    // not in it.
    static QString nextCountry(const QString& country, const QStringList& choices);

    QString source() const;
    QString query() const;
    bool loading() const;
    KeyedListModel* stations() { return &m_stations; }
    bool springing() const { return m_springing; }
    QStringList favoriteIds() const;
    QString onAirId() const;
    bool hasCurrent() const;
    QVariant current() const;
    QString currentName() const;
    bool playing() const;
    bool buffering() const;
    QString statusLine() const;
    QImage artwork() const;
    QString countryLabel() const;
    QString countryHelp() const;
    double volume() const;
    void setVolume(double volume);
    QString emptySymbol() const;
    QString emptyMessage() const;

    // The tab came on screen.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void selectSource(const QString& raw);
    Q_INVOKABLE void nextCountry();
    // The user changed the search text (typing, pasting, deleting).
    Q_INVOKABLE void editQuery(const QString& text);
    Q_INVOKABLE void submitSearch();
    Q_INVOKABLE void clearSearch();
    Q_INVOKABLE void togglePlayback();
    Q_INVOKABLE void play(const QVariant& station);
    Q_INVOKABLE void toggleFavorite(const QVariant& station);

signals:
    void changed();
    void springingChanged();

private:
    void showStations();

    KeyedListModel m_stations{"stationId", "station"};
    bool m_springing = false;
    // A favourite's star is being toggled: the grid follows with its spring.
    bool m_togglingFavorite = false;
};
