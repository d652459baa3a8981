/*
 * Drives a small form through real taps and checks what a shared form-write helper sends, shows
 * and holds back. Each test fills a scripted backend, hands it to the form by shared pointer, and
 * later reads the same object's counters. A tap on "Créer" runs `create()`, whose write takes the
 * next scripted outcome and whose `landed` read takes the next scripted finding. The scripts have
 * to hold an entry for each call that is expected, since taking the front of an empty deque is
 * undefined. The last test leaves the form aside and checks a dialog that may be held open.
 */
#include "ui/kit/tempi_form_write.h"

#include "support/ui/pictures.h"
#include "ui/kit/kit.h"

#include <deque>
#include <variant>

namespace tempi {
namespace {

/// What the backend does with each write sent, and what each read after a lost answer finds.
struct Backend {
    // Taken from the front, one for each write; an empty optional stands for success. Not
    // consulted while `held` is given.
    std::deque<std::optional<Failure>> writes;
    // True means that the write is found applied, false that it is absent, and a Failure that the
    // read itself did not succeed.
    std::deque<std::variant<bool, Failure>> reads;
    /// When given, a write runs until it is completed.
    std::optional<Completer<>> held;
    // Rises as a write starts, whatever its outcome, while `applied` rises when a send or a check
    // ends in true. A lost answer later found applied therefore leaves both at 1.
    int sent = 0;
    int applied = 0;
    int cancelled = 0;
};

/// A form with "Annuler" and "Créer", whose write and check follow the backend's script.
struct Form {
    std::shared_ptr<Backend> backend;
    static std::shared_ptr<ViewState> createState();
};

// Taps start both coroutines and drop their futures, so a test learns the results from the
// backend's counters and the texts on show.
class FormState : public StateOf<Form> {
    Future<> create() {
        const auto backend = inputs().backend;
        // Captures the shared pointer by value and not `this`, so the backend stays alive for as
        // long as the closure does.
        const auto write = [backend]() -> Future<> {
            ++backend->sent;
            if (backend->held) return backend->held->future();
            const auto outcome = backend->writes.front();
            backend->writes.pop_front();
            return outcome ? Future<>::failed(*outcome) : Future<>::ready();
        };
        // Asks whether the write took effect after all, and sends nothing itself.
        const auto landed = [backend]() -> Future<bool> {
            const auto found = backend->reads.front();
            backend->reads.pop_front();
            if (const auto* failure = std::get_if<Failure>(&found)) return Future<bool>::failed(*failure);
            return Future<bool>::ready(std::get<bool>(found));
        };
        // The result is true when the write succeeds and also when `landed` finds it applied after
        // a lost answer.
        if (co_await write_.send(*this, {.write = write, .landed = landed, .words = {.subject = u"la création"_s}}))
            ++backend->applied;
    }

    // Run from the notice, once the state of a write is unknown: it reads again without raising
    // `sent`.
    Future<> check() {
        if (co_await write_.check(*this)) ++inputs().backend->applied;
    }

    View build(Context) override {
        const auto backend = inputs().backend;
        return Column{
            .children = {write_.notice([this] { check(); }),
                         Row{.children = write_.actions([backend] { ++backend->cancelled; },
                                                        Button{.label = u"Créer"_s, .onTap = [this] { create(); }})}}};
    }

    // Shared by `create()`, `check()` and `build()`, so the notice and the buttons reflect the
    // same write that was sent.
    TempiFormWrite write_;
};

std::shared_ptr<ViewState> Form::createState() {
    return std::make_shared<FormState>();
}

// A network error leaves open whether the write arrived, unlike the backend's own refusals above
// it in the tests' scripts, so it leads to a read.
const Failure kLost = NetworkError(u"RemoteHostClosedError"_s);

TEST(FormWrite, SaysTheCauseOfAFailureAndMaySendAgain) {
    const std::pair<Failure, QString> cases[] = {
        {BackendError(u"42501"_s, {}), u"Refusé : la création, votre compte n’a pas ce droit dans cet espace."_s},
        {BackendError(u"40001"_s, u"team_revision_conflict"_s),
         u"Refusé : la création, les données ont changé entre-temps, actualisez puis vérifiez."_s},
        {BackendError(u"22023"_s, {}),
         u"Refusé : la création, une valeur saisie n’est pas valide. Corrigez-la puis réessayez."_s},
        {BackendError(u"503"_s, {}),
         u"Service indisponible : la création n’a pas été prise en compte. Réessayez dans un instant."_s},
    };
    // The script is one failure, then a success. No reads are listed, because these failures
    // permit a second send without a check: two writes sent, one applied.
    for (const auto& [failure, text] : cases) {
        const auto backend = std::make_shared<Backend>(Backend{.writes = {failure, std::nullopt}});
        ViewDriver window(Form{backend});
        window.tap(u"Créer");
        EXPECT_TRUE(window.shows(text)) << window.texts().join(u" | ").toStdString();
        window.tap(u"Créer");
        EXPECT_EQ(backend->sent, 2);
        EXPECT_EQ(backend->applied, 1);
        EXPECT_FALSE(window.showsPart(u"Refusé"));
    }
}

TEST(FormWrite, ALostAnswerIsCheckedBeforeAnythingIsSentAgain) {
    // Found applied: done, sent once.
    auto backend = std::make_shared<Backend>(Backend{.writes = {kLost}, .reads = {true}});
    ViewDriver found(Form{backend});
    found.tap(u"Créer");
    EXPECT_EQ(backend->applied, 1);
    EXPECT_EQ(backend->sent, 1);
    EXPECT_FALSE(found.showsPart(u"confirmée"));

    // Found absent: said so, and it may be sent again.
    backend = std::make_shared<Backend>(Backend{.writes = {kLost, std::nullopt}, .reads = {false}});
    ViewDriver absent(Form{backend});
    absent.tap(u"Créer");
    EXPECT_TRUE(absent.shows(u"La réponse du serveur s’est perdue, et une nouvelle lecture montre que la création "
                             u"n’a pas été appliquée. Vous pouvez réessayer."));
    absent.tap(u"Créer");
    EXPECT_EQ(backend->sent, 2);
    EXPECT_EQ(backend->applied, 1);

    // The read fails too: nothing is sent until "Actualiser" finds out.
    backend =
        std::make_shared<Backend>(Backend{.writes = {kLost}, .reads = {Failure(BackendError(u"503"_s, {})), true}});
    // The first read fails, so the second tap on "Créer" must send nothing; the single scripted
    // write is already used up. "Actualiser" then takes the second read, which is true.
    ViewDriver unknown(Form{backend});
    unknown.tap(u"Créer");
    EXPECT_TRUE(unknown.showsPart(u"La création n’est pas confirmée : la réponse du serveur s’est perdue. Actualisez"));
    unknown.tap(u"Créer");
    EXPECT_EQ(backend->sent, 1);
    unknown.tap(u"Actualiser");
    EXPECT_EQ(backend->sent, 1);
    EXPECT_EQ(backend->applied, 1);
    EXPECT_FALSE(unknown.shows(u"Actualiser"));
}

TEST(FormWrite, WhileItsWriteRunsTheFormIsNeitherLeftNorSentAgain) {
    // With `held` given the write's future stays pending, so the taps below fall in the middle of
    // a running write.
    const auto backend = std::make_shared<Backend>(Backend{.held = Completer<>()});
    ViewDriver window(Form{backend});
    window.tap(u"Créer");
    window.tap(u"Annuler");
    window.tap(u"Créer");
    EXPECT_EQ(backend->sent, 1);
    EXPECT_EQ(backend->cancelled, 0);

    backend->held->complete();
    // Completing the write happens outside the driver, which catches up after its own actions
    // only, so the pump lets `create()` resume before the counter is read.
    pump();
    EXPECT_EQ(backend->applied, 1);
    window.tap(u"Annuler");
    EXPECT_EQ(backend->cancelled, 1);
}

TEST(FormWrite, ADialogHeldByItsWriteStaysOpenWhateverIsPressedBesideIt) {
    // The case that is not held shows that the click really reaches the area beside the dialog and
    // closes it.
    for (const bool held : {true, false}) {
        Context page;
        // The comma keeps the builder's context in `page` before returning the text, so that the
        // dialog can be opened from outside the build.
        ViewDriver window(Builder{[&](Context context) { return page = context, Text{.text = u"Page"_s}; }});
        tempiShowDialog(page, {}, [held](Context, Close<>) {
            return DialogBody{.title = u"Envoi"_s, .content = tempiHoldingDialog(held, Text{.text = u"Formulaire"_s})};
        });
        pump();
        ASSERT_TRUE(window.shows(u"Formulaire"));
        window.clickAt({4, 4});
        EXPECT_EQ(window.shows(u"Formulaire"), held);
        window.press(Qt::Key_Escape);
        EXPECT_EQ(window.shows(u"Formulaire"), held);
    }
}

} // namespace
} // namespace tempi
