// Qt's own texts, those of its standard dialogs and context menus, in French as the rest of the program.
#pragma once

#include <QStringList>
#include <QTranslator>

#include <memory>

namespace tempi {

/// Where Qt's French catalogue is looked for, in order: the folder "translations" beside the program, then Qt's own.
QStringList qtTranslationFolders();

/// Installs the first of the folders' French catalogues of Qt that loads, for as long as the result lives; none when
/// no folder holds one.
std::unique_ptr<QTranslator> installQtFrench(const QStringList& folders = qtTranslationFolders());

} // namespace tempi
