/*
 * Installs Qt's translation catalogue for a locale, replacing the one this function installed
 * before.
 */
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace platform {

bool loadQtTranslations(const QLocale& locale) {
    // The QPointer turns null if the translator is deleted elsewhere, as with the application, so
    // it is never deleted twice.
    static QPointer<QTranslator> current;
    if (current) {
        QCoreApplication::removeTranslator(current);
        delete current;
    }
    auto* translator = new QTranslator(QCoreApplication::instance());
    // "qt" names the catalogue that takes in those of every Qt module.
    if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    current = translator;
    return true;
}

} // namespace platform
