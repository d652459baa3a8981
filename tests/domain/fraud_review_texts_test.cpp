/*
 * Pins the French texts and figures that a fraud case is shown with, and the way back from typed
 * text to a number or an error. Small Json cases are built in place and handed to the text
 * functions, and the expected strings are spelled out, so a changed separator, accent or line
 * order fails here. Times depend on the zone of the case, amounts and actions on its status, and
 * threshold texts on their position in the list of thresholds. The tests share only the small
 * parsing helper and no state.
 */
#include "core/text.h"

#include "domain/fraud/tempi_fraud_review_texts.h"
#include "support/core/test_world.h"

namespace tempi {
namespace {

// Numbers go through the parser so that a test can use the spelling a message would carry, such as
// 1500.0 or 6e52, instead of a C++ literal.
Json parsed(const char* text) {
    return Json::parse(text);
}

TEST(FraudReviewTexts, TimesAreShownInTheCaseZone) {
    // Douala is one hour ahead of UTC all year, so 07:05Z is shown as 08:05.
    EXPECT_EQ(tempiFraudEvidenceTime("2026-03-17T07:05:00Z", u"Africa/Douala"_s), u"17/03/2026 08:05"_s);
    EXPECT_EQ(tempiFraudEvidenceTime("2026-03-17T07:05:00Z", u"UTC"_s), u"17/03/2026 07:05"_s);
    // An unknown zone leaves the instant in ISO form with its Z, so the reader can still tell
    // which clock it belongs to.
    EXPECT_EQ(tempiFraudEvidenceTime("2026-03-17T07:05:00Z", u"Mars/Olympus"_s), u"2026-03-17T07:05:00.000Z"_s);
    // Text that is no time and a null both give the placeholder here, whereas the arrival lines of
    // tempiFraudOwnerEvidence let such a text through.
    EXPECT_EQ(tempiFraudEvidenceTime("hier", u"UTC"_s), u"non renseignée"_s);
    EXPECT_EQ(tempiFraudEvidenceTime(Json(), u"UTC"_s), u"non renseignée"_s);
}

TEST(FraudReviewTexts, NumbersReadAsReceived) {
    // A whole value loses its empty fraction, a real fraction keeps its dot, and text passes
    // unchanged.
    EXPECT_EQ(tempiFraudAsReceived(parsed("1500.0")), u"1500"_s);
    EXPECT_EQ(tempiFraudAsReceived(parsed("12.5")), u"12.5"_s);
    EXPECT_EQ(tempiFraudAsReceived("08:30"), u"08:30"_s);
    // The value decides, not the spelling: 5.0 counts as 5, while 5.5 is not rounded and the text
    // "5" is not converted.
    EXPECT_EQ(tempiFraudWholeNumber(parsed("5.0")), 5);
    EXPECT_EQ(tempiFraudWholeNumber(parsed("5.5")), std::nullopt);
    EXPECT_EQ(tempiFraudWholeNumber("5"), std::nullopt);
    // Both numbers lie outside the 64-bit range, which ends near 9.2e18 on either side, so they
    // can't be shown as integers. The expected text is taken from dump(), which leaves the
    // spelling of the exponent to the Json type.
    EXPECT_EQ(tempiFraudAsReceived(parsed("6e52")), parsed("6e52").dump());
    EXPECT_EQ(tempiFraudAsReceived(parsed("-1e19")), parsed("-1e19").dump());
}

TEST(FraudReviewTexts, AnAmountIsShownAndReadBackTheFrenchWay) {
    // Decimals appear only when there is a fraction, and then as two digits: 1500.5 becomes 1
    // 500,50. A null gives an empty text, not a zero.
    EXPECT_EQ(tempiFraudAmountText(parsed("1500")), u"1 500"_s);
    EXPECT_EQ(tempiFraudAmountText(parsed("1500.5")), u"1 500,50"_s);
    EXPECT_EQ(tempiFraudAmountText(Json()), QString());
    // Grouping spaces, the no-break one included, and zero decimals are accepted. An amount with
    // centimes is refused rather than rounded, a dot is not taken for a grouping sign, and 9 999
    // 999 999 is above the largest int, 2 147 483 647. A blank field means no amount, which
    // differs from a typed 0.
    for (const auto& [typed, read] :
         std::initializer_list<std::pair<QString, std::optional<int>>>{{u"1 500"_s, 1500},
                                                                       {u"1500"_s, 1500},
                                                                       {u" 1\u00A0500,00 "_s, 1500},
                                                                       {u"0"_s, 0},
                                                                       {u"1 500,50"_s, std::nullopt},
                                                                       {u"1.500"_s, std::nullopt},
                                                                       {u"-1500"_s, std::nullopt},
                                                                       {u"1e3"_s, std::nullopt},
                                                                       {u"9 999 999 999"_s, std::nullopt},
                                                                       {u" "_s, std::nullopt}})
        EXPECT_EQ(tempiFraudTypedAmount(typed), read) << typed.toStdString();
    // What the field is filled with reads back as the amount quoted.
    EXPECT_EQ(tempiFraudTypedAmount(tempiFraudAmountText(parsed("1250000"))), 1250000);
}

// Found by fuzzing: a whole number too large for 64 bits was converted to one, wherever a case shows a number.
TEST(FraudReviewTexts, ACaseOfHugeNumbersIsReadWithoutFault) {
    // Converting a double to an integer type that can't hold it is undefined behaviour in C++, so
    // the range has to be checked before the conversion.
    const Json found = parsed(R"({"kind":"id","value":6e52,"at":3e52})");
    EXPECT_EQ(tempiFraudWholeNumber(found["value"]), std::nullopt);
    EXPECT_EQ(tempiFraudEvidenceTime(found["at"], u"UTC"_s), u"non renseignée"_s);
    const Json evidence = parsed(R"({"initial_activity":{"started_at":6e52,"clicks":6e52,"qualified_blocks":-6e52}})");
    const QStringList lines = tempiFraudActivityEvidence(evidence, u"UTC"_s);
    // This has to stop the test, since first() must not be called on an empty list.
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().contains(parsed("6e52").dump()));
}

TEST(FraudReviewTexts, AmountAndActionsFollowTheStatus) {
    // Both a confirmed amount and a quote are on hand, so the status alone decides which one the
    // line shows.
    const auto caseOf = [](const char* status, Json quote) {
        return Json(JsonObject{
            {"status", status}, {"proposed_minutes", 20}, {"confirmed_amount_fcfa", 900}, {"quote", std::move(quote)}});
    };
    const Json quoted = JsonObject{{"amount_fcfa", 1200}};
    // A validated case shows its confirmed 900 and ignores the quoted 1200; the other statuses
    // below show the quote.
    EXPECT_EQ(tempiFraudAmountLine(caseOf("validated", quoted)), u"20 min proposées · 900 FCFA"_s);
    EXPECT_EQ(tempiFraudAmountLine(caseOf("proposed", quoted)), u"20 min proposées · 1 200 FCFA"_s);
    EXPECT_EQ(tempiFraudAmountLine(caseOf("proposed", JsonObject{{"amount_fcfa", 2500.5}})),
              u"20 min proposées · 2 500,50 FCFA"_s);
    // Without a quote the line says that the amount is still to be defined, and does not fall back
    // on the confirmed 900.
    EXPECT_EQ(tempiFraudAmountLine(caseOf("proposed", Json())), u"20 min proposées · à définir FCFA"_s);
    EXPECT_EQ(tempiFraudAmountLine(caseOf("superseded", quoted)),
              u"Ancienne proposition : 20 min proposées · 1 200 FCFA"_s);

    // An unknown status offers the same two actions as a proposed case, while a superseded one
    // offers none.
    const struct {
        const char* status;
        QStringList actions;
    } cases[] = {{"proposed", {u"confirm"_s, u"dismiss"_s}},
                 {"dismissed", {u"confirm"_s}},
                 {"restored", {u"confirm"_s}},
                 {"validated", {u"restore"_s}},
                 {"superseded", {}},
                 {"unheard_of", {u"confirm"_s, u"dismiss"_s}}};
    for (const auto& [status, actions] : cases) EXPECT_EQ(tempiFraudCaseActions(caseOf(status, {})), actions) << status;
}

TEST(FraudReviewTexts, EvidenceWithoutAZoneOrPiecesStillReads) {
    // With no timezone in the case the times are read in UTC, and the first line says so. A
    // missing retained arrival means that nothing was changed, while a missing observed arrival is
    // reported as not given.
    const Json fraudCase = JsonObject{{"expected_start", "2026-03-17T08:00:00Z"},
                                      {"expected_end", "2026-03-17T17:00:00Z"},
                                      {"proposed_arrival", "2026-03-17T08:20:00Z"},
                                      {"evidence", JsonObject{{"excess_break_intervals", JsonArray{}}}}};
    const QStringList lines = tempiFraudOwnerEvidence(fraudCase);
    EXPECT_EQ(lines.first(), u"Service : 17/03/2026 08:00 → 17/03/2026 17:00 (UTC)"_s);
    EXPECT_TRUE(lines.contains(u"Arrivée proposée : 17/03/2026 08:20"_s));
    EXPECT_TRUE(lines.contains(u"Arrivée retenue : sans modification"_s));
    EXPECT_TRUE(lines.contains(u"Arrivée observée : non renseignée"_s));
    EXPECT_EQ(lines.last(), u"Les compteurs seuls ne prouvent pas une fraude. Vérifiez les justificatifs."_s);
    // A time without an offset is already a reading of the case's clocks; a text that is no time shows as it came.
    const auto arrivals = tempiFraudOwnerEvidence(JsonObject{{"timezone", "Africa/Douala"},
                                                             {"proposed_arrival", "2026-11-30 16:09:27.000"},
                                                             {"retained_arrival", "bientôt"}});
    // The time is not shifted: taken for UTC it would have become 17:09 in Douala.
    EXPECT_TRUE(arrivals.contains(u"Arrivée proposée : 30/11/2026 16:09"_s));
    EXPECT_TRUE(arrivals.contains(u"Arrivée retenue : bientôt"_s));
    // Counts read as the other pages write them.
    const auto counted = tempiFraudOwnerEvidence(
        JsonObject{{"evidence", JsonObject{{"clicks", 4766}, {"reference", 5309.5}, {"pause_minutes", 60.0}}}});
    // Averages keep the single decimal they have, 5 309,5, where an amount would be filled up to
    // two.
    EXPECT_TRUE(counted.contains(u"Clics du service : 4 766 · moyenne : 5 309,5"_s));
    EXPECT_TRUE(counted.contains(u"Pause prévue : 60 min"_s));

    // The text among the intervals is no object and must be skipped without losing the interval
    // after it.
    const Json evidence = JsonObject{
        {"initial_activity", JsonObject{{"start", "2026-03-17T08:00:00Z"},
                                        {"end", "2026-03-17T08:25:00Z"},
                                        {"clicks", 40},
                                        {"qualified_blocks", 3}}},
        {"excess_break_intervals",
         JsonArray{"noise", JsonObject{{"start", "2026-03-17T12:00:00Z"}, {"end", "2026-03-17T13:10:00Z"}}}}};
    // The whole list is compared, so the order of the lines and the absence of extra ones are
    // checked too.
    EXPECT_EQ(tempiFraudActivityEvidence(evidence, u"UTC"_s),
              (QStringList{u"Activité initiale préservée pendant le service : 17/03/2026 08:00 → 17/03/2026 08:25 · "
                           "40 clics · 3 blocs mesurés de 5 min."_s,
                           u"Cette activité empêche de déplacer l’arrivée à une reprise ultérieure."_s,
                           u"Interruptions à examiner après déduction de la pause prévue :"_s,
                           u"17/03/2026 12:00 → 17/03/2026 13:10"_s}));
}

TEST(FraudReviewTexts, ThresholdsKeepTheirBounds) {
    // An unknown key returns a text that no check below expects, so a misspelt key can't pass for
    // a valid value.
    const auto errorOf = [](const char* key, const QString& text) {
        for (const TempiFraudThreshold& threshold : tempiFraudThresholds())
            if (QLatin1StringView(threshold.key) == QLatin1StringView(key))
                return tempiFraudThresholdError(threshold, text);
        return std::optional<QString>(u"no such key"_s);
    };
    EXPECT_EQ(errorOf("daily_pct", u"12.5"_s), std::nullopt);
    // 12.5 lies between 2 and 31 but is refused because days must be whole; daily_pct accepts the
    // same text.
    EXPECT_EQ(errorOf("minimum_reference_days", u"12.5"_s), u"Valeur de 2 à 31."_s);
    EXPECT_EQ(errorOf("minimum_reference_days", u"1"_s), u"Valeur de 2 à 31."_s);
    // Both ends of the range, 0 and 120, are allowed values.
    EXPECT_EQ(errorOf("settling_minutes", u"0"_s), std::nullopt);
    EXPECT_EQ(errorOf("settling_minutes", u"120"_s), std::nullopt);
    // 1e400 is beyond the largest double, about 1.8e308, so like "inf" it must not get past the
    // upper bound.
    for (const QString& bad : {u""_s, u"beaucoup"_s, u"inf"_s, u"1e400"_s})
        EXPECT_EQ(errorOf("daily_pct", bad), u"Valeur de 0 à 100."_s) << bad.toStdString();

    const Json policy = JsonObject{{"daily_pct", 12.5}, {"best_days_pct", 30}};
    QStringList texts;
    for (const TempiFraudThreshold& threshold : tempiFraudThresholds())
        texts.append(tempiFraudThresholdText(threshold, policy));
    // The policy sets only the first two thresholds. The fourth and fifth show 60 on their own,
    // and the rest stay empty.
    EXPECT_EQ(texts, (QStringList{u"30"_s, u"12.5"_s, u""_s, u"60"_s, u"60"_s, u""_s, u""_s}));
    texts = {u"30"_s, u"12,5"_s, u"40"_s, u"60"_s, u"60"_s, u"5"_s, u"30"_s};
    // Texts are matched to thresholds by position, so reordering the thresholds means reordering
    // these texts. A typed 12,5 is saved as the number 12.5, and comparing the dump also fixes the
    // order of the keys.
    EXPECT_EQ(Json(tempiFraudPolicyToSave(false, texts)).dump(),
              u"{\"enabled\":false,\"best_days_pct\":30,\"daily_pct\":12.5,\"arrival_pct\":40,"
              "\"arrival_consistency_pct\":60,\"arrival_click_blocks_pct\":60,\"minimum_reference_days\":5,"
              "\"settling_minutes\":30}"_s);
}

} // namespace
} // namespace tempi
