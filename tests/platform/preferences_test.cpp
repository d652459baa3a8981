/*
 * Checks that preferences kept in a JSON file survive a restart, a second writer, a damaged file
 * and a failed write. A restart is played by opening another store on the same path, which shows
 * what really reached the disk. Writes return futures, so the tests wait for them before they read
 * the file again.
 */
#include "platform/preferences.h"

#include <QTemporaryDir>

#include "platform/files.h"
#include "support/core/test_world.h"

namespace tempi {
namespace {

struct PreferenceFile : testing::Test {
    QTemporaryDir folder;
    // Initialised from the folder, so it must be declared after it.
    QString path = folder.filePath(u"Tempiro/preferences.json"_s);
};

TEST_F(PreferenceFile, KeepsValuesExactlyAcrossARestart) {
    const QString key = u"tempi.presentation.v1.Africa/Douala|é\\"_s;
    const QStringList list{u" b "_s, u""_s, u"a"_s};
    FilePreferences first(path);
    wait(first.setString(key, u" 1 "_s));
    wait(first.setStringList(u"seen"_s, list));
    wait(first.setString(u"gone"_s, u"x"_s));
    wait(first.remove(u"gone"_s));

    const FilePreferences second(path);
    EXPECT_EQ(second.getString(key), u" 1 "_s);
    EXPECT_EQ(second.getStringList(u"seen"_s), list);
    EXPECT_FALSE(second.getString(u"gone"_s));
    // Reading a value as the wrong type gives nothing, not a conversion.
    EXPECT_FALSE(second.getString(u"seen"_s));
    EXPECT_FALSE(second.getStringList(key));
}

TEST_F(PreferenceFile, TwoConsolesDoNotUndoEachOther) {
    FilePreferences first(path);
    // Opened before the other store writes, so it has not seen the theme; its own write must still
    // leave that in the file.
    FilePreferences second(path);
    wait(first.setString(u"theme"_s, u"light"_s));
    wait(second.setString(u"zone"_s, u"Europe/Paris"_s));
    EXPECT_EQ(FilePreferences(path).getString(u"theme"_s), u"light"_s);
}

TEST_F(PreferenceFile, SetsADamagedFileAside) {
    // One text is cut off, the other is valid JSON whose root is not an object. The second round
    // also has to replace the copy set aside by the first.
    for (const QByteArray& damaged : {"{\"theme\":\"li"_ba, "[]"_ba}) {
        writeFileAtomically(path, damaged);
        FilePreferences preferences(path);
        EXPECT_FALSE(preferences.getString(u"theme"_s));
        wait(preferences.setString(u"theme"_s, u"grey"_s));
        EXPECT_EQ(readFile(path + u".damaged"), damaged);
        EXPECT_EQ(FilePreferences(path).getString(u"theme"_s), u"grey"_s);
    }
}

TEST_F(PreferenceFile, ReportsAFailedWriteAndKeepsTheValueInMemory) {
    writeFileAtomically(path, "{}");
    // A regular file stands where a folder would be needed, so this write cannot succeed.
    FilePreferences preferences(path + u"/under-a-file.json");
    EXPECT_TRUE(failureOf(preferences.setString(u"theme"_s, u"grey"_s)).is<StateError>());
    EXPECT_EQ(preferences.getString(u"theme"_s), u"grey"_s);
}

} // namespace
} // namespace tempi
