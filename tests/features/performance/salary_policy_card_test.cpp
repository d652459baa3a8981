/*
 * Drives the card that shows and edits the salary policy: the threshold derived for trainees, the
 * defaults without a policy, and a save that succeeds, is refused or stays unconfirmed. Typed text
 * is checked on the card first; a valid policy then goes to the save callback, which returns an
 * attempt that the card runs and reports on. Saves finish asynchronously, so the tests wait for
 * what the card shows before they count results.
 */
#include <gtest/gtest.h>

#include "core/errors.h"
#include "features/performance/tempi_salary_policy_card.h"
#include "support/ui/pictures.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

// The trainee threshold is the typed one less 1, so "18,5" gives "17,5". Text that is no number,
// or lies outside the range above 1 and up to 20, gives a dash.
TEST(SalaryPolicyCard, TheTraineeThresholdFollowsTheTypedOne) {
    const QList<std::pair<QString, QString>> cases{{u"18,5"_s, u"17,5"_s}, {u"20"_s, u"19"_s}, {u"1"_s, u"—"_s},
                                                   {u"20,5"_s, u"—"_s},    {u"abc"_s, u"—"_s}, {u" 2 "_s, u"1"_s}};
    for (const auto& [typed, trainee] : cases)
        EXPECT_EQ(tempiTraineeThresholdText(typed), trainee) << typed.toStdString();

    EXPECT_TRUE(tempiSalaryPolicyInputError(0, 18, 20));
    EXPECT_TRUE(tempiSalaryPolicyInputError(100000, 1, 20));
    EXPECT_TRUE(tempiSalaryPolicyInputError(100000, 20.5, 20));
    // 20 itself is accepted: the upper limit belongs to the range, while the lower limit of 1 does
    // not.
    EXPECT_FALSE(tempiSalaryPolicyInputError(100000, 20, 20));
}

// The defaults are a ceiling of 100000, a threshold of 18 and so 17 for trainees, 20 % and the
// sales cap switched on.
TEST(SalaryPolicyCard, WithoutAPolicyItShowsTheDefaultsAndNothingIsEditable) {
    ViewDriver window(TempiSalaryPolicyCard{.editable = true, .baseDays = 26}, {1400, 300});
    EXPECT_TRUE(window.texts(u"tempi-policy-ceiling").contains(u"100000"_s));
    EXPECT_TRUE(window.texts(u"tempi-policy-threshold").contains(u"18"_s));
    EXPECT_TRUE(window.shows(u"20 %"));
    EXPECT_TRUE(window.shows(u"Activé"));
    EXPECT_TRUE(window.shows(u"17"));
    EXPECT_TRUE(window.shows(u"26"));
    // The editable flag is not enough for a save button: this card has neither a policy nor a save
    // callback.
    EXPECT_FALSE(window.shows(u"tempi-policy-save"));
    // The ceiling's label takes two lines: its field still lies level with the others.
    EXPECT_EQ(window.bounds(u"tempi-policy-ceiling").bottom(), window.bounds(u"tempi-policy-threshold").bottom());
}

TEST(SalaryPolicyCard, AnEditorSavesTheTypedPolicyAndKeepsItThroughARefusal) {
    std::optional<TempiSalaryPolicyInput> sent;
    bool refuse = false;
    int saved = 0;
    // Every value differs from the card's defaults, so a field that fell back to its default while
    // saving would be noticed.
    const TempiSalaryPolicy policy{.normalThresholdNote = 16,
                                   .canEdit = true,
                                   .traineeSalaryCeilingFcfa = 80000,
                                   .overtimeMaxPercent = 10,
                                   .overtimeSalesCapEnabled = false};
    // Building the attempt only records the input. The inner function does the write and reads the
    // refusal flag when it runs, which lets the same callback succeed first and fail later.
    const auto write = [&](TempiSalaryPolicyInput input) {
        sent = input;
        return TempiWriteAttempt{
            .write =
                [&] { return refuse ? Future<>::failed(BackendError(u"42501"_s, u"denied"_s)) : Future<>::ready(); },
            .words = {.subject = u"l’enregistrement des seuils"_s, .feminine = false}};
    };
    ViewDriver window(
        TempiSalaryPolicyCard{
            .policy = policy, .editable = true, .baseDays = 26, .save = write, .onSaved = [&] { ++saved; }},
        {1400, 300});
    // A threshold of 1 is stopped on the card: the message appears and the callback is not called,
    // so nothing has been recorded.
    window.fill(u"tempi-policy-threshold", u"1"_s);
    window.tap(u"tempi-policy-save");
    EXPECT_TRUE(window.shows(u"Plafond positif requis et seuil normal supérieur à 1, au plus 20."));
    EXPECT_FALSE(sent);

    window.fill(u"tempi-policy-threshold", u"18,5"_s);
    EXPECT_TRUE(window.shows(u"17,5"));
    window.tap(u"tempi-policy-save");
    ASSERT_TRUE(sent);
    // The comma text arrives as the number 18.5, and the three fields that were not touched are
    // sent with the policy's own values.
    EXPECT_EQ(sent->normalThresholdNote, 18.5);
    EXPECT_EQ(sent->traineeSalaryCeilingFcfa, 80000);
    EXPECT_EQ(sent->overtimeMaxPercent, 10);
    EXPECT_FALSE(sent->overtimeSalesCapEnabled);
    // The button must be back before the count is read, as the save callback runs when the write
    // has completed.
    EXPECT_TRUE(window.waitFor(u"tempi-policy-save"));
    EXPECT_EQ(saved, 1);

    // From here the write fails with a backend error, which the card words as a missing right. The
    // typed 18,5 must stay, although the given policy still says 16, so the user can try again;
    // the count of saves stays at 1.
    refuse = true;
    window.tap(u"tempi-policy-save");
    EXPECT_TRUE(
        window.waitFor(u"Refusé : l’enregistrement des seuils, votre compte n’a pas ce droit dans cet espace."_s));
    EXPECT_TRUE(window.texts(u"tempi-policy-threshold").contains(u"18,5"_s));
    EXPECT_EQ(saved, 1);
}

TEST(SalaryPolicyCard, PicturesOfTheCard) {
    const TempiSalaryPolicy policy{.normalThresholdNote = 16, .canEdit = true, .traineeSalaryCeilingFcfa = 80000};
    ViewDriver window(TempiSalaryPolicyCard{.policy = policy, .editable = true, .baseDays = 26, .canExpand = true},
                      {1400, 200});
    takePictures(window, u"salary-policy-card"_s);
}

// The longest message that a save leaves under the row, with its action, on a laptop as on a wide screen.
TEST(SalaryPolicyCard, PicturesOfAnUnconfirmedSave) {
    const TempiSalaryPolicy policy{.normalThresholdNote = 16, .canEdit = true, .traineeSalaryCeilingFcfa = 80000};
    // Both the write and the check whether it landed fail with a network error, so the card can
    // call the save neither done nor refused. It says that it is unconfirmed and offers a check.
    const auto lost = [](TempiSalaryPolicyInput) {
        return TempiWriteAttempt{.write = [] { return Future<>::failed(NetworkError(u"reset"_s)); },
                                 .landed = [] { return Future<bool>::failed(NetworkError(u"reset"_s)); },
                                 .words = {.subject = u"l’enregistrement des seuils"_s, .feminine = false}};
    };
    ViewDriver window(TempiSalaryPolicyCard{.policy = policy, .editable = true, .baseDays = 26, .save = lost},
                      {1400, 200});
    // Nothing was typed: the policy's own values are valid and can be saved as they stand.
    window.tap(u"tempi-policy-save");
    ASSERT_TRUE(window.waitFor(u"tempi-policy-write-check"));
    EXPECT_TRUE(window.showsPart(u"L’enregistrement des seuils n’est pas confirmé"));
    takePictures(window, u"salary-policy-card-unconfirmed"_s);
}

} // namespace
} // namespace tempi
