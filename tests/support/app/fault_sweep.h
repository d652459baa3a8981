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
// The sweep is one test program's suite, "Sweep", with a case for each journey and mishap. A page adds its journeys
// beside its other tests:
//
//     const bool kSwept = sweepJourney("ProfileSave", {.prepare = openTheForm, .act = save, .recover = refresh});
//
// The first five mishaps meet every request of the journey in turn. The others meet each kind of request once,
// its first during the journey and its first afterwards, which takes in the polls and the late loads; those of the
// wire meet them over the loopback, for the journeys that ask for it. A journey in several parts is swept in as many
// cases for each mishap ("SignInToOverview_NoAnswer_2of4"), the second of four meeting the second request, the
// sixth and so on. With TEMPIRO_SWEEP=12 only the twelfth request, or the twelfth kind, is spoilt, which is quicker
// when one of them fails.
//
// After the recovery, the screen's texts and what it offers (its controls, their labels, tooltips and states) must be
// those of a run without faults. Under spoilt values they are not compared, nor are the figures before: a spoilt value
// may be one that the program reads once a session and keeps, such as the dashboard's zone.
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
    /// Refused as the program tells refusals apart, a kind for each request in turn: a rejected token (401 and
    /// PGRST301), a lacking right (42501), a missing procedure (PGRST202), too many requests (429), a service
    /// unavailable (503), and a proxy's page of HTML.
    refusal,
    /// Served and answered in its own shape, with the values of its fields spoilt, a kind for each request in turn:
    /// of another type, null, or out of range.
    badValues,
    /// Served, and answered within its time limit but after the answers to the requests that follow.
    outOfOrder,
    // Over the wire only.
    /// Served, and the connection closes halfway through the body that the answer announced.
    cutShort,
    /// Served, and the connection closes without an answer.
    closedConnection,
    /// Not served: the answer sends the client back to the same address.
    redirect,
    /// Served, and the answer announces a body larger than the program reads.
    oversizedBody,
};

inline constexpr std::array kMishaps{Mishap::errorStatus, Mishap::noAnswer, Mishap::lostReply, Mishap::wrongShape,
                                     Mishap::outage,      Mishap::refusal,  Mishap::badValues, Mishap::outOfOrder};
inline constexpr std::array kWireMishaps{Mishap::cutShort, Mishap::closedConnection, Mishap::redirect,
                                         Mishap::oversizedBody};

void PrintTo(Mishap mishap, std::ostream* out);

struct SweptWrite {
    /// Part of whatever the program says when it has saved.
    QString successWords;
    /// Read from the sandbox.
    std::function<int(Driver&)> timesApplied;
    /// In place of the words, for a write whose success is what the screen does, such as a file handed over.
    std::function<bool(Driver&)> announced;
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

/// Tuesday 2 June 2026. The month began on a Monday, so its calendar has two days to load, and a month's figures
/// hold a day and a half: a journey that starts then makes few requests to spoil, and each reads little.
inline constexpr Instant kEarlyInTheMonth = std::chrono::sys_days{2026y / 6 / 2} + 14h + 20min;

struct SweptJourney {
    using Step = std::function<void(Driver&)>;

    DriverOptions options;
    /// Each pass opens its pages anew, and a page that shows the month reads a day and a half of it then rather than
    /// seventeen days. A journey through a period of its own starts where that period lies.
    Instant start = kEarlyInTheMonth;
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
    /// Swept over the wire too.
    bool overTheWire = false;
    /// Each mishap is swept in so many tests, each meeting its share of the requests, so that a journey of many
    /// requests is swept on several cores at once.
    int parts = 1;
};

/// The form of a swept journey's write.
struct SweptForm {
    /// The dialog that holds it.
    QString dialog;
    /// Opens the dialog and fills it in; false when it could not. Without it, `opener` is tapped once it is on show
    /// and, the dialog come, each of `fields` (a field's name or label) is filled in with its text.
    std::function<bool(Driver&)> open;
    QString opener;
    QList<std::pair<QString, QString>> fields;
    /// What sends it.
    QString send;
    /// Let pass after reading again to check a lost answer, and after sending.
    Duration checked = 2s;
    Duration sent = 5s;
    /// What confirms the sending when the form asks first; none when it does not.
    QString confirm = {};
    /// What reads again to check an unconfirmed write.
    QString check = u"tempi-form-write-check"_s;
};

/// Opens and fills the form unless it is still open from a run that a mishap cut short, checks an unconfirmed write
/// as the form asks the user to, and sends it if it is still open. False when the form could not be opened.
bool sendSweptForm(Driver& app, const SweptForm& form);

/// Adds a journey to the sweep under every mishap, and gives true.
bool sweepJourney(const char* name, SweptJourney journey);

struct SweepCase {
    std::string journey;
    Mishap mishap;
    /// Of the journey's parts, from 1.
    int part = 1;
    int parts = 1;
};

void PrintTo(const SweepCase& sweepCase, std::ostream* out);

/// Every journey under every mishap, those over the wire included; as the sweep's parameters.
std::vector<SweepCase> sweepCases();
std::string nameOfCase(const testing::TestParamInfo<SweepCase>& info);

class FaultSweep : public testing::TestWithParam<SweepCase> {
protected:
    void sweep() const;
};

} // namespace tempi
