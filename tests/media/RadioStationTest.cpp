/*
 * Checks RadioStation as a plain value: its stored JSON form, equality and hash, the subtitle line
 * and the reading of directory answers. The tests start from one sample station or from literal
 * JSON and vary a single detail per case, so a failure points at one rule. Stored data must have
 * each key with its exact type, while directory answers are read leniently, with fallbacks and
 * defaults for optional members.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "media/RadioStation.h"

namespace {

RadioStation jazz() {
    return {"u-1",    "Radio Jazz", "https://s.example/jazz", "https://s.example/j.png",
            "Poland", "pl",         "jazz, smooth",           "MP3",
            128};
}

TEST(RadioStationTest, StoredFormRoundTripsAndEveryKeyIsRequired) {
    const RadioStation station = jazz();
    EXPECT_EQ(RadioStation::decode(RadioStation::encode(station)), station);
    EXPECT_EQ(RadioStation::decodeList(RadioStation::encodeList({station, station})),
              (QList<RadioStation>{station, station}));

    const QJsonObject stored = station.toJson();
    EXPECT_EQ(stored.keys().size(), 9);
    EXPECT_TRUE(stored.value("bitrate").isDouble());

    struct Case {
        const char* name;
        QString key;
        QJsonValue value;  // Undefined: the key is removed
        bool decodes;
    };
    const Case cases[] = {
        {"no codec", "codec", QJsonValue::Undefined, false},
        {"null name", "name", QJsonValue::Null, false},
        {"fractional bitrate", "bitrate", 128.5, false},
        {"text bitrate", "bitrate", "128", false},
        {"numeric id", "id", 7, false},
        {"extra member", "homepage", "https://s.example", true},
    };
    for (const Case& c : cases) {
        // A fresh copy per case keeps the changes from piling up, so exactly one member differs
        // from a station that decodes.
        QJsonObject object = stored;
        if (c.value.isUndefined())
            object.remove(c.key);
        else
            object.insert(c.key, c.value);
        const QByteArray bytes = QJsonDocument(object).toJson();
        EXPECT_EQ(RadioStation::decode(bytes).has_value(), c.decodes) << c.name;
        // A bad element costs only itself.
        const QByteArray list = "[" + RadioStation::encode(station) + "," +
                                QJsonDocument(object).toJson(QJsonDocument::Compact) + "]";
        // The intact station comes first, so "fractional bitrate" leaves 1 element and "extra
        // member" gives 2. Equal stations are not merged here, unlike equal names in a directory
        // answer.
        EXPECT_EQ(RadioStation::decodeList(list)->size(), c.decodes ? 2 : 1) << c.name;
    }
    EXPECT_FALSE(RadioStation::decode("not json"));
    EXPECT_FALSE(RadioStation::decodeList(RadioStation::encode(station))) << "an object, no list";
}

TEST(RadioStationTest, EqualityTakesEveryFieldIdentityTheIdOnly) {
    RadioStation other = jazz();
    other.tags = "jazz";
    EXPECT_NE(other, jazz());
    EXPECT_EQ(other.id, jazz().id);
    // The ids are equal, so a hash taken from the id alone would fail here: the tags have to go
    // into it.
    EXPECT_NE(qHash(other), qHash(jazz()));
}

TEST(RadioStationTest, SubtitleJoinsCountryFirstTagAndBitRate) {
    struct Case {
        QString countryCode, tags;
        qint64 bitrate;
        QString subtitle;
    };
    // The code is upper-cased, and an empty part takes its separator with it. For ",, rock,pop"
    // the pieces are "", "", " rock" and "pop"; the first that is not blank, trimmed, is "rock". A
    // bit rate of 0 counts as unknown and is left out.
    const Case cases[] = {
        {"pl", "jazz, smooth", 128, u"PL \u00b7 jazz \u00b7 128 kb/s"_qs},
        {"", "", 0, ""},
        {"", ",, rock,pop", 0, "rock"},
        {"de", " ", 64, u"DE \u00b7 64 kb/s"_qs},
    };
    for (const Case& c : cases) {
        // Name, country and codec keep their sample values, so the case expecting an empty
        // subtitle also proves that none of them leaks into it.
        RadioStation s = jazz();
        s.countryCode = c.countryCode;
        s.tags = c.tags;
        s.bitrate = c.bitrate;
        EXPECT_EQ(s.subtitle(), c.subtitle) << c.tags.toStdString();
    }
}

TEST(RadioStationTest, DirectoryAnswersKeepTheFirstOfEachNameAndSkipIncompleteEntries) {
    // Two of six entries survive. "b" repeats the name of "a" once case and outer space are
    // ignored, "c" has no address in either member, the next lacks an id and "e" has a blank name.
    const QByteArray body = R"([
        {"stationuuid": "a", "name": " Jazz FM\n", "url_resolved": "", "url": "http://a/s",
         "favicon": "http://a/i.png", "country": "Poland", "countrycode": "PL",
         "tags": "jazz", "codec": "MP3", "bitrate": 128},
        {"stationuuid": "b", "name": "jazz fm", "url": "http://b/s"},
        {"stationuuid": "c", "name": "No Stream", "url_resolved": "", "url": ""},
        {"name": "No Id", "url": "http://d/s"},
        {"stationuuid": "e", "name": "   ", "url": "http://e/s"},
        {"stationuuid": "f", "name": "Rock", "url_resolved": "http://f/r", "url": "http://f/s",
         "bitrate": "320", "favicon": null}
    ])";
    const auto stations = RadioStation::parseStations(body);
    ASSERT_TRUE(stations);
    ASSERT_EQ(stations->size(), 2);
    const RadioStation& jazzFm = stations->at(0);
    EXPECT_EQ(jazzFm.id, "a") << "the first of two names differing in case and space wins";
    EXPECT_EQ(jazzFm.name, "Jazz FM");
    EXPECT_EQ(jazzFm.url, "http://a/s") << "an empty resolved address falls back on url";
    EXPECT_EQ(jazzFm.countryCode, "PL");
    EXPECT_EQ(jazzFm.bitrate, 128);
    const RadioStation& rock = stations->at(1);
    EXPECT_EQ(rock.url, "http://f/r");
    EXPECT_EQ(rock.bitrate, 0) << "a bit rate given as text";
    EXPECT_EQ(rock.favicon, "");

    struct Case {
        const char* body;
        // nullopt means the answer is refused as a whole, 0 that it was a valid list without a
        // usable entry. The bare 3 refuses even the good station before it, whereas an object
        // lacking its id is merely skipped.
        std::optional<qsizetype> count;
    };
    const Case cases[] = {
        {"<html>busy</html>", std::nullopt},
        {R"({"error": "rate limited"})", std::nullopt},
        {R"([{"stationuuid": "a", "name": "A", "url": "http://a"}, 3])", std::nullopt},
        {"[]", 0},
        {R"([{"name": "only a name"}])", 0},
    };
    for (const Case& c : cases) {
        const auto parsed = RadioStation::parseStations(c.body);
        EXPECT_EQ(parsed.has_value(), c.count.has_value()) << c.body;
        if (parsed && c.count) {
            EXPECT_EQ(parsed->size(), *c.count) << c.body;
        }
    }
}

}  // namespace
