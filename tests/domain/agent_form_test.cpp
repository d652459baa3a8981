/*
 * Checks the text rules behind the agent form: how names, salaries, codes, photos and addresses
 * are accepted, and how stored facts become French labels. The functions are called directly with
 * literal input, so no state passes from one test to another. Parsers answer with an empty
 * optional when they refuse, which keeps a refused entry distinct from a real zero. The same
 * salary ceiling is checked twice, once on typed text and once on stored JSON, and the two must
 * stay in step.
 */
#include "domain/pay/tempi_performance_row.h"
#include "domain/people/tempi_agent_form.h"
#include "support/core/test_world.h"

namespace tempi {
namespace {

TEST(AgentForm, NamesLoseTheirCivilityAndOfferThreeChoices) {
    // Titles are removed as whole words, repeatedly and whatever their case, so "monsieur m Paul"
    // loses both. "Marc" survives because its M is not a word on its own.
    EXPECT_EQ(tempiNameWithoutCivility(u"  Mme   Awa  "_s), u"Awa"_s);
    EXPECT_EQ(tempiNameWithoutCivility(u"M. Kofi Mensah"_s), u"Kofi Mensah"_s);
    EXPECT_EQ(tempiNameWithoutCivility(u"monsieur m Paul"_s), u"Paul"_s);
    EXPECT_EQ(tempiNameWithoutCivility(u"Marc"_s), u"Marc"_s);

    // The choices are the first name without its title, the rest of the full name, then the short
    // form "A." found in the label.
    const TempiAgentProfile profile{
        .displayName = u"Awa Ndiaye"_s, .displayLabel = u"A. Ndiaye"_s, .displayFirstName = u"Mme Awa"_s};
    EXPECT_EQ(tempiAgentNameChoices(profile), (QStringList{u"Awa"_s, u"Ndiaye"_s, u"A."_s}));
    // A label alone gives a list with one empty choice, not an empty list, so callers can still
    // read a first element.
    EXPECT_EQ(tempiAgentNameChoices({.displayLabel = u"A B"_s}), QStringList{QString()});
    // The saved name is compared without its title and without regard to case; the result is an
    // index, with -1 for no match.
    EXPECT_EQ(tempiSelectedNameChoice({u"Awa"_s, u"Ndiaye"_s}, u"Mme NDIAYE"_s), 1);
    EXPECT_EQ(tempiSelectedNameChoice({u"Awa"_s}, u"Kofi"_s), -1);

    EXPECT_EQ(tempiAuthorName(u"Mme"_s, u"  Awa "_s), u"Mme Awa"_s);
    // A bare "M" gains its dot. A blank name gives an empty result, so a title never stands alone
    // as an author.
    EXPECT_EQ(tempiAuthorName(u"M"_s, u"Kofi"_s), u"M. Kofi"_s);
    EXPECT_EQ(tempiAuthorName({}, u"Awa"_s), u"Awa"_s);
    EXPECT_EQ(tempiAuthorName(u"Mme"_s, u" "_s), QString());
}

TEST(AgentForm, ReadsSalariesAndThresholdsAsTyped) {
    // Spaces may group digits, and a comma or a dot may mark decimals. Signs and exponents are
    // refused even when the value would fit: "-0" and "1E5" both fail. Zero is a valid salary, and
    // 999 999 999 is the last whole amount accepted.
    const QList<std::pair<QString, std::optional<double>>> salaries{{u"150000"_s, 150000},
                                                                    {u"150 000"_s, 150000},
                                                                    {u"150000,5"_s, 150000.5},
                                                                    {u"150000.5"_s, 150000.5},
                                                                    {u"cent"_s, std::nullopt},
                                                                    {u"-5"_s, std::nullopt},
                                                                    {u""_s, std::nullopt},
                                                                    {u"inf"_s, std::nullopt},
                                                                    {u"1e308"_s, std::nullopt},
                                                                    {u"1E5"_s, std::nullopt},
                                                                    {u"-0"_s, std::nullopt},
                                                                    {u"+5"_s, std::nullopt},
                                                                    {u"99999999999999999999999"_s, std::nullopt},
                                                                    {u"1 000 000 000"_s, std::nullopt},
                                                                    {u"999 999 999"_s, 999999999},
                                                                    {u"0"_s, 0}};
    for (const auto& [typed, expected] : salaries)
        EXPECT_EQ(tempiParseAgentSalary(typed), expected) << typed.toStdString();

    // Unlike a salary, a threshold of 0 is refused. The upper limit includes 20 and lies below 25.
    const QList<std::pair<QString, std::optional<double>>> thresholds{{u"12,5"_s, 12.5},      {u"20"_s, 20},
                                                                      {u"0"_s, std::nullopt}, {u"25"_s, std::nullopt},
                                                                      {u""_s, std::nullopt},  {u"dix"_s, std::nullopt}};
    for (const auto& [typed, expected] : thresholds)
        EXPECT_EQ(tempiParseSalaryThreshold(typed), expected) << typed.toStdString();

    // A missing salary fills the field with a starting figure of 100000, while a known one is
    // rounded to whole francs: 175000.6 becomes 175001. Thresholds keep one decimal, even when it
    // is zero.
    EXPECT_EQ(tempiSalaryFieldText(std::nullopt), u"100000"_s);
    EXPECT_EQ(tempiSalaryFieldText(175000.6), u"175001"_s);
    EXPECT_EQ(tempiThresholdFieldText(10.0), u"10,0"_s);
    EXPECT_EQ(tempiThresholdFieldText(12.5), u"12,5"_s);
}

TEST(AgentForm, AStoredSalaryBeyondWhatTheBackendKeepsFeedsNoFigure) {
    // These values reach the readers as numbers and as text. Some are finite but absurdly large,
    // one is negative, "1e400" overflows a double and "nan" is no quantity; none may enter a
    // calculation.
    for (const Json& wild : {Json(1e308), Json(1e23), Json(-0.5), Json(u"1e400"_s), Json(u"nan"_s)}) {
        const auto profile =
            TempiAgentProfile::fromMap(JsonObject{{"salary_fcfa", wild}, {"salary_eur_estimate", wild}});
        EXPECT_EQ(profile.salaryFcfa, std::nullopt);
        EXPECT_EQ(profile.salaryEurEstimate, std::nullopt);
        // The performance row has no way to say "unknown", so it falls back to 0 where the profile
        // leaves its optional empty.
        EXPECT_EQ(TempiPerformanceRow::fromMap(JsonObject{{"monthly_salary_fcfa", wild}}).monthlySalaryFcfa, 0);
        EXPECT_EQ(TempiAgentEmploymentFacts::fromMap(JsonObject{{"starting_salary_fcfa", wild}}).startingSalaryFcfa,
                  std::nullopt);
    }
    // The range check must not round: a stored half franc is kept. The row also accepts
    // salary_fcfa when monthly_salary_fcfa is absent, and the ceiling itself passes.
    EXPECT_EQ(TempiAgentProfile::fromMap(JsonObject{{"salary_fcfa", 140000.5}}).salaryFcfa, 140000.5);
    EXPECT_EQ(TempiPerformanceRow::fromMap(JsonObject{{"salary_fcfa", 999999999}}).monthlySalaryFcfa, 999999999);
}

TEST(AgentForm, AnAgentCodeIsOneLineOfTwelveCapitals) {
    // The second code hides a null character, a right-to-left override and a tab, which must
    // disappear without cutting the text short. Hyphens are kept and count towards the twelve:
    // "AGENT-NORD-0" is exactly twelve characters.
    const std::pair<QString, QStringView> codes[] = {
        {u"  a007 "_s, u"A007"},
        {u"ab"_s + QChar(0) + u"\u202Ecd\t"_s, u"ABCD"},
        {QString(10000, u'x'), u"XXXXXXXXXXXX"},
        {u"AGENT-NORD-0012"_s, u"AGENT-NORD-0"},
    };
    for (const auto& [typed, sent] : codes) EXPECT_EQ(tempiAgentCodeOf(typed), sent.toString());
}

TEST(AgentForm, TakesPhotosOfThreeKindsUpToFiveMebibytes) {
    const QByteArray bytes("x");
    // The size is passed beside the bytes and is the figure judged, so one byte of content is
    // enough to test the limits. "JPEG" becomes the extension jpg but the type image/jpeg.
    EXPECT_EQ(tempiAgentAvatarSelection(bytes, 2'000'000, u"JPEG"_s),
              (TempiAgentAvatarSelection{bytes, u"jpg"_s, u"image/jpeg"_s}));
    // The limit is inclusive: exactly the maximum passes, and one byte more is refused.
    EXPECT_EQ(tempiAgentAvatarSelection(bytes, kTempiAgentAvatarMaxBytes, u"webp"_s)->mimeType, u"image/webp"_s);
    EXPECT_FALSE(tempiAgentAvatarSelection(bytes, 10, u"gif"_s));
    EXPECT_FALSE(tempiAgentAvatarSelection({}, 0, u"png"_s));
    EXPECT_FALSE(tempiAgentAvatarSelection(bytes, kTempiAgentAvatarMaxBytes + 1, u"png"_s));
}

TEST(AgentForm, TellsAddressesApart) {
    // Outer spaces are forgiven, inner ones are not, and the domain needs a dot. The last address
    // is well formed but, at 250 + 5 = 255 characters, too long.
    EXPECT_TRUE(tempiLooksLikeEmail(u" awa@demo.test "_s));
    EXPECT_FALSE(tempiLooksLikeEmail(u"awa@demo"_s));
    EXPECT_FALSE(tempiLooksLikeEmail(u"a wa@demo.test"_s));
    EXPECT_FALSE(tempiLooksLikeEmail(QString(250, u'a') + u"@d.te"_s));
}

TEST(AgentForm, LabelsTheCardsCodesRolesAndInvoiceLine) {
    // A code equal to the bill reference, ignoring case, is shown as still to be validated. A bill
    // reference without a code does not stand in for one.
    EXPECT_EQ(tempiAgentCodeLabel({.agentCode = u"AB12"_s, .billRef = u"ab12"_s}), u"Code agent à valider: AB12"_s);
    EXPECT_EQ(tempiAgentCodeLabel({.billRef = u"X1"_s}), u"Code agent à définir"_s);
    EXPECT_EQ(tempiAgentCodeLabel({.agentCode = u" A7 "_s, .billRef = u"B"_s}), u"A7"_s);
    for (const QString& role : {u"workspace_employee"_s, u"EMPLOYEE"_s, u"agent"_s})
        EXPECT_EQ(tempiAgentRoleLabel(role), u"Conseiller client"_s);
    // An unknown role is shown as it came, so a new one stays visible instead of passing for a
    // known label.
    EXPECT_EQ(tempiAgentRoleLabel(u"manager"_s), u"manager"_s);
    EXPECT_EQ(tempiAgentRoleLabel(u" "_s), u"Rôle à définir"_s);
    EXPECT_EQ(tempiAgentRoleLabel(u"workspace_owner"_s), u"Owner"_s);
    EXPECT_EQ(tempiAgentBillHint({.auteurInvozaAlias = u"Mme Awa"_s}), u"Auteur Invoza: Mme Awa"_s);
    EXPECT_EQ(tempiAgentBillHint({.billRef = u"F1"_s, .auteurInvozaAlias = u"A"_s}),
              u"Facture: F1 - Auteur Invoza: A"_s);
    EXPECT_EQ(tempiAgentBillHint({}), QString());
}

TEST(AgentForm, CountsSeniorityAndTheChangeOfSalary) {
    // On 14 March 2022 the 24th month is one day short, hence 1 year 11 months. The change
    // compares the two declared salaries, 12 500 / 100 000 = 12.5 %, shown as 13; the configured
    // 150 000 plays no part in it.
    const TempiAgentEmploymentFacts facts{
        .workStartDate = QDate(2020, 3, 15), .startingSalaryFcfa = 100000, .declaredCurrentSalaryFcfa = 112500};
    const auto rows = tempiEmploymentRows(facts, 150000, QDate(2022, 3, 14));
    EXPECT_EQ(rows, (QList<TempiEmploymentRow>{{u"Métier déclaré"_s, u"Non renseigné"_s},
                                               {u"Date de début de travail"_s, u"15/03/2020"_s},
                                               {u"Ancienneté"_s, u"1 an 11 mois"_s},
                                               {u"Salaire de départ"_s, u"100 000 FCFA"_s},
                                               {u"Salaire actuel déclaré"_s, u"112 500 FCFA"_s},
                                               {u"Évolution du salaire"_s, u"+13 %"_s},
                                               {u"Salaire configuré dans Tempiro"_s, u"150 000 FCFA"_s}}));
    // Row 2 is the seniority. One day later it reaches two full years, and the zero months are
    // left out.
    EXPECT_EQ(tempiEmploymentRows(facts, {}, QDate(2022, 3, 15))[2].value, u"2 ans"_s);
    // A start date in the future gives the smallest label, not a negative count.
    EXPECT_EQ(tempiEmploymentRows({.workStartDate = QDate(2030, 1, 1)}, {}, QDate(2022, 3, 15))[2].value,
              u"moins d'un mois"_s);
    // A starting salary of 0 cannot be divided by, so the change row is dropped. Without a
    // configured salary either, the seven rows become five.
    EXPECT_EQ(tempiEmploymentRows({.startingSalaryFcfa = 0, .declaredCurrentSalaryFcfa = 5}, {}, {}).size(), 5);

    const TempiAgentEmploymentFacts onlyJob{.declaredJobFunction = u"Vendeur"_s};
    EXPECT_TRUE(tempiHasEmploymentFacts(onlyJob));
    // A starting salary alone does not count as employment facts, while a declared job does. The
    // five basic rows appear even when only the job is known.
    EXPECT_FALSE(tempiHasEmploymentFacts({.startingSalaryFcfa = 5}));
    EXPECT_EQ(tempiEmploymentRows(onlyJob, {}, {}).size(), 5);
}

} // namespace
} // namespace tempi
