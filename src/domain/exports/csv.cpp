#include "domain/exports/csv.h"

#include "core/literals.h"
#include "core/numbers.h"

namespace tempi {
namespace {

/// With an apostrophe in front when, after any white space, it begins with "=", "+", "-" or "@".
QString csvFormulaGuarded(const QString& text) {
    const QStringView visible = QStringView(text).trimmed();
    return !visible.isEmpty() && QStringView(u"=+-@").contains(visible.front()) ? u"'" + text : text;
}

} // namespace

QString csvQuoted(QString cell) {
    return u"\"" + cell.replace(u'"', u"\"\""_s) + u"\"";
}

CsvLine& CsvLine::text(const OptionalText& value) {
    return formatted(csvFormulaGuarded(value.value_or(QString())));
}

CsvLine& CsvLine::formatted(const QString& value) {
    cells_.append(csvQuoted(value));
    return *this;
}

CsvLine& CsvLine::integers(std::initializer_list<qint64> values) {
    for (const qint64 value : values) formatted(QString::number(value));
    return *this;
}

CsvLine& CsvLine::real(std::optional<double> value) {
    return formatted(value ? shortest(*value) : QString());
}

CsvLine& CsvLine::percent(std::optional<double> value) {
    return formatted(value ? fixed(*value, 2) : QString());
}

CsvLine& CsvLine::flag(bool value) {
    return formatted(value ? u"true"_s : u"false"_s);
}

QString CsvLine::toString() const {
    return cells_.join(u',') + u"\n";
}

} // namespace tempi
