#pragma once
// The rules of a composed page (boxes one pixel of the design grid high or wide) as they come out
// in a picture of the page: a page rendered for the screen, or a printed PDF rasterised by
// pdftoppm. Each must be one line, as thick as its box.
#include "report/Model.h"
#include "report/PageStore.h"

#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cmath>

namespace testing {

// Part of the PDF's first page (`part`, in pixels at `dpi` from the paper's corner; empty: all
// of it) as a grey picture; a null image when pdftoppm cannot make it.
inline QImage rasterisePdf(const QString& pdf, int dpi, const QRect& part = {}) {
    QTemporaryDir dir;
    QStringList args{QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                     QStringLiteral("-singlefile")};
    if (!part.isEmpty())
        args << QStringLiteral("-x") << QString::number(part.x()) << QStringLiteral("-y")
             << QString::number(part.y()) << QStringLiteral("-W") << QString::number(part.width())
             << QStringLiteral("-H") << QString::number(part.height());
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), args << pdf << dir.filePath(QStringLiteral("page")));
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QImageReader reader(dir.filePath(QStringLiteral("page.pgm")));
    reader.setAllocationLimit(1024); // a whole sheet at 600 dpi is larger than the default allows
    return reader.read();
}

// The pixels at `dpi` that hold every rule of `page`, with a little room around them.
inline QRect rulesArea(const report::StoredPage& page, double dpi) {
    QRectF area;
    for (const report::DrawOp& op : page.ops)
        if (op.kind == report::DrawOp::Rectangle)
            area = area.united(op.rect);
    const double k = dpi / 254.0;
    return QRectF(area.left() * k, area.top() * k, area.width() * k, area.height() * k)
        .toAlignedRect()
        .adjusted(-20, -20, 20, 20);
}

inline bool havePdftoppm() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

// What is wrong with the rules of `page` in `image` (the page at `dpi`; its top-left pixel is
// `origin` of the whole page); empty when every rule is one dark line, as thick as its box
// within `tolerance` pixels, at a few places along it away from anything that crosses it.
inline QString ruleFaults(const report::StoredPage& page, const QImage& image, double dpi, double tolerance,
                          QPoint origin = {}) {
    using report::DrawOp;
    const double onePixel = report::pxToTenths(1) + 1e-6;
    auto thin = [&](const DrawOp& op) {
        return op.kind == DrawOp::Rectangle && (op.rect.height() <= onePixel || op.rect.width() <= onePixel);
    };
    auto device = [&](double tenths) { return tenths * dpi / 254.0; };
    QStringList faults;
    int rules = 0, checked = 0;
    for (const DrawOp& rule : page.ops) {
        if (!thin(rule))
            continue;
        ++rules;
        const bool across = rule.rect.height() <= onePixel; // a horizontal rule, scanned downwards
        const double from = across ? rule.rect.left() : rule.rect.top();
        const double to = across ? rule.rect.right() : rule.rect.bottom();
        const double near = across ? rule.rect.top() : rule.rect.left();
        const double far = across ? rule.rect.bottom() : rule.rect.right();
        for (const double f : {0.2, 0.35, 0.5, 0.65, 0.8}) {
            const double at = from + f * (to - from);
            // A line or a rule crossing here joins the run: not a place to look at.
            const QRectF probe =
                across ? QRectF(at - onePixel, near - onePixel, 2 * onePixel, far - near + 2 * onePixel)
                       : QRectF(near - onePixel, at - onePixel, far - near + 2 * onePixel, 2 * onePixel);
            bool crossed = false;
            for (const DrawOp& other : page.ops) {
                QList<QRectF> lines;
                if (&other == &rule) {
                    continue;
                } else if (other.kind == DrawOp::Line) {
                    lines << QRectF(other.p1, other.p2).normalized();
                } else if (thin(other)) {
                    lines << other.rect;
                } else if (other.kind == DrawOp::Rectangle) {
                    const QRectF& r = other.rect; // only its outline is dark
                    lines << QRectF(r.topLeft(), r.topRight()) << QRectF(r.bottomLeft(), r.bottomRight())
                          << QRectF(r.topLeft(), r.bottomLeft()) << QRectF(r.topRight(), r.bottomRight());
                }
                for (const QRectF& line : lines)
                    crossed |= probe.intersects(line.adjusted(-0.01, -0.01, 0.01, 0.01));
            }
            if (crossed)
                continue;
            ++checked;
            // The dark runs that reach into the box's own pixels (text may stand close by).
            const int first = int(std::floor(device(near))), last = int(std::ceil(device(far))) - 1;
            const int margin = std::max(1, int(std::lround(device(onePixel) / 2)));
            const int along = int(std::floor(device(at)));
            int runs = 0, length = 0;
            for (int i = first - margin; i <= last + margin;) {
                auto dark = [&](int j) {
                    const QPoint pixel = (across ? QPoint(along, j) : QPoint(j, along)) - origin;
                    return image.valid(pixel) && qGray(image.pixel(pixel)) < 128;
                };
                if (!dark(i)) {
                    ++i;
                    continue;
                }
                const int begin = i;
                while (i <= last + margin && dark(i))
                    ++i;
                if (i > first && begin <= last) {
                    ++runs;
                    length = i - begin;
                }
            }
            const double thickness = device(far - near);
            if (runs != 1 || std::abs(length - thickness) > tolerance) {
                faults << QStringLiteral(
                              "the rule at (%1, %2) tenths: %3 dark runs, %4 pixels dark across (box %5)")
                              .arg(across ? at : near, 0, 'f', 1)
                              .arg(across ? near : at, 0, 'f', 1)
                              .arg(runs)
                              .arg(length)
                              .arg(thickness, 0, 'f', 2);
                break;
            }
        }
    }
    if (rules == 0 || checked == 0)
        faults << QStringLiteral("no rule to look at");
    return faults.join(u'\n');
}

} // namespace testing
