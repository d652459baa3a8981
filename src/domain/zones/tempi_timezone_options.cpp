/*
 * Holds the fixed table of zones and finds the entry for a stored name. A lookup first normalizes
 * the name, then scans the table by id, and builds an entry on the spot for a valid zone that the
 * table lacks. The zone code reads the same table in the other direction, from an offset to an id,
 * and also when the system cannot open a listed zone. An edit to an entry's offset or kind
 * therefore changes how times are computed, not just what a picker shows.
 */
#include "domain/zones/tempi_timezone_options.h"

#include "domain/zones/tempi_timezones.h"

namespace tempi {

namespace {

// For a zone with one offset all year. Such an entry can stand in for the computer's zone, and its
// offset is used as a fixed zone when the system does not know the id, so the offset must be
// exact.
TempiTimezoneOption steady(const QString& country, const QString& city, const QString& id, Duration offset) {
    return {.country = country, .city = city, .id = id, .standardOffset = offset};
}

// The daylight saving flag keeps the entry out of offset matching: a computer at -5h resolves to
// Etc/GMT+5, not to Toronto.
TempiTimezoneOption seasonal(const QString& country, const QString& city, const QString& id, Duration offset) {
    return {.country = country, .city = city, .id = id, .standardOffset = offset, .observesDaylightSaving = true};
}

} // namespace

// The order matters: the automatic zone resolves to the first steady entry that has the computer's offset.
const QList<TempiTimezoneOption>& tempiTimezoneOptions() {
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid. At 1h the first steady match is Africa/Douala, at 4h Indian/Mauritius rather
    // than Asia/Dubai. The zone database may walk this list while it holds its lock, so building
    // an entry must not ask for a zone's offset, which would take that lock again.
    static const QList<TempiTimezoneOption> options{
        {.country = u"Auto système"_s,
         .city = u"Système"_s,
         .id = kTempiAutoTimezone,
         .shortLabel = u"Auto"_s,
         .label = u"Auto système"_s,
         .isAuto = true},
        steady(u"Cameroun"_s, u"Douala"_s, u"Africa/Douala"_s, 1h),
        steady(u"Côte d’Ivoire"_s, u"Abidjan"_s, u"Africa/Abidjan"_s, 0h),
        steady(u"Sénégal"_s, u"Dakar"_s, u"Africa/Dakar"_s, 0h),
        steady(u"Mali"_s, u"Bamako"_s, u"Africa/Bamako"_s, 0h),
        steady(u"Burkina Faso"_s, u"Ouagadougou"_s, u"Africa/Ouagadougou"_s, 0h),
        steady(u"Guinée"_s, u"Conakry"_s, u"Africa/Conakry"_s, 0h),
        steady(u"Togo"_s, u"Lomé"_s, u"Africa/Lome"_s, 0h),
        steady(u"Ghana"_s, u"Accra"_s, u"Africa/Accra"_s, 0h),
        steady(u"Mauritanie"_s, u"Nouakchott"_s, u"Africa/Nouakchott"_s, 0h),
        steady(u"Bénin"_s, u"Porto-Novo"_s, u"Africa/Porto-Novo"_s, 1h),
        steady(u"Niger"_s, u"Niamey"_s, u"Africa/Niamey"_s, 1h),
        steady(u"Nigeria"_s, u"Lagos"_s, u"Africa/Lagos"_s, 1h),
        steady(u"Gabon"_s, u"Libreville"_s, u"Africa/Libreville"_s, 1h),
        steady(u"Congo"_s, u"Brazzaville"_s, u"Africa/Brazzaville"_s, 1h),
        steady(u"RD Congo"_s, u"Kinshasa"_s, u"Africa/Kinshasa"_s, 1h),
        steady(u"Centrafrique"_s, u"Bangui"_s, u"Africa/Bangui"_s, 1h),
        steady(u"Tchad"_s, u"N’Djaména"_s, u"Africa/Ndjamena"_s, 1h),
        steady(u"Guinée équatoriale"_s, u"Malabo"_s, u"Africa/Malabo"_s, 1h),
        steady(u"Algérie"_s, u"Alger"_s, u"Africa/Algiers"_s, 1h),
        steady(u"Tunisie"_s, u"Tunis"_s, u"Africa/Tunis"_s, 1h),
        seasonal(u"Maroc"_s, u"Casablanca"_s, u"Africa/Casablanca"_s, 1h),
        seasonal(u"Égypte"_s, u"Le Caire"_s, u"Africa/Cairo"_s, 2h),
        steady(u"Kenya"_s, u"Nairobi"_s, u"Africa/Nairobi"_s, 3h),
        steady(u"Djibouti"_s, u"Djibouti"_s, u"Africa/Djibouti"_s, 3h),
        steady(u"Madagascar"_s, u"Antananarivo"_s, u"Indian/Antananarivo"_s, 3h),
        steady(u"Maurice"_s, u"Port-Louis"_s, u"Indian/Mauritius"_s, 4h),
        seasonal(u"France"_s, u"Paris"_s, u"Europe/Paris"_s, 1h),
        seasonal(u"Belgique"_s, u"Bruxelles"_s, u"Europe/Brussels"_s, 1h),
        seasonal(u"Suisse"_s, u"Zurich"_s, u"Europe/Zurich"_s, 1h),
        seasonal(u"Allemagne"_s, u"Berlin"_s, u"Europe/Berlin"_s, 1h),
        seasonal(u"Espagne"_s, u"Madrid"_s, u"Europe/Madrid"_s, 1h),
        seasonal(u"Royaume-Uni"_s, u"Londres"_s, u"Europe/London"_s, 0h),
        steady(u"Turquie"_s, u"Istanbul"_s, u"Europe/Istanbul"_s, 3h),
        seasonal(u"Canada"_s, u"Toronto"_s, u"America/Toronto"_s, -5h),
        seasonal(u"États-Unis"_s, u"New York"_s, u"America/New_York"_s, -5h),
        seasonal(u"États-Unis"_s, u"Chicago"_s, u"America/Chicago"_s, -6h),
        seasonal(u"États-Unis"_s, u"Los Angeles"_s, u"America/Los_Angeles"_s, -8h),
        steady(u"Brésil"_s, u"São Paulo"_s, u"America/Sao_Paulo"_s, -3h),
        steady(u"Émirats arabes unis"_s, u"Dubaï"_s, u"Asia/Dubai"_s, 4h),
        steady(u"Inde"_s, u"Kolkata"_s, u"Asia/Kolkata"_s, 5h + 30min),
        steady(u"Chine"_s, u"Shanghai"_s, u"Asia/Shanghai"_s, 8h),
        steady(u"Japon"_s, u"Tokyo"_s, u"Asia/Tokyo"_s, 9h),
    };
    return options;
}

// A blank or unknown name normalizes to the automatic zone and so returns the first entry.
TempiTimezoneOption tempiTimezoneOption(const OptionalText& name) {
    const QString id = tempiNormalizeTimezone(name);
    for (const TempiTimezoneOption& option : tempiTimezoneOptions())
        if (option.id == id) return option;
    // For America/Argentina/Buenos_Aires the last part becomes the city "Buenos Aires", and a name
    // without a slash, such as UTC, is kept whole. The offset is the one in force at the time of
    // the call.
    return steady(u"Autre fuseau"_s, id.section(u'/', -1).replace(u'_', u' '), id, tempiTimezoneOffset(id));
}

} // namespace tempi
