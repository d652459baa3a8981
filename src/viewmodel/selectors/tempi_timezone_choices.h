// The zones that the picker lists, and the names that a user has given to some of them.
#pragma once

#include <QMap>

#include "core/text.h"

namespace tempi {

/// Personal names by zone.
using TempiTimezoneLabels = QMap<QString, QString>;

struct TempiCustomTimezone {
    QString displayName;
    QString zone;
};

/// A blank scope key keeps no names.
TempiTimezoneLabels tempiLoadTimezoneLabels(const QString& scopeKey);
void tempiSaveTimezoneLabel(const QString& scopeKey, const TempiCustomTimezone& named);

/// The personal name, else "Cameroun · Douala", or "Douala · UTC+1" when compact.
QString tempiTimezoneTitle(const OptionalText& zone, const TempiTimezoneLabels& labels, bool compact = false);

struct TempiTimezoneSearch {
    QString current;
    TempiTimezoneLabels labels;
    QString query;
    bool showAll = false;
};

/// The common zones, the named ones and the current one; then, when asked or searched, the whole database.
QStringList tempiTimezoneCandidates(const TempiTimezoneSearch& search);

/// The first few database names that hold the text.
QStringList tempiTimezoneSuggestions(const QString& text);

} // namespace tempi
