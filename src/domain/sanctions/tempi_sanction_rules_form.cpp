/*
 * Turns stored sanction rules into editable text and edited text back into bands to write, and
 * builds the French sentences that explain the Crewpod rules. Stored lateness rules are spread
 * over the scale's fields; on the way back the fields must pass validation first, because the step
 * that builds the bands reads an unparsable amount as 0. A spreadsheet rule takes another path:
 * one figure is picked by what the rule stores, and both display and edit follow that pick. The
 * functions share no state.
 */
#include "domain/sanctions/tempi_sanction_rules_form.h"

#include <cmath>

#include "core/numbers.h"
#include "domain/performance/tempi_v32e_formatters.h"

namespace tempi {
namespace {

// Both ends of the band must match exactly, and the first active lateness rule wins. An empty
// `max` matches only a rule without an upper bound. The pointer leads into `rules`, so it holds
// only while that list lives unchanged; it is null when nothing matches.
const TempiSanctionRule* findRule(const QList<TempiSanctionRule>& rules, int min, std::optional<int> max) {
    for (const auto& rule : rules)
        if (rule.isActive && rule.type == u"lateness" && rule.minMinutes == min && rule.maxMinutes == max) return &rule;
    return nullptr;
}

// Unset and 0 both become an empty field, which tempiSanctionScaleAmount reads back as 0.
QString amountText(std::optional<double> amount) {
    if (!amount || *amount == 0) return {};
    return frenchTyped(*amount, 6);
}

// Accepts null, so a failed lookup can be passed straight in and ends as an empty field.
std::optional<double> amountOf(const TempiSanctionRule* rule) {
    return rule ? rule->amountFcfa : std::nullopt;
}

/// Two decimals at most, without trailing zeros, with a decimal comma.
QString commaTrimmed(double value, int decimals) {
    // The caller sets the limit: 2 decimals for minutes per conversation, 3 for the percent text.
    return fixedTrimmed(value, decimals).replace(u'.', u',');
}

// Whole hours drop the minutes: 120 gives "2 h", 90 gives "1 h 30".
QString hoursText(int minutes) {
    if (minutes % 60 == 0) return u"%1 h"_s.arg(minutes / 60);
    return u"%1 h %2"_s.arg(minutes / 60).arg(padded(minutes % 60));
}

} // namespace

TempiSanctionScaleFields tempiSanctionScaleFieldsOf(const QList<TempiSanctionRule>& rules) {
    const auto band = [&](int min, int max) { return findRule(rules, min, max); };
    // Older, wider band: a single 30 to 49 rule fills both the 30 and the 40 field when the
    // narrower rule for that field is absent.
    const auto* wide30 = band(30, 49);
    const auto* band30 = band(30, 39);
    const auto* band40 = band(40, 49);
    const auto* band60 = band(60, 60);
    const auto* open60 = findRule(rules, 60, std::nullopt);
    const auto* open61 = findRule(rules, 61, std::nullopt);
    // A rule open from 61 minutes decides the hourly rate even when it holds none; the one open
    // from 60 is asked only when there is no such rule.
    const auto perHour = open61 ? open61->amountPerHourFcfa : open60 ? open60->amountPerHourFcfa : std::nullopt;

    TempiSanctionScaleFields fields;
    fields.minutes20 = amountText(amountOf(band(20, 29)));
    fields.minutes30 = amountText(amountOf(band30 ? band30 : wide30));
    fields.minutes40 = amountText(amountOf(band40 ? band40 : wide30));
    fields.minutes50 = amountText(amountOf(band(50, 59)));
    // An exact 60 to 60 rule comes before one open from 60, whose fixed amount otherwise fills the
    // field.
    fields.minutes60 = amountText(amountOf(band60 ? band60 : open60));
    fields.perHour = amountText(perHour);
    // The minute rate is rounded to the nearest ten: 1000 per hour is 16.67 per minute and shows
    // 20. Saving does not pick up this rounding while the hourly field is above 0, since
    // tempiSanctionScaleBands then ignores the minute field.
    if (perHour && *perHour > 0) fields.extraMinute = QString::number(roundToInt64(*perHour / 60 / 10) * 10);
    return fields;
}

std::optional<double> tempiSanctionScaleAmount(const QString& text) {
    QString compact = text;
    // Drops blanks inside the number too, so an amount typed with grouped thousands, "1 500",
    // still parses.
    compact.removeIf([](QChar character) { return character.isSpace(); });
    // Empty means 0 and not an error; callers tell it from bad input by the missing value.
    if (compact.isEmpty()) return 0.0;
    const auto amount = parseDecimal(compact);
    if (!amount || !std::isfinite(*amount)) return std::nullopt;
    return amount;
}

OptionalText tempiValidateSanctionScale(const TempiSanctionScaleFields& fields) {
    for (const QString* text : {&fields.minutes20, &fields.minutes30, &fields.minutes40, &fields.minutes50,
                                &fields.minutes60, &fields.perHour, &fields.extraMinute, &fields.absencePercent}) {
        const auto amount = tempiSanctionScaleAmount(*text);
        // Zero and empty fields pass, so a band can be left without an amount. One message serves
        // for bad text and for negative amounts.
        if (!amount || *amount < 0) return u"Les montants doivent être positifs."_s;
    }
    return std::nullopt;
}

QList<TempiSanctionScaleBand> tempiSanctionScaleBands(const TempiSanctionScaleFields& fields) {
    // Bad text silently counts as 0 here, which is why validation has to come first.
    const auto value = [](const QString& text) { return tempiSanctionScaleAmount(text).value_or(0); };
    const double perHourField = value(fields.perHour);
    // The hourly field wins when above 0; otherwise the rate comes from the minute field, so 50
    // per extra minute gives 3000 per hour.
    const double hourly = perHourField > 0 ? perHourField : value(fields.extraMinute) * 60;
    const QList<std::pair<int, double>> bands{{20, value(fields.minutes20)},
                                              {30, value(fields.minutes30)},
                                              {40, value(fields.minutes40)},
                                              {50, value(fields.minutes50)},
                                              {60, value(fields.minutes60)}};
    QList<TempiSanctionScaleBand> out;
    // Appends six bands for one type: five with a fixed amount, then the open one from 61 minutes
    // with the hourly rate alone.
    const auto scale = [&](const QString& type, const QString& prefix, const QString& beyond) {
        // Each band runs ten minutes, 20 to 29 up to 50 to 59, except the last, which covers
        // minute 60 alone so that it does not overlap the open band.
        for (const auto& [min, amount] : bands)
            out.append({type, min, min == 60 ? 60 : min + 9, amount, 0, 0, u"%1 %2 minutes"_s.arg(prefix).arg(min)});
        out.append({type, 61, std::nullopt, 0, hourly, 0, beyond});
    };
    // Lateness and early departure get the same amounts from the same fields; only type and label
    // differ. With the absence band between them that makes thirteen.
    scale(u"lateness"_s, u"Retard"_s, u"Après 60 minutes"_s);
    out.append({u"unauthorized_absence"_s, 0, std::nullopt, 0, 0, 13, u"Absence non autorisée"_s});
    scale(u"early_departure"_s, u"Départ anticipé"_s, u"Après 60 minutes de départ anticipé"_s);
    return out;
}

// A rule without a label is not a spreadsheet rule.
bool tempiIsSpreadsheetRule(const TempiSanctionRule& rule) {
    return rule.label && rule.label->startsWith(u"Excel :");
}

// Inactive spreadsheet rules do not count, so an empty list or one with only retired rules gives
// false.
bool tempiHasSpreadsheetScale(const QList<TempiSanctionRule>& rules) {
    return std::ranges::any_of(rules, [](const auto& rule) { return rule.isActive && tempiIsSpreadsheetRule(rule); });
}

// Tests whether a figure is stored, not whether it is above 0: a stored percent of 0 still selects
// the percent.
TempiSanctionRuleFigure tempiSanctionRuleFigure(const TempiSanctionRule& rule) {
    if (rule.percentSalary) return TempiSanctionRuleFigure::percent;
    if (rule.amountPerHourFcfa) return TempiSanctionRuleFigure::perHour;
    return TempiSanctionRuleFigure::fixed;
}

QString tempiSanctionRuleAmountText(const TempiSanctionRule& rule) {
    switch (tempiSanctionRuleFigure(rule)) {
    // The dereferences here and in the per-hour case rely on tempiSanctionRuleFigure having found
    // that value set; keep the two in step.
    case TempiSanctionRuleFigure::percent: return frenchDecimal(*rule.percentSalary, 2) + u" % du salaire"_s;
    case TempiSanctionRuleFigure::perHour:
        return performance::tempiFormatFcfa(*rule.amountPerHourFcfa) + u" / heure, au prorata"_s;
    case TempiSanctionRuleFigure::fixed: break;
    }
    // A rule with none of the three figures also ends here and shows an amount of 0.
    return performance::tempiFormatFcfa(rule.amountFcfa.value_or(0));
}

// Works on a copy and writes to the figure the rule already uses. Since a written 0 is still a
// stored value, setting a percent to 0 does not make the rule turn into a per-hour or fixed one.
TempiSanctionRule tempiWithSanctionRuleFigure(TempiSanctionRule rule, double value) {
    switch (tempiSanctionRuleFigure(rule)) {
    case TempiSanctionRuleFigure::percent: rule.percentSalary = value; break;
    case TempiSanctionRuleFigure::perHour: rule.amountPerHourFcfa = value; break;
    case TempiSanctionRuleFigure::fixed: rule.amountFcfa = value; break;
    }
    return rule;
}

QString tempiCrewpodReplySanctionRule(const std::optional<TempiCrewpodReplySanctionSettings>& settings) {
    if (!settings)
        return u"Un agent qui a pris une conversation doit répondre aux questions du client pendant son poste. L’agent "
               u"voit chaque avertissement et chaque sanction dans Crewpod, avec la raison."_s;
    const auto& s = *settings;
    QString extra;
    // The delay grows with the unread conversations only when there is no maximum or the maximum
    // lies above the base delay; otherwise the sentence gives the base delay alone. With 10
    // minutes for 4 conversations the added share reads "2,5".
    if (!s.delayMaxMinutes || *s.delayMaxMinutes > s.delayMinutes) {
        // A stored 0 conversations has no share per conversation.
        const QString perConversation =
            s.delayConversations == 0 ? u"—"_s : commaTrimmed(double(s.delayMinutes) / s.delayConversations, 2);
        extra = u" tant qu’il a au plus %1 conversations non lues, puis %2 min de plus par conversation"_s.arg(
            QString::number(s.delayConversations), perConversation);
        if (s.delayMaxMinutes) extra += u", au plus %1 min"_s.arg(*s.delayMaxMinutes);
    }
    QString warnings;
    // Zero warnings means that each overrun is sanctioned at once, so the wording about a cycle
    // and its reset is left out.
    if (s.warningsBeforeSanction == 0)
        warnings = u"Chaque dépassement est sanctionné"_s;
    else
        warnings = u"Chaque dépassement donne d’abord %1, puis une sanction, et le cycle recommence ; si un collègue "
                   u"reprend la conversation signalée, le décompte repart à zéro"_s.arg(
                       s.warningsBeforeSanction == 1 ? u"un avertissement"_s
                                                     : u"%1 avertissements"_s.arg(s.warningsBeforeSanction));
    // Below 1 minute the sentence about handing the conversation over disappears; its leading
    // space is part of the text, so no stray gap remains.
    const QString unassign =
        s.unassignAfterMinutes >= 1
            ? u" Une conversation restée %1 min sans réponse (ou plus, si le délai de l’agent est plus long) lui est "
              u"retirée et confiée à un collègue."_s.arg(s.unassignAfterMinutes)
            : QString();
    // All four texts go into one arg call, which fills the places in a single pass and does not
    // look for markers inside the inserted texts.
    return u"Un agent qui a pris une conversation doit répondre aux questions du client pendant son poste : %1 min%2. "
           u"Terminer une conversation sans répondre à la question du client compte aussi comme une non-réponse. %3. "
           u"La sanction s’ajoute à ce tableau et au bulletin : un pourcentage du salaire mensuel de la fiche Agent, "
           u"arrondi au franc inférieur.%4 L’agent voit chaque avertissement et chaque sanction dans Crewpod, avec la "
           u"raison."_s.arg(QString::number(s.delayMinutes), extra, warnings, unassign);
}

QString tempiCrewpodCreditRule(const TempiCrewpodReplySanctionSettings& settings) {
    // Unset values fall back to 120 minutes, 5 credits and 5 minutes to reply.
    const int interval = settings.creditEveryMinutes.value_or(120);
    const int maximum = settings.creditMaxPerShift.value_or(5);
    const int reply = settings.creditReplyMinutes.value_or(5);
    // A stored maximum of 0 turns credits off, whereas an unset one has already become 5 above.
    if (maximum < 1) return u"Crédits d’annulation : désactivés."_s;
    // Whole hours read as hours, others stay in minutes: 120 gives "2 h", 90 gives "90 min".
    const QString every = interval % 60 == 0 ? u"%1 h"_s.arg(interval / 60) : u"%1 min"_s.arg(interval);
    return u"Crédits d’annulation, jamais montrés à l’agent : 1 au début du poste, puis 1 de plus toutes les %1, au "
           u"plus %2 par poste. À une sanction, s’il lui reste un crédit, l’agent peut demander son annulation ; elle "
           u"n’aboutit qu’une fois qu’il a répondu au client, dans les %3 minutes et avant la fin du poste : la ligne "
           u"passe alors à « Annulée » dans ce tableau, avec la mention « annulée par crédit d’annulation de "
           u"l’agent », et ses avertissements repartent à zéro. Sans réponse, le crédit lui est rendu et la sanction "
           u"reste."_s.arg(every)
               .arg(maximum)
               .arg(reply);
}

QString tempiCrewpodPauseRule(const TempiCrewpodReplySanctionSettings& settings) {
    return u"Pause : un dépassement dont l’échéance tombe pendant l’inactivité Tempiro de l’agent est annulé "
           u"automatiquement, jusqu’à %1 par poste de jour et %2 par poste de nuit. Pendant cette pause, la "
           u"conversation n’est pas non plus retirée."_s.arg(hoursText(settings.pauseDayMinutes),
                                                             hoursText(settings.pauseNightMinutes));
}

QString tempiCrewpodPercentText(double percent) {
    return commaTrimmed(percent, 3);
}

OptionalText tempiValidateCrewpodAbsenceLimits(std::optional<int> after, std::optional<int> pause,
                                               std::optional<int> toilet, std::optional<int> client) {
    // Both bounds are included, and a missing value fails like one out of range. The checks run in
    // order, so only the first message is returned.
    const auto within = [](std::optional<int> value, int low, int high) {
        return value && *value >= low && *value <= high;
    };
    if (!within(after, 3, 240)) return u"L’inactivité doit durer entre 3 et 240 minutes."_s;
    if (!within(pause, 0, 10)) return u"Pauses : entre 0 et 10 par poste."_s;
    if (!within(toilet, 0, 20) || !within(client, 0, 20)) return u"Toilettes et clients : entre 0 et 20 par poste."_s;
    return std::nullopt;
}

QString tempiCrewpodAbsenceDuration(int minutes) {
    // Unlike hoursText, this keeps the minutes part for whole hours and writes durations below an
    // hour in minutes alone.
    if (minutes > 59) return u"%1 h %2"_s.arg(minutes / 60).arg(padded(minutes % 60));
    return u"%1 min"_s.arg(minutes);
}

} // namespace tempi
