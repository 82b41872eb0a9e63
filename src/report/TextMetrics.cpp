#include "report/TextMetrics.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QTextLayout>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace report {

TextFont textFont(const TRpFont& font) {
    return {font.Name, font.pixelHeight(), font.Bold, font.Italic, font.Underline};
}

QFont qfont(const TextFont& font) {
    QFont f(font.family);
    f.setPixelSize(font.pixelHeight);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    // Unhinted outlines scale linearly, so the 96 dpi measurements hold at every resolution.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

namespace {

const QImage& device96() {
    static const QImage image = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(3780); // 96 dpi
        img.setDotsPerMeterY(3780);
        return img;
    }();
    return image;
}

// One font's metrics, with the widths measured so far: a document measures the same few
// strings on every composition.
struct Measured {
    explicit Measured(const QFont& font)
        : fm(font, &device96())
        , height(fm.height())
        , ascent(fm.ascent()) {}
    QFontMetricsF fm;
    double height;
    double ascent;
    QHash<QString, double> widths;
};

using Key = std::tuple<QString, int, bool, bool, bool>;
std::map<Key, std::unique_ptr<Measured>> cache;
std::pair<TextFont, Measured*> last;

bool releaseRegistered = false;

// The fonts belong to the application: let them go with it.
void release() {
    cache.clear();
    last = {};
    releaseRegistered = false;
}

Measured& measured(const TextFont& font) {
    if (!releaseRegistered) {
        qAddPostRoutine(release);
        releaseRegistered = true;
    }
    if (last.second && last.first == font)
        return *last.second;
    const Key key{font.family, font.pixelHeight, font.bold, font.italic, font.underline};
    auto it = cache.find(key);
    if (it == cache.end()) {
        // A document uses a handful of fonts; a loaded file may name any number of them, so
        // what is remembered stays bounded.
        if (cache.size() >= 256) {
            cache.clear();
            last = {};
        }
        it = cache.emplace(key, std::make_unique<Measured>(qfont(font))).first;
    }
    last = {font, it->second.get()};
    return *it->second;
}

} // namespace

namespace metrics {

double width(const TextFont& font, const QString& text) {
    if (text.isEmpty())
        return 0.0;
    Measured& m = measured(font);
    if (const auto it = m.widths.constFind(text); it != m.widths.constEnd())
        return *it;
    if (m.widths.size() > 8192) // long reports measure many different strings once each
        m.widths.clear();
    const double w = m.fm.horizontalAdvance(text);
    m.widths.insert(text, w);
    return w;
}

void forgetWidths() {
    for (auto& [key, m] : cache)
        m->widths.clear();
}

QList<QGlyphRun> glyphsBetween(const TextFont& font, const QString& text, double fromPx, double toPx) {
    QTextLayout layout(text, qfont(font), &device96());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return {};
    int first = line.xToCursor(fromPx), last = line.xToCursor(toPx);
    if (first > last) // right to left
        std::swap(first, last);
    // A character either side, for the cursor lands between characters.
    first = std::max(0, first - 1);
    last = std::min(int(text.size()), last + 1);
    QList<QGlyphRun> runs = layout.glyphRuns(first, last - first);
    // The layout's baseline is its line's ascent; ours is the font's.
    const QPointF shift(0, ascent(font) - line.ascent());
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& at : positions)
            at += shift;
        run.setPositions(positions);
        run.setUnderline(false); // drawn for the whole line by underline(), as drawing the line does
    }
    return runs;
}

std::pair<QLineF, double> underline(const TextFont& font, double widthPx) {
    const Measured& m = measured(font);
    // As drawing text places it: the offset rounded up, on the middle of a pixel row.
    const double y = m.ascent + std::ceil(m.fm.underlinePos()) + 0.5;
    return {QLineF(0, y, std::floor(widthPx), y), m.fm.lineWidth()};
}

double lineHeight(const TextFont& font) {
    return measured(font).height;
}

double ascent(const TextFont& font) {
    return measured(font).ascent;
}

} // namespace metrics

namespace {

// Words end just after a space or a hyphen, or at the end of the line.
QStringList words(const QString& line) {
    QStringList out;
    QString word;
    for (QChar c : line) {
        word += c;
        if (c == QLatin1Char(' ') || c == QLatin1Char('-')) {
            out << word;
            word.clear();
        }
    }
    if (!word.isEmpty())
        out << word;
    return out;
}

// The longest start of `word` that fits.
QString cut(const QString& word, const TextFont& font, double widthPx) {
    int n = int(word.size());
    while (n > 0 && metrics::width(font, word.left(n)) > widthPx)
        --n;
    return word.left(n);
}

} // namespace

QStringList wrapLines(const QStringList& lines, const TextFont& font, double widthPx) {
    QStringList out;
    for (const QString& line : lines) {
        if (line.isEmpty()) {
            out << line;
            continue;
        }
        QString current;
        for (const QString& word : words(line)) {
            if (metrics::width(font, current + word) <= widthPx) {
                current += word;
                continue;
            }
            if (!current.isEmpty())
                out << current;
            current.clear();
            if (metrics::width(font, word) <= widthPx) {
                current = word;
            } else {
                // A word wider than the element takes a line of its own, cut to the width.
                out << cut(word, font, widthPx);
            }
        }
        if (!current.isEmpty())
            out << current;
    }
    return out;
}

} // namespace report
