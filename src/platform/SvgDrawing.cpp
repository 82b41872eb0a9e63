#include "platform/SvgDrawing.h"
#include "platform/Error.h"

#include <QFileInfo>
#include <QLibrary>

namespace platform {
namespace {

using Open = SvgDrawing* (*)(const QByteArray*);

Open openFunction() {
    // Beside the program in the build and under lib/ledgora when installed; the tests, in a
    // folder beside the programs', take the programs'.
    const QString dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    for (const QString& name :
         {dir + QStringLiteral("/ledgora-svg"), dir + QStringLiteral("/../lib/ledgora/ledgora-svg"),
          dir + QStringLiteral("/../bin/ledgora-svg")}) {
        QLibrary module(name);
        if (auto open = reinterpret_cast<Open>(module.resolve("ledgora_open_svg")))
            return open; // the module stays loaded for the rest of the run
    }
    return nullptr;
}

} // namespace

std::unique_ptr<SvgDrawing> openSvgDrawing(const QByteArray& svg) {
    static const Open open = openFunction();
    if (!open)
        throw Error(QStringLiteral("Metafiles cannot be shown: the program's module ledgora-svg is missing"));
    return std::unique_ptr<SvgDrawing>(open(&svg));
}

} // namespace platform
