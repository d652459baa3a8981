// The stored form of the month history: one document for each scope, and an index of those written last.
#pragma once

#include "domain/activity/tempi_daily_summary.h"

namespace tempi {

namespace TempiMonthHistoryDocuments {

QString storageKey(const QString& scope);

/// Empty for a document that is missing, damaged, of another version or of another scope.
QList<TempiDailySummary> readStored(const QString& scope);
/// Makes room, when there are too many, by dropping the document written longest ago.
void write(const QString& scope, const QList<TempiDailySummary>& summaries);

/// The document's text, saved at `savedAt`. It reads nothing process-wide, so that a team's month, some tens of
/// milliseconds of encoding, can be made in the thread pool.
QString encode(const QString& scope, const QList<TempiDailySummary>& summaries, const Json& savedAt);
/// Stores a text from `encode` as `write` does.
void store(const QString& scope, const QString& text);

void remove(const QString& scope);

/// The scopes that have a readable document, oldest first.
QStringList scopes();
void clear();

} // namespace TempiMonthHistoryDocuments

} // namespace tempi
