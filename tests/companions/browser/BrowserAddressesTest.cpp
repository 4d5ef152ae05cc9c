/*
 * Checks what is read out of a web address: the host, the site, a video id, a profile or a
 * repository, and also the raw names of sites and the QR code made from a text. hostOf takes the
 * host from an address and siteForHost sorts that host into a site, so the two are used one after
 * the other. An address without the part asked for gives no value, except that hostOf hands back
 * the text itself.
 */
#include <gtest/gtest.h>

#include "companions/browser/BrowserBridge.h"
#include "support/QtPrinters.h"

namespace {

using Site = BrowserBridge::Site;

TEST(BrowserAddresses, HostsBelongToTheirSitesAndTheirSubDomainsOnly) {
    // A host belongs to a site when it is the site's domain or ends in a dot and that domain, in
    // any letter case. Without the dot box.com would pass for x.com, and a search anywhere in the
    // host would take github.com.evil.pl for GitHub.
    const std::pair<const char*, Site> cases[] = {
        {"youtube.com", Site::Youtube},
        {"M.YouTube.com", Site::Youtube},
        {"youtu.be", Site::Youtube},
        {"www.netflix.com", Site::Netflix},
        {"x.com", Site::X},
        {"mobile.twitter.com", Site::X},
        {"github.com", Site::Github},
        {"gist.github.com", Site::Github},
        {"github.dev", Site::Generic},
        {"facebook.com", Site::Facebook},
        {"fb.com", Site::Facebook},
        {"instagram.com", Site::Instagram},
        // The same letters without a dot before them are another domain.
        {"notgithub.com", Site::Generic},
        {"box.com", Site::Generic},
        {"github.com.evil.pl", Site::Generic},
        {"", Site::Generic},
    };
    for (const auto& [host, site] : cases)
        EXPECT_EQ(BrowserBridge::siteForHost(host), site) << host;
}

TEST(BrowserAddresses, OnlyALeadingWwwLeavesTheHost) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://www.github.com/a", "github.com"},
        {"https://github.cwww.om/a", "github.cwww.om"},
        {"https://wwwgithub.com/", "wwwgithub.com"},
        {"https://shop.www.example.org/", "shop.www.example.org"},
        // An address without a host is its own text.
        {"about:blank", "about:blank"},
        {"nie adres", "nie adres"},
    };
    for (const auto& [address, host] : cases) EXPECT_EQ(BrowserBridge::hostOf(address), host);
    EXPECT_EQ(BrowserBridge::siteForHost(BrowserBridge::hostOf("https://github.cwww.om/")),
              Site::Generic);
}

TEST(BrowserAddresses, VideoIdsComeFromTheQueryOrThePath) {
    // On youtu.be the id is the first part of the path; on youtube.com it is "v" or else the part
    // after shorts, live or embed. A broken address such as the last one gives no id.
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=1", "dQw4w9WgXcQ"},
        {"https://youtu.be/abc_DEF-123?si=x", "abc_DEF-123"},
        {"https://youtu.be/", std::nullopt},
        {"https://www.youtube.com/shorts/s1", "s1"},
        {"https://www.youtube.com/live/l1/", "l1"},
        {"https://www.youtube.com/embed/e1", "e1"},
        {"https://www.youtube.com/shorts", std::nullopt},
        // An empty "v" falls through to the path.
        {"https://www.youtube.com/embed/e2?v=", "e2"},
        {"https://www.youtube.com/feed", std::nullopt},
        // Anything but an id's characters is no id.
        {"https://www.youtube.com/watch?v=a%22%3E%3Cb", std::nullopt},
        {"https://youtu.be/a'b", std::nullopt},
        {"http://[::1", std::nullopt},
    };
    for (const auto& [address, id] : cases)
        EXPECT_EQ(BrowserBridge::videoID(address), id) << address;
}

TEST(BrowserAddresses, ProfilesAndRepositoriesLeaveOutTheSitesOwnSections) {
    // Section names are compared with their case, so explore is left out while Explore counts as a
    // profile.
    const std::pair<const char*, std::optional<QString>> profiles[] = {
        {"https://www.instagram.com/ola/", "ola"},
        {"https://www.instagram.com/explore/tags", std::nullopt},
        {"https://www.instagram.com/Explore", "Explore"},
        {"https://www.instagram.com/", std::nullopt},
    };
    for (const auto& [address, name] : profiles)
        EXPECT_EQ(BrowserBridge::profileName(address), name) << address;
    // A repository needs two parts, and the path after them is dropped. Two parts are not enough
    // when the first is a section such as settings or trending.
    const std::pair<const char*, std::optional<QString>> repositories[] = {
        {"https://github.com/owner/repo/tree/main", "owner/repo"},
        {"https://github.com/owner", std::nullopt},
        {"https://github.com/settings/profile", std::nullopt},
        {"https://github.com/trending/cpp", std::nullopt},
    };
    for (const auto& [address, path] : repositories)
        EXPECT_EQ(BrowserBridge::repositoryPath(address), path) << address;
}

TEST(BrowserAddresses, SitesAndKindsKeepTheirRawNames) {
    // value() throws when a name is unknown, so a site missing from the lookup fails here too.
    for (const char* raw :
         {"generic", "youtube", "netflix", "x", "github", "facebook", "instagram"})
        EXPECT_EQ(BrowserKinds::rawName(BrowserKinds::siteFromRawName(raw).value()), raw);
    EXPECT_EQ(BrowserKinds::siteFromRawName("YouTube"), std::nullopt);
    EXPECT_TRUE(BrowserKinds::hasPanel(Site::Github));
    EXPECT_FALSE(BrowserKinds::hasPanel(Site::Netflix));
}

TEST(BrowserAddresses, AQrCodeHasEightPixelsAModuleBlackOnWhite) {
    const auto image = BrowserBridge::qrImage("https://example.org/");
    ASSERT_TRUE(image);
    // Version 2 codes are 25 modules wide.
    EXPECT_EQ(image->width(), 25 * 8);
    EXPECT_EQ(image->height(), image->width());
    // Finder patterns: dark corner, light ring inside it.
    EXPECT_EQ(qGray(image->pixel(0, 0)), 0);
    // Pixels 0 to 7 are the first module and 8 starts the next, so these two points lie on either
    // side of the edge. The code begins at pixel 0, with no white margin around it.
    EXPECT_EQ(qGray(image->pixel(7, 7)), 0);
    EXPECT_EQ(qGray(image->pixel(8, 8)), 255);
    // 8000 characters are more than the largest QR code holds, so there is no image.
    EXPECT_FALSE(BrowserBridge::qrImage(QString(8000, 'x')));
}

}  // namespace
