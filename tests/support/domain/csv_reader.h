// A strict CSV reader that shares nothing with the program's writer.
#pragma once

#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include "core/errors.h"
#include "core/literals.h"

namespace tempi {

using CsvRecord = QMap<QString, QString>;

/// The lines after the header, by column name. Throws for a malformed cell, an unended line or a ragged one.
inline QList<CsvRecord> readCsv(const QString& text) {
    const QRegularExpression cell(uR"re(\G(?:"((?:[^"]|"")*+)"|([^",\r\n]*))([,\n]))re"_s);
    QList<QStringList> lines{QStringList()};
    for (qsizetype at = 0; at < text.size();) {
        const auto match = cell.match(text, at);
        if (!match.hasMatch()) throw FormatError(u"Malformed cell: " + text.mid(at, 40));
        lines.last().append(match.captured(1).replace(u"\"\""_s, u"\""_s) + match.captured(2));
        if (match.captured(3) == u"\n") lines.emplaceBack();
        at = match.capturedEnd();
    }
    if (!lines.takeLast().isEmpty() || lines.isEmpty()) throw FormatError(u"Unended line."_s);

    const QStringList header = lines.takeFirst();
    QList<CsvRecord> records;
    for (const QStringList& line : lines) {
        if (line.size() != header.size()) throw FormatError(u"Ragged line: " + line.join(u'|'));
        CsvRecord& record = records.emplaceBack();
        for (qsizetype i = 0; i < line.size(); ++i) record[header[i]] = line[i];
    }
    return records;
}

} // namespace tempi
