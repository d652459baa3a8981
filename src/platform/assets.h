// The files that ship with the program, such as its fonts.
#pragma once

#include <QString>

namespace tempi {

void setAssetFolder(const QString& folder);

/// The absolute path of an asset: `assetPath(u"fonts/Inter-Regular.otf"_s)`.
QString assetPath(const QString& relative);

} // namespace tempi
