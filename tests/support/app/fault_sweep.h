// Runs a journey again and again, spoiling its first request, then its second and so on. After each run nothing is
// left waiting, no write is announced that was not applied, none is applied twice, and a retry or a refresh brings
// the screen to what it shows when nothing goes wrong.
//
// Between the journey and its recovery, at a glance every few seconds until the time limits have passed, the figures
// must hold too. A figure is a text, or the label of a drawing such as a bar's five minutes, that holds a digit and
// neither a dash nor "Calcul…", inside the journey's figure region. Figures are of a kind: the name of the nearest
// named view around them and their shape, both with digits aside ("tempi-metric-Suivi # h # min",
// "tempi-5min-bucket-# #:# - #:#"), or the one thing that the view stands for, such as a day of a calendar. Each
// kind is shown whole: as a run without faults shows it at that glance or a little earlier (a retry puts off the
// polls that follow); as it was before the journey, the last data kept; or not at all, while the screen owns up to a
// failure or a wait (words of failure, "Réessayer", a value marked as read again, a spinner) or where the view around
// it says something else in its place ("À réessayer", "Calcul…", "—"). Anything else
// means nothing: a partial sum, a zero standing for "unknown", a day cut short. The journey leaves out the kinds that
// tell the time of day or of the last refresh.
//
// There is a test case for each mishap:
//
//     struct SaveSweep : FaultSweep {};
//     TEST_P(SaveSweep, Holds) { sweep({.prepare = openTheForm, .act = save, .recover = refresh}); }
//     INSTANTIATE_TEST_SUITE_P(, SaveSweep, testing::ValuesIn(kMishaps), testing::PrintToStringParamName());
//
// Every request meets each of the mishaps, one case a mishap. With TEMPIRO_SWEEP=12 only the twelfth request is
// spoilt, which is quicker when one of them fails.
#pragma once

#include <array>

#include "support/app/driver.h"

namespace tempi {

enum class Mishap {
    /// The backend refuses with a 500, and does nothing.
    errorStatus,
    /// The request never arrives, and the connection stays silent beyond the time limit.
    noAnswer,
    /// The request is served, then the connection breaks.
    lostReply,
    /// The request is served, and answered with a list for an object or an object for anything else.
    wrongShape,
    /// The backend refuses with a 500 this request and every later one, until the user retries, so that a failure
    /// which retrying by itself would hide stays on screen.
    outage,
};

inline constexpr std::array kMishaps{Mishap::errorStatus, Mishap::noAnswer, Mishap::lostReply, Mishap::wrongShape,
                                     Mishap::outage};

void PrintTo(Mishap mishap, std::ostream* out);

struct SweptWrite {
    /// Part of whatever the program says when it has saved.
    QString successWords;
    /// Read from the sandbox.
    std::function<int(Driver&)> timesApplied;
};

struct FigureRegion {
    /// The view that holds the figures.
    QString view;
    /// Patterns of the kinds of figure that are not compared: those that tell the time of day or of the last refresh,
    /// which differ from run to run, and those that fall back on another source by design.
    QStringList unchecked;
    /// Views that each stand for one thing of their own whatever form they take, such as the days of a calendar,
    /// whose figures are compared thing by thing rather than as a column: a pattern of their names, and what those
    /// names come to, digits kept. A calendar whose first day could not be read shows the second as it is.
    QList<std::pair<QString, QString>> things;
};

struct SweptJourney {
    using Step = std::function<void(Driver&)>;

    DriverOptions options;
    Instant start = kTestStart;
    /// Leads to where the journey begins; its requests are spared.
    Step prepare = [](Driver&) {};
    /// The journey. It returns early where a failure bars the way. A write that was not announced is done again.
    Step act;
    /// What the user does once every "Réessayer" has been tapped: sign in again, press the refresh button.
    Step recover;
    /// The view whose texts must come out as in a run without faults; the whole window by default.
    QString screen;
    std::optional<FigureRegion> figures;
    std::optional<SweptWrite> write;
};

class FaultSweep : public testing::TestWithParam<Mishap> {
protected:
    void sweep(const SweptJourney& journey) const;
};

} // namespace tempi
