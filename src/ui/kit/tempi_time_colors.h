// The colours that stand for a kind of time. They are the same in every theme.
#pragma once

#include <QColor>

#include "ui/view/view.h"

namespace tempi {

namespace TempiTimeColors {
inline constexpr QColor kProductive{0x16, 0xA3, 0x4A};
inline constexpr QColor kPresence{0x25, 0x63, 0xEB};
inline constexpr QColor kNeutral{0xF9, 0x73, 0x16};
inline constexpr QColor kDisconnected{0xDC, 0x26, 0x26};
inline constexpr QColor kIdle{0x6B, 0x72, 0x80};
inline constexpr QColor kPrivate{0x7C, 0x3A, 0xED};
inline constexpr QColor kEmpty{0x94, 0xA3, 0xB8};
} // namespace TempiTimeColors

/// The colour of a productivity class, in lists and charts.
QColor tempiProductivityColor(const Context& context, const QString& productivity);

/// A swatch and what it stands for.
struct LegendItem {
    QString label;
    QColor color;

    View build(Context) const;
};

} // namespace tempi
