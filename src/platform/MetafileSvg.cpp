// What the metafile converters write, checked before it is shown.
#include "platform/PictureFormats.h"
#include "platform/SvgDrawing.h"

#include <QList>

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>

namespace platform::picturefile {
namespace {

// Whether an element's numbers are all finite. Only the numbers are looked at, not image data,
// font names (the EMF converter writes them as attributes) or names of elements.
bool numbersFinite(const QXmlStreamAttributes& attributes) {
    static const QRegularExpression nonFinite(
        QStringLiteral(R"((?<![\w.#])[-+]?(?:nan|inf(?:inity)?)(?!\w))"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QXmlStreamAttribute& attribute : attributes) {
        const QStringView name = attribute.name();
        if (name == u"href" || name == u"font-family" || name == u"id" || name == u"class")
            continue;
        if (attribute.value().contains(nonFinite))
            return false;
    }
    return true;
}

bool draws(QStringView element) {
    static const QStringView shapes[] = {u"path",     u"rect",    u"circle", u"ellipse", u"line",
                                         u"polyline", u"polygon", u"text",   u"image",   u"use"};
    return std::find(std::begin(shapes), std::end(shapes), element) != std::end(shapes);
}

// Elements whose contents are only drawn where something else refers to them.
bool holdsDefinitions(QStringView element) {
    return element == u"defs" || element == u"clipPath" || element == u"mask" || element == u"pattern" ||
           element == u"marker" || element == u"symbol";
}

} // namespace

// The converters write every coordinate they compute, the non-numbers of a degenerate mapping
// (a scale set without its extents) too. An element holding one cannot be placed: it is left
// out with what it contains, and the rest is drawn. When that leaves nothing to draw, the
// drawing is no picture.
std::unique_ptr<SvgDrawing> checkedSvg(const QByteArray& svg) {
    const QString text = QString::fromUtf8(svg);
    QXmlStreamReader xml(text);
    QList<std::pair<qint64, qint64>> cuts; // ranges of the text left out
    qint64 cutFrom = 0;
    int depth = 0, definitionsAt = 0, leavingOut = 0; // depths; 0: not inside one
    bool shapesLeft = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (leavingOut == 0 && !numbersFinite(xml.attributes())) {
                if (depth == 1)
                    return nullptr; // the picture's own frame
                // From its tag's "<": no "<" stands inside a tag.
                leavingOut = depth;
                cutFrom = text.lastIndexOf(u'<', xml.characterOffset() - 1);
                if (cutFrom < 0)
                    return nullptr;
            } else if (leavingOut == 0 && definitionsAt == 0) {
                if (holdsDefinitions(xml.name()))
                    definitionsAt = depth;
                else if (draws(xml.name()))
                    shapesLeft = true;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == leavingOut) {
                cuts.append({cutFrom, xml.characterOffset()});
                leavingOut = 0;
            }
            if (depth == definitionsAt)
                definitionsAt = 0;
            --depth;
        }
    }
    // Whether it parses at all is the renderer's to say; but no number that is not one is
    // handed on.
    if (xml.hasError() && (leavingOut != 0 || !cuts.isEmpty()))
        return nullptr;
    QByteArray shown = svg;
    if (!cuts.isEmpty()) {
        if (!shapesLeft)
            return nullptr;
        QString kept;
        qint64 from = 0;
        for (auto [start, end] : cuts) {
            kept += QStringView(text).mid(from, start - from);
            from = end;
        }
        kept += QStringView(text).mid(from);
        shown = kept.toUtf8();
    }
    std::unique_ptr<SvgDrawing> drawing = openSvgDrawing(shown);
    if (!drawing->isValid())
        return nullptr;
    return drawing;
}

} // namespace platform::picturefile
