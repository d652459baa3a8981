/*
 * Keeps one process-wide asset folder, by default data/assets beside the executable, and joins
 * relative names to it without checking that the file exists.
 */
#include "platform/assets.h"

#include <QCoreApplication>

#include "core/literals.h"
#include "core/process_wide.h"

namespace tempi {
namespace {

struct AssetFolder {
    QString path = QCoreApplication::applicationDirPath() + u"/data/assets";
};

} // namespace

void setAssetFolder(const QString& folder) {
    processWide<AssetFolder>().path = folder;
}

QString assetPath(const QString& relative) {
    return processWide<AssetFolder>().path + u'/' + relative;
}

} // namespace tempi
