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

/// The scheme and host of an address read as `scheme://user@host...` or `//host...`; the scheme is empty in the
/// second form. A host is a bracketed literal or a run up to the first of `/?#:@\\`; the user part runs to the
/// last `@` before the path, or to an earlier one when no host follows that one.
struct UrlSite {
    QStringView scheme;
    QStringView host;
};

bool isSchemeChar(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'+' || c == u'.' ||
           c == u'-';
}

bool endsAuthority(QChar c) {
    return c == u'/' || c == u'?' || c == u'#';
}

bool endsHost(QChar c) {
    return endsAuthority(c) || c == u':' || c == u'@' || c == u'\\';
}

/// The host that starts at `from`, if one does.
std::optional<QStringView> hostAt(QStringView text, qsizetype from) {
    if (from >= text.size()) return std::nullopt;
    if (text[from] == u'[') {
        qsizetype end = from + 1;
        while (end < text.size() && text[end] != u']' && !endsAuthority(text[end])) ++end;
        if (end < text.size() && text[end] == u']') return text.sliced(from, end + 1 - from);
    } else if (endsHost(text[from])) {
        return std::nullopt;
    }
    qsizetype end = from + 1;
    while (end < text.size() && !endsHost(text[end])) ++end;
    return text.sliced(from, end - from);
}

std::optional<UrlSite> urlSite(QStringView text) {
    UrlSite site;
    qsizetype start = 0;
    if (!text.isEmpty() && ((text[0] >= u'a' && text[0] <= u'z') || (text[0] >= u'A' && text[0] <= u'Z'))) {
        qsizetype end = 1;
        while (end < text.size() && isSchemeChar(text[end])) ++end;
        if (end >= text.size() || text[end] != u':') return std::nullopt;
        site.scheme = text.first(end);
        start = end + 1;
    }
    if (!text.sliced(start).startsWith(u"//")) return std::nullopt;
    start += 2;
    qsizetype authorityEnd = start;
    while (authorityEnd < text.size() && !endsAuthority(text[authorityEnd])) ++authorityEnd;
    for (qsizetype at = authorityEnd - 1; at >= start; --at) {
        if (text[at] != u'@') continue;
        if (const auto host = hostAt(text, at + 1)) return UrlSite{site.scheme, *host};
    }
    if (const auto host = hostAt(text, start)) return UrlSite{site.scheme, *host};
    return std::nullopt;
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
    const QString address = trimmed(pageUrl);
    const std::optional<UrlSite> site = urlSite(address);
    if (!site) return tempiTruncateMiddle(*pageUrl);
    const QString scheme = site->scheme.isEmpty() ? u"https"_s : site->scheme.toString();
    return normalized(scheme + u"://" + site->host.toString()) + u"/...";
}

QString tempiShortId(const QString& id) {
    if (tempiPrivacyMaskingEnabled().value()) return u"Identifiant masqué"_s;
    if (isBlank(id)) return u"Inconnu"_s;
    return id.size() > kLongestWholeId ? u"..." + id.right(kShortIdLength) : id;
}

} // namespace tempi
