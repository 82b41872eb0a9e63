// What the metafile converters write, checked before it is shown.
#include "platform/PictureFormats.h"

#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>

namespace platform::picturefile {
namespace {

// The converters write every coordinate they compute, the non-numbers of a degenerate mapping
// (a scale set without its extents) too: such a drawing shows nothing. Only the numbers are
// looked at, not image data, font names (the EMF converter writes them as attributes) or names
// of elements.
bool svgNumbersFinite(const QByteArray& svg) {
    static const QRegularExpression nonFinite(
        QStringLiteral(R"((?<![\w.#])[-+]?(?:nan|inf(?:inity)?)(?!\w))"),
        QRegularExpression::CaseInsensitiveOption);
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            const QStringView name = attribute.name();
            if (name == u"href" || name == u"font-family" || name == u"id" || name == u"class")
                continue;
            if (attribute.value().toString().contains(nonFinite))
                return false;
        }
    }
    return true; // whether it parses at all is the renderer's to say
}

} // namespace

bool svgValid(const QByteArray& svg) {
    if (!svgNumbersFinite(svg))
        return false;
    QSvgRenderer renderer(svg);
    return renderer.isValid();
}

} // namespace platform::picturefile
