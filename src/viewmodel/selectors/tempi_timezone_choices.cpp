#include "viewmodel/selectors/tempi_timezone_choices.h"

#include "domain/zones/tempi_timezone_options.h"
#include "domain/zones/tempi_timezones.h"
#include "viewmodel/page_cache/tempi_panel_preferences.h"

namespace tempi {
namespace {

const QString kPanel = u"timezones"_s;
constexpr int kMostSuggestions = 6;

QString offsetLabel(const OptionalText& zone) {
    const qint64 offset = inMinutes(tempiTimezoneOffset(zone));
    const qint64 minutes = std::abs(offset);
    const QString hours = (offset < 0 ? u"UTC-"_s : u"UTC+"_s) + QString::number(minutes / 60);
    return minutes % 60 == 0 ? hours : hours + u':' + QString::number(minutes % 60).rightJustified(2, u'0');
}

} // namespace

TempiTimezoneLabels tempiLoadTimezoneLabels(const QString& scopeKey) {
    return TempiPanelPreferences::load(scopeKey, kPanel);
}

void tempiSaveTimezoneLabel(const QString& scopeKey, const TempiCustomTimezone& named) {
    TempiTimezoneLabels labels = tempiLoadTimezoneLabels(scopeKey);
    labels.insert(named.zone, named.displayName);
    TempiPanelPreferences::save(scopeKey, kPanel, labels);
}

QString tempiTimezoneTitle(const OptionalText& zone, const TempiTimezoneLabels& labels, bool compact) {
    if (zone && labels.contains(*zone)) return labels[*zone];
    const TempiTimezoneOption option = tempiTimezoneOption(zone);
    if (!compact || option.isAuto) return option.displayLabel();
    return option.city + u" · "_s + offsetLabel(zone);
}

QStringList tempiTimezoneCandidates(const TempiTimezoneSearch& search) {
    const QString query = normalized(search.query);
    QStringList zones;
    const auto offer = [&](const QString& zone, const QString& place = {}) {
        if (QString(zone + u' ' + place).toLower().contains(query)) zones.append(zone);
    };
    for (const TempiTimezoneOption& option : tempiTimezoneOptions())
        offer(option.id, option.country + u' ' + option.city);
    for (const QString& zone : search.labels.keys())
        if (tempiIsValidTimezone(zone)) offer(zone);
    offer(search.current);
    if (search.showAll || !query.isEmpty())
        for (const QString& zone : tempiAvailableTimezoneNames()) offer(zone);
    return distinct(zones);
}

QStringList tempiTimezoneSuggestions(const QString& text) {
    return tempiAvailableTimezoneNames().filter(text.trimmed(), Qt::CaseInsensitive).mid(0, kMostSuggestions);
}

} // namespace tempi
