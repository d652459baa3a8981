/*
 * Checks that Qt's built-in texts turn French while the translator is held and go back to English
 * once it is released. The menu of a line edit serves as the sample, rebuilt at each look because
 * its texts are translated on creation. The last part checks which folder the catalogue is taken
 * from.
 */
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>

#include "platform/translations.h"
#include "support/core/test_world.h"

namespace tempi {
namespace {

QStringList menuTexts() {
    QLineEdit field;
    // Declared after the field, so it is destroyed first; the field, as its parent, would
    // otherwise delete it too.
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    // Drops the shortcut and the mnemonic mark: "&Copy\tCtrl+C" becomes "Copy".
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) texts.append(action->text().section(u'\t', 0, 0).remove(u'&'));
    return texts;
}

TEST(Translations, QtsOwnDialogsAndMenusSpeakFrench) {
    EXPECT_FALSE(installQtFrench({QDir::tempPath() + u"/nowhere"_s}));
    EXPECT_TRUE(menuTexts().contains(u"Copy"_s));
    {
        const auto french = installQtFrench();
        ASSERT_TRUE(french);
        EXPECT_TRUE(menuTexts().contains(u"Copier"_s)) << menuTexts().join(u" | ").toStdString();
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), u"Voir dans :"_s);
    }
    EXPECT_TRUE(menuTexts().contains(u"Copy"_s));

    // A copy beside the program comes first, as on Windows, where Qt's own folder is not installed.
    const QTemporaryDir beside;
    ASSERT_TRUE(QFile::copy(qtTranslationFolders().last() + u"/qtbase_fr.qm"_s, beside.filePath(u"qtbase_fr.qm"_s)));
    const auto french = installQtFrench({beside.path(), u"/nowhere"_s});
    ASSERT_TRUE(french);
    EXPECT_EQ(french->filePath(), beside.filePath(u"qtbase_fr.qm"_s));
}

} // namespace
} // namespace tempi
