// Writing CSV in which every data cell is quoted, and no text can become a spreadsheet's formula.
#pragma once

#include "core/text.h"

namespace tempi {

QString csvQuoted(QString cell);

/// One line, cell by cell.
class CsvLine {
public:
    /// A text from outside, which is guarded. Absent is empty.
    CsvLine& text(const OptionalText& value);
    /// What the program has formatted itself, such as "--" or a negative number.
    CsvLine& formatted(const QString& value);
    CsvLine& integers(std::initializer_list<qint64> values);
    /// "87.5", "500.0". Absent is empty.
    CsvLine& real(std::optional<double> value);
    /// "87.50". Absent is empty.
    CsvLine& percent(std::optional<double> value);
    CsvLine& flag(bool value);

    /// Ends with a line feed.
    QString toString() const;

private:
    QStringList cells_;
};

} // namespace tempi
