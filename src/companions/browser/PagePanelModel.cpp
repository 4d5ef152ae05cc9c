/*
 * Presents the bridge's front page and counts its reading time. Title, address, problem and busy
 * state are read from the bridge on each call, while the count's result lives here and changes
 * only through setReading. A count runs from countReadingTime to readPage, which asks the bridge
 * for the text and, while the answer is Busy, schedules itself again. m_count numbers the counts:
 * a press or a page change raises it, and an answer or retry holding an older number is dropped.
 */
#include "companions/browser/PagePanelModel.h"

#include <QUrl>
#include <cmath>

#include "companions/browser/BrowserBridge.h"
#include "companions/writers/TextStats.h"
#include "core/PolishNoun.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

namespace {

// Markdown's backslash escape for the characters that close the link text
// or start markup in it; line breaks would end the paragraph.
QString escapedLinkText(const QString& title) {
    QString out;
    out.reserve(title.size());
    for (const QChar c : title) {
        if (c == u'\n' || c == u'\r' || c == u'\t') {
            out += u' ';
            continue;
        }
        // The backslash is in the set too, or one already in the title would act on the character
        // after it. A title "a]b" becomes "a\]b".
        if (QStringView(u"\\[]`*_<>").contains(c)) out += u'\\';
        out += c;
    }
    return out;
}

// The address with blanks, brackets, angle brackets, backslashes and control
// characters percent-encoded, so nothing in it closes the link.
QString escapedDestination(const QString& url) {
    QString out;
    out.reserve(url.size());
    for (const QChar c : url) {
        // Two hex digits, padded with zero: a space becomes %20, a tab %09 and ")" %29. The
        // percent sign is left alone, so escapes already in the address are not encoded twice.
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f || QStringView(u"()<>\\").contains(c))
            out += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QChar(u'0')).toUpper();
        else
            out += c;
    }
    return out;
}

}  // namespace

PagePanelModel::PagePanelModel(QObject* parent) : QObject(parent) {
    BrowserBridge& bridge = BrowserBridge::shared();
    connect(&bridge, &BrowserBridge::pageChanged, this, [this] {
        // Makes the answer to a read still under way for the old page stale before the old figures
        // are cleared.
        ++m_count;
        setReading(std::nullopt, false, false);
        emit pageChanged();
    });
    connect(&bridge, &BrowserBridge::problemChanged, this, &PagePanelModel::problemChanged);
    connect(&bridge, &BrowserBridge::pageBusyChanged, this, &PagePanelModel::pageBusyChanged);
    connect(&m_copy, &CopyConfirmation::changed, this, &PagePanelModel::copiedChanged);
    // Comes after the connections, so a change the fetch reports reaches them however soon it
    // comes.
    bridge.fetchFrontPage();
}

QString PagePanelModel::displayTitle(const QString& title, const QString& url) {
    if (!title.isEmpty()) return title;
    const QUrl parsed(url);
    if (parsed.isValid() && !parsed.host().isEmpty()) return parsed.host().remove("www.");
    return url;
}

QString PagePanelModel::markdownLink(const QString& title, const QString& url) {
    return u'[' + escapedLinkText(title) + QStringLiteral("](") + escapedDestination(url) + u')';
}

QString PagePanelModel::readingText(int words) {
    const double minutes = double(words) / kWordsPerMinute;
    // 250 words are 1.25 minutes and show as 1, 300 are 1.5 and show as 2; 50 words would round to
    // 0 and show as 1.
    const double shown = std::max(1.0, std::round(minutes));
    return tr("%1 · ok. %2 min czytania").arg(polish::words.counted(words)).arg(shown, 0, 'f', 0);
}

bool PagePanelModel::hasPage() const {
    return BrowserBridge::shared().page().has_value();
}

QString PagePanelModel::title() const {
    const BrowserBridge& bridge = BrowserBridge::shared();
    return displayTitle(bridge.pageTitle(), bridge.pageURL());
}

QString PagePanelModel::url() const {
    return BrowserBridge::shared().pageURL();
}

QString PagePanelModel::problem() const {
    return BrowserBridge::shared().problem();
}

QImage PagePanelModel::qrImage() const {
    if (!hasPage()) return {};
    return BrowserBridge::qrImage(url()).value_or(QImage());
}

QString PagePanelModel::readingText() const {
    // Tested first because the previous result stays in the other fields during a count.
    if (m_counting) return tr("Czytam stronę…");
    if (m_readingCut) return tr("Strona jest zbyt duża, by policzyć jej słowa");
    return m_readingWords ? readingText(*m_readingWords) : QString();
}

bool PagePanelModel::pageBusy() const {
    return BrowserBridge::shared().pageBusy();
}

void PagePanelModel::copyLink() {
    if (hasPage()) m_copy.copyText(url(), QStringLiteral("link"));
}

void PagePanelModel::copyMarkdown() {
    const BrowserBridge& bridge = BrowserBridge::shared();
    if (hasPage())
        m_copy.copyText(markdownLink(bridge.pageTitle(), bridge.pageURL()),
                        QStringLiteral("Markdown"));
}

void PagePanelModel::toggleQR() {
    m_showQR = !m_showQR;
    emit showQRChanged();
}

void PagePanelModel::countReadingTime() {
    readPage(++m_count, Platform::get<Clock>().uptime());
}

void PagePanelModel::readPage(int count, double startedAt) {
    // Only the counting flag changes here, so a read that fails can bring the last result back by
    // lowering it again.
    setReading(m_readingWords, m_readingCut, true);
    BrowserBridge::shared().pageTextRead(this, [this, count, startedAt](auto result) {
        if (count != m_count) return;
        using Status = BrowserAutomation::Status;
        Clock& clock = Platform::get<Clock>();
        switch (result.status) {
            case Status::Done:
                setReading(textStats(*result.value).words, false, false);
                break;
            case Status::TooLarge:
                setReading(std::nullopt, true, false);
                break;
            case Status::Busy:
                // Patience runs from the press, as each retry hands startedAt on unchanged. Once
                // it is used up, Busy ends like a failed read.
                if (clock.uptime() - startedAt < kBusyPatience) {
                    clock.after(kBusyRetry, this, [this, count, startedAt] {
                        // The page may change or another press come during the wait, so the number
                        // is checked again before asking.
                        if (count == m_count) readPage(count, startedAt);
                    });
                    break;
                }
                [[fallthrough]];
            case Status::Unavailable:
            case Status::Failed:
                setReading(m_readingWords, m_readingCut, false);
                break;
        }
    });
}

void PagePanelModel::setReading(std::optional<int> words, bool cut, bool counting) {
    if (m_readingWords == words && m_readingCut == cut && m_counting == counting) return;
    m_readingWords = words;
    m_readingCut = cut;
    m_counting = counting;
    emit readingChanged();
}
