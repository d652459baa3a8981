// What a matrix table remembers on this computer: its orientation and the widths that the user gave its columns.
#pragma once

#include <QMap>
#include <QStringList>

#include "core/notifier.h"

namespace tempi {

/// The bounds of a column that has none of its own.
inline constexpr double kMatrixMinWidth = 96;
inline constexpr double kMatrixMaxWidth = 600;

/// The settings of one table, for one workspace view, one section and one set of titles. Without a workspace
/// identity nothing is read or written, and the settings last as long as the table.
class TempiMatrixPreferences : public Notifier {
public:
    bool transposed() const { return transposed_; }
    const QString& scopeKey() const { return scopeKey_; }
    const QString& pageKey() const { return pageKey_; }

    /// Attaches the settings to another pair and reads what is stored under it; the same pair again does nothing.
    void bind(const QString& scopeKey, const QString& pageKey);

    /// Within the column's bounds, which a stored width may lie outside of.
    double width(const QString& key, double fallback, double least = kMatrixMinWidth,
                 double most = kMatrixMaxWidth) const;

    /// Sets one width, within the column's bounds; a value that is not a finite number is ignored. It does not save.
    void resize(const QString& key, double value, double least = kMatrixMinWidth, double most = kMatrixMaxWidth);

    /// Saves at once.
    void setTransposed(bool value);

    /// Stores "transposed", then one "width." entry for each width.
    void save() const;

private:
    void read(const QMap<QString, QString>& stored);

    bool transposed_ = false;
    QMap<QString, double> widths_;
    QString scopeKey_;
    QString pageKey_;
    bool bound_ = false;
};

/// The panel under which a table's settings are stored: "matrix.", the section, ".", and the titles joined with "|".
QString tempiMatrixPageKey(const QString& sectionName, const QStringList& titles);

} // namespace tempi
