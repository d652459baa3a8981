// Runs a journey again and again, spoiling its first request, then its second and so on. After each run nothing is
// left waiting, no write is announced that was not applied, none is applied twice, and a retry or a refresh brings
// the screen to what it shows when nothing goes wrong. Its test cases can run side by side:
//
//     struct SaveSweep : FaultSweep {};
//     TEST_P(SaveSweep, Holds) { sweep({.prepare = openTheForm, .act = save, .recover = refresh}); }
//     INSTANTIATE_TEST_SUITE_P(, SaveSweep, testing::ValuesIn(sweepCases(2)), testing::PrintToStringParamName());
//
// Set TEMPIRO_SWEEP_REQUEST to a request's position, as a failure gives it, to run that one alone.
#pragma once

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
};

/// One test case: a mishap, for every `shares`-th request beginning with the `share`-th.
struct SweepCase {
    Mishap mishap;
    int share;
    int shares;
};

void PrintTo(const SweepCase& sweepCase, std::ostream* out);

/// More `shares` make more and shorter test cases.
std::vector<SweepCase> sweepCases(int shares);

struct SweptWrite {
    /// Part of whatever the program says when it has saved.
    QString successWords;
    /// Read from the sandbox.
    std::function<int(Driver&)> timesApplied;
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
    std::optional<SweptWrite> write;
};

class FaultSweep : public testing::TestWithParam<SweepCase> {
protected:
    void sweep(const SweptJourney& journey) const;
};

} // namespace tempi
