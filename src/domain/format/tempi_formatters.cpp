#include "domain/format/tempi_formatters.h"

#include "core/numbers.h"
#include "domain/people/tempi_privacy.h"
#include "domain/zones/tempi_timezones.h"

#include <array>

namespace tempi {

namespace {

constexpr int kLongestWholeText = 72;
constexpr int kTruncatedEndLength = 34;
constexpr int kLongestWholeId = 10;
constexpr int kShortIdLength = 8;

using Labels = std::initializer_list<std::pair<QStringView, QStringView>>;

QString labelOf(const OptionalText& code, Labels labels, QStringView otherwise) {
    const QString key = normalized(code);
    for (const auto& [candidate, label] : labels)
        if (candidate == key) return label.toString();
    return otherwise.toString();
}

QString readingText(const std::optional<WallClock>& reading, QStringView pattern) {
    return reading ? formatDate(*reading, pattern) : u"--"_s;
}

std::optional<WallClock> inZone(const std::optional<DateTime>& time, const OptionalText& zone) {
    return time ? std::optional(tempiTimelineWallClock(*time, zone)) : std::nullopt;
}

} // namespace

QString tempiFormatDate(QDate date) {
    return formatDate(date);
}
QString tempiFormatTime(const std::optional<WallClock>& reading) {
    return readingText(reading, u"HH:mm");
}
QString tempiFormatDateTime(const std::optional<WallClock>& reading) {
    return readingText(reading, u"dd/MM/yyyy HH:mm");
}
QString tempiFormatTime(const std::optional<DateTime>& time, const OptionalText& zone) {
    return tempiFormatTime(inZone(time, zone));
}
QString tempiFormatDateTime(const std::optional<DateTime>& time, const OptionalText& zone) {
    return tempiFormatDateTime(inZone(time, zone));
}

QString tempiSelectedDatesLabel(QDate start, QDate end) {
    return start == end ? formatDate(start) : formatDate(start) + u" – " + formatDate(end);
}

std::optional<QDate> tempiParseTypedDate(const QString& text) {
    static const QRegularExpression kFrench(uR"(\A\s*(\d{1,2})/(\d{1,2})/(\d{4})\s*\z)"_s);
    if (const auto typed = kFrench.match(text); typed.hasMatch()) {
        const QDate date(typed.captured(3).toInt(), typed.captured(2).toInt(), typed.captured(1).toInt());
        return date.isValid() ? std::optional(date) : std::nullopt;
    }
    return parseDate(text.trimmed());
}

QString tempiFormatBucket(const DateTime& start, QStringView grain, const OptionalText& zone) {
    const WallClock reading = tempiTimelineWallClock(start, zone);
    if (grain == u"week") return u"Sem. " + QString::number(reading.date().weekNumber());
    const Labels patterns{{u"hour", u"dd/MM HH:00"}, {u"day", u"dd/MM"}, {u"month", u"MM/yyyy"}, {u"year", u"yyyy"}};
    return formatDate(reading, labelOf(grain.toString(), patterns, u"dd/MM HH:mm"));
}

QString tempiFormatInteger(double value) {
    return frenchDecimal(value, 3);
}

QString tempiFormatPercent(std::optional<double> percent) {
    const double value = percent.value_or(0);
    return frenchFixed(value, isWhole(value) ? 0 : 1) + u" %";
}

QString tempiFormatDuration(qint64 seconds, TempiDurationStyle style) {
    const qint64 hours = std::max<qint64>(seconds, 0) / 3600;
    const qint64 minutes = std::max<qint64>(seconds, 0) % 3600 / 60;
    if (style.compact) return padded(hours) + u':' + padded(minutes);
    if (hours == 0) return QString::number(minutes) + u" min";
    return frenchInteger(hours) + u" h " + padded(minutes) + u" min";
}

QString tempiFormatDurationPrecise(qint64 seconds) {
    seconds = std::max<qint64>(seconds, 0);
    QStringList parts;
    if (seconds >= 3600) parts.append(frenchInteger(seconds / 3600) + u" h");
    if (seconds >= 60) parts.append(QString::number(seconds % 3600 / 60) + u" min");
    if (seconds % 60 != 0 || seconds == 0) parts.append(QString::number(seconds % 60) + u" s");
    return parts.join(u' ');
}

QString tempiFormatHoursFromMinutes(qint64 minutes) {
    return frenchFixed(static_cast<double>(minutes) / 60, minutes % 60 == 0 ? 0 : 1) + u" h";
}

QString tempiFormatDayCodes(const QList<int>& weekdays) {
    static constexpr std::array<QStringView, 7> kNames{u"Lun", u"Mar", u"Mer", u"Jeu", u"Ven", u"Sam", u"Dim"};
    QStringList names;
    for (const int day : weekdays)
        names.append(day >= Qt::Monday && day <= Qt::Sunday ? kNames[day - 1].toString() : QString::number(day));
    return names.isEmpty() ? u"Aucun jour"_s : names.join(u", ");
}

QString tempiFormatVersionStatus(const OptionalText& code) {
    return labelOf(code,
                   {{u"ok", u"À jour"}, {u"update_available", u"MAJ disponible"}, {u"obsolete", u"Blocage version"}},
                   u"Version inconnue");
}

QString tempiFormatRuntimeStatus(const OptionalText& code) {
    const Labels labels{
        {u"ok", u"Prêt"},
        {u"update_available", u"Mise à jour dispo"},
        {u"obsolete_version", u"Version obsolète"},
        {u"user_suspended", u"Utilisateur suspendu"},
        {u"device_suspended", u"Appareil suspendu"},
        {u"tracking_day_off", u"Jour non suivi"},
        {u"overtime_authorized", u"Heures supplémentaires autorisées"},
        {u"activated_with_manual_override", u"Suivi actif hors planning"},
        {u"tracking_disabled", u"Suivi désactivé"},
        {u"ineligible", u"Accès réservé"},
    };
    return labelOf(code, labels, u"Statut inconnu");
}

QString tempiFormatProductivity(const OptionalText& productivity) {
    const Labels labels{{u"productive", u"Productif"},
                        {u"neutral", u"Neutre"},
                        {u"unproductive", u"Déconnecté"},
                        {u"private", u"Privé"}};
    return labelOf(productivity, labels, u"Non classé");
}

QString tempiFormatSanction(const OptionalText& kind) {
    if (isBlank(kind)) return u"Aucune"_s;
    const Labels labels{
        {u"none", u"Aucune"}, {u"warning", u"Avertissement"}, {u"points", u"Points"}, {u"amount", u"Montant"}};
    return labelOf(kind, labels, *kind);
}

QString tempiTruncateMiddle(const QString& text) {
    const QString whole = text.trimmed();
    if (whole.size() <= kLongestWholeText) return whole;
    return whole.left(kTruncatedEndLength) + u"..." + whole.right(kTruncatedEndLength);
}

QString tempiFormatUrlStatus(const OptionalText& domain, const OptionalText& pageUrl) {
    if (tempiPrivacyMaskingEnabled().value()) return u"Adresse masquée"_s;
    if (isBlank(pageUrl)) return isBlank(domain) ? u"URL non disponible"_s : u"Domaine uniquement : " + trimmed(domain);
    // Not read as a Uri, which refuses an accented host: the whole address would then show.
    static const QRegularExpression kSite(
        uR"(\A(?:([A-Za-z][A-Za-z0-9+.-]*):)?//(?:[^/?#]*@)?(\[[^\]/?#]*\]|[^/?#:@\\]+))"_s);
    const auto site = kSite.match(trimmed(pageUrl));
    if (!site.hasMatch()) return tempiTruncateMiddle(*pageUrl);
    return normalized(nonEmpty(site.captured(1)).value_or(u"https"_s) + u"://" + site.captured(2)) + u"/...";
}

QString tempiShortId(const QString& id) {
    if (tempiPrivacyMaskingEnabled().value()) return u"Identifiant masqué"_s;
    if (isBlank(id)) return u"Inconnu"_s;
    return id.size() > kLongestWholeId ? u"..." + id.right(kShortIdLength) : id;
}

} // namespace tempi
