/*
 * Tries folders in turn for Qt's French texts and installs the first catalogue that loads; both
 * functions need the QCoreApplication to exist already.
 */
#include "platform/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

#include "core/literals.h"

namespace tempi {

QStringList qtTranslationFolders() {
    return {QCoreApplication::applicationDirPath() + u"/translations"_s,
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

// installTranslator() does not take ownership, and destroying a QTranslator uninstalls it, so a
// caller that drops the result loses the French texts at once.
std::unique_ptr<QTranslator> installQtFrench(const QStringList& folders) {
    const QLocale french(QLocale::French, QLocale::France);
    for (const QString& folder : folders) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(french, u"qtbase"_s, u"_"_s, folder) &&
            QCoreApplication::installTranslator(translator.get()))
            return translator;
    }
    return nullptr;
}

} // namespace tempi
