/*
 * Plays the user of the file dialogs: each save or open call puts up a modal dialog and returns a
 * future, and the helpers fill in and close that dialog before the future is waited on. The steps
 * share one file in a temporary folder, so the save has to come first.
 */
#include "app/system_file_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include "support/core/test_world.h"

namespace tempi {
namespace {

QDialog& shownDialog() {
    return dynamic_cast<QDialog&>(*QApplication::activeModalWidget());
}

// The save or open call is an argument, so its dialog is already up when the path is typed.
template <class T>
T choosing(const QString& path, const Future<T>& answer) {
    shownDialog().findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(path);
    shownDialog().accept();
    return wait(answer);
}

TEST(SystemFileDialogs, SavesReadsBackAndCancels) {
    const QTemporaryDir folder;
    const auto dialogs = std::make_shared<SystemFileDialogs>();
    const QString path = folder.filePath(u"mars.csv"_s);

    // Typed without an extension, mars is saved as mars.csv.
    EXPECT_EQ(choosing(folder.filePath(u"mars"_s), dialogs->save({.extension = u"csv"_s, .bytes = "a;b"})), path);
    EXPECT_EQ(choosing(path, dialogs->open({.extensions = {u"csv"_s}, .maxSize = 3}))->bytes, "a;b");

    // Three bytes against a limit of 2: the result still reports the size but carries no content.
    const auto tooLarge = choosing(path, dialogs->open({.extensions = {u"csv"_s}, .maxSize = 2}));
    EXPECT_EQ(tooLarge->size, 3);
    EXPECT_TRUE(tooLarge->bytes.isEmpty());

    const auto cancelled = dialogs->save({.fileName = path, .extension = u"csv"_s});
    shownDialog().reject();
    EXPECT_FALSE(wait(cancelled));
}

} // namespace
} // namespace tempi
