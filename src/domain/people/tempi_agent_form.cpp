/*
 * Holds the text rules of the agent form and card. What is typed goes through a parser that gives
 * a usable value or none, and stored values go the other way through the field texts and labels.
 * The name functions share tempiNameWithoutCivility, so that a civility already in a name is
 * neither offered as a choice nor written twice. All of it works on its arguments alone; even the
 * current day is passed in.
 */
#include "domain/people/tempi_agent_form.h"

#include <cmath>

#include "core/numbers.h"
#include "domain/pay/tempi_salary.h"
#include "domain/performance/tempi_v32e_formatters.h"

namespace tempi {
namespace {

constexpr int kNameChoices = 3;
constexpr int kShortestNameChoice = 2;
// Appears in the salary field of an agent who has no salary.
constexpr double kDefaultSalaryFcfa = 100000;
constexpr double kHighestThreshold = 20;
constexpr int kLongestEmail = 254;

QStringList words(const QString& text) {
    return tempiNameWithoutCivility(text).split(u' ', Qt::SkipEmptyParts);
}

} // namespace

QString tempiNameWithoutCivility(const QString& text) {
    // Takes several civilities in a row, in any case: "Mme Madame Awa" gives "Awa". Each must be
    // followed by white space, so "Marie" keeps its M.
    static const QRegularExpression civilities(uR"(^(?:(?:mme|madame|monsieur|m\.|m)\s+)+)"_s,
                                               QRegularExpression::CaseInsensitiveOption);
    return text.trimmed().remove(civilities).simplified();
}

// The first name's words come first, then those of the display name and the label. With "Awa",
// "Mme Awa K Kofi" and "Kofi", the choices are Awa and Kofi: K is too short and the repeats are
// skipped.
QStringList tempiAgentNameChoices(const TempiAgentProfile& profile) {
    QStringList choices;
    for (const QString& name : {profile.displayFirstName, profile.displayName, profile.displayLabel}) {
        for (const QString& word : words(name)) {
            if (word.size() >= kShortestNameChoice && !choices.contains(word)) choices.append(word);
        }
    }
    // Keeps the list from being empty: the first name is offered as it stands, even when it is too
    // short or blank.
    if (choices.isEmpty()) return {profile.displayFirstName};
    return choices.mid(0, kNameChoices);
}

int tempiSelectedNameChoice(const QStringList& choices, const QString& name) {
    // The name loses its civility as the choices did, and case is ignored, so "Mme AWA" finds
    // "Awa".
    const QString wanted = tempiNameWithoutCivility(name).toLower();
    for (int index = 0; index < choices.size(); ++index) {
        if (choices[index].toLower() == wanted) return index;
    }
    return -1;
}

QString tempiAuthorName(const QString& civility, const QString& name) {
    // Removed before the chosen civility is added, or "Mme Awa" would become "Mme Mme Awa".
    const QString bare = tempiNameWithoutCivility(name);
    if (bare.isEmpty()) return {};
    if (civility == u"Mme") return u"Mme "_s + bare;
    if (civility == u"M") return u"M. "_s + bare;
    return bare;
}

std::optional<double> tempiParseAgentSalary(const QString& text) {
    QString typed = text;
    // Drops white space inside the number too, so a grouped "150 000,5" is read as 150000.5.
    typed.removeIf([](QChar unit) { return unit.isSpace(); });
    const auto salary = parsePlainDecimal(typed.replace(u',', u'.'));
    // An empty optional compares as less than any number, so a failed parse takes the first branch
    // and is returned as none.
    return salary <= kTempiLargestSalaryFcfa ? salary : std::nullopt;
}

QString tempiAgentCodeOf(const QString& typed) {
    // Capitals come before the cut because they can lengthen a text ("ß" becomes "SS"). The last
    // trim removes a blank left at the end by the cut: "ABCDEFGHIJK LM" is cut after the blank and
    // gives "ABCDEFGHIJK".
    return singleLine(typed).toUpper().left(kTempiLongestAgentCode).trimmed();
}

std::optional<double> tempiParseSalaryThreshold(const QString& text) {
    const QString typed = text.trimmed().replace(u',', u'.');
    if (typed.isEmpty()) return std::nullopt;
    const auto threshold = parseDouble(typed);
    // Written as a negated range so that a NaN, for which both comparisons are false, is refused
    // as well. 0 is refused and 20 accepted.
    if (!threshold || !(*threshold > 0 && *threshold <= kHighestThreshold)) return std::nullopt;
    return threshold;
}

QString tempiSalaryFieldText(const std::optional<double>& salaryFcfa) {
    return QString::number(roundToInt64(salaryFcfa.value_or(kDefaultSalaryFcfa)));
}

// No threshold gives an empty field, which tempiParseSalaryThreshold reads back as none.
QString tempiThresholdFieldText(const std::optional<double>& threshold) {
    return threshold ? frenchFixed(*threshold, 1) : QString();
}

std::optional<TempiAgentAvatarSelection> tempiAgentAvatarSelection(const QByteArray& bytes, qint64 size,
                                                                   const QString& extension) {
    // Maps the file's extension to the one kept and its MIME type; "jpg" and "jpeg" both become
    // "jpg".
    static const QHash<QString, std::pair<QString, QString>> kinds{{u"jpg"_s, {u"jpg"_s, u"image/jpeg"_s}},
                                                                   {u"jpeg"_s, {u"jpg"_s, u"image/jpeg"_s}},
                                                                   {u"png"_s, {u"png"_s, u"image/png"_s}},
                                                                   {u"webp"_s, {u"webp"_s, u"image/webp"_s}}};
    const auto kind = kinds.constFind(extension.toLower());
    // Exactly 5,242,880 bytes pass, one more does not. The size and the bytes are separate
    // arguments, so each is tested for emptiness. An unknown extension must leave here, before
    // kind is dereferenced.
    if (size < 1 || size > kTempiAgentAvatarMaxBytes || bytes.isEmpty() || kind == kinds.cend()) return std::nullopt;
    return TempiAgentAvatarSelection{bytes, kind->first, kind->second};
}

bool tempiLooksLikeEmail(const QString& text) {
    const QString address = text.trimmed();
    // The length is taken after trimming, so blanks around the address do not count.
    return address.size() <= kLongestEmail && looksLikeEmail(address);
}

QString tempiAgentCodeLabel(const TempiAgentProfile& profile) {
    const QString code = trimmed(profile.agentCode);
    const QString ref = trimmed(profile.billRef);
    if (code.isEmpty()) return u"Code agent à définir"_s;
    // A code equal to the invoice reference, whatever the case, is shown as still to be confirmed.
    if (!ref.isEmpty() && code.toLower() == ref.toLower()) return u"Code agent à valider: "_s + code;
    return code;
}

QString tempiAgentRoleLabel(const QString& roleCode) {
    const QString role = roleCode.trimmed();
    if (role.isEmpty()) return u"Rôle à définir"_s;
    const QString code = role.toLower();
    if (code == u"support") return u"Support"_s;
    if (isOneOf(code, {u"owner", u"workspace_owner"})) return u"Owner"_s;
    if (isOneOf(code, {u"agent", u"employee", u"workspace_employee"})) return u"Conseiller client"_s;
    // A role without a label here is shown as it was written, only trimmed.
    return role;
}

QString tempiAgentBillHint(const TempiAgentProfile& profile) {
    const QString ref = trimmed(profile.billRef);
    const QString alias = trimmed(profile.auteurInvozaAlias);
    QStringList parts;
    if (!ref.isEmpty()) parts.append(u"Facture: "_s + ref);
    if (!alias.isEmpty()) parts.append(u"Auteur Invoza: "_s + alias);
    return parts.join(u" - "_s);
}

bool tempiHasEmploymentFacts(const TempiAgentEmploymentFacts& facts) {
    return facts.workStartDate || (facts.startingSalaryFcfa && facts.declaredCurrentSalaryFcfa) ||
           !isBlank(facts.declaredJobFunction);
}

// Gives five to seven rows, so a row cannot be found by a fixed position: seniority needs a start
// date and the change needs both declared salaries. The other rows stay, with a text for what is
// missing.
QList<TempiEmploymentRow> tempiEmploymentRows(const TempiAgentEmploymentFacts& facts,
                                              const std::optional<double>& configuredSalaryFcfa, QDate today) {
    using performance::tempiFormatFcfa;
    const auto money = [](const std::optional<double>& amount) {
        return amount ? tempiFormatFcfa(*amount) : u"Non renseigné"_s;
    };
    QList<TempiEmploymentRow> rows{
        {u"Métier déclaré"_s, cleaned(facts.declaredJobFunction).value_or(u"Non renseigné"_s)},
        {u"Date de début de travail"_s,
         facts.workStartDate ? performance::tempiFormatDate(facts.workStartDate) : u"Non renseignée"_s}};
    if (facts.workStartDate)
        rows.append({u"Ancienneté"_s, tempiSeniorityLabel(tempiSeniorityMonths(*facts.workStartDate, today))});
    rows.append({u"Salaire de départ"_s, money(facts.startingSalaryFcfa)});
    rows.append({u"Salaire actuel déclaré"_s, money(facts.declaredCurrentSalaryFcfa)});
    const auto& start = facts.startingSalaryFcfa;
    const auto& current = facts.declaredCurrentSalaryFcfa;
    // A starting salary of 0 would divide by zero, so it gives no row.
    if (start && current && *start > 0) {
        // From 100000 to 125000 gives 25, shown as "+25 %". A negative number brings its own sign,
        // and no change shows "+0 %".
        const qint64 percent = roundToInt64((*current - *start) / *start * 100);
        rows.append(
            {u"Évolution du salaire"_s, (percent >= 0 ? u"+"_s : QString()) + QString::number(percent) + u" %"_s});
    }
    rows.append({u"Salaire configuré dans Tempiro"_s, money(configuredSalaryFcfa)});
    return rows;
}

} // namespace tempi
