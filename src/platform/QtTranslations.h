#pragma once
// Qt's own texts (the buttons of message boxes, the file and print dialogs) in the user's
// language, from the translations installed with Qt. The program's own texts are written as
// they are shown and are never translated.
#include <QLocale>

namespace platform {

// Takes Qt's translations for the language of `locale` (by default the user's), in place of
// any taken before. Returns false where none are installed for it: Qt then speaks English.
bool loadQtTranslations(const QLocale& locale = QLocale());

} // namespace platform
