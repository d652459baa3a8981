/*
 * Sends a write, works out what became of it and words the result in French. A form's write goes
 * through TempiFormWriteRun: send runs the task, a lost answer leads on to check, and both change
 * phase and message only through enter, which rebuilds the owner. notice and actions read that
 * phase and message back to show the text and to hold the buttons. tempiRunManagementWrite serves
 * pages instead, with a busy flag, an error text and a reload in place of phases.
 */
#include "ui/kit/tempi_form_write.h"

#include "backend/write_outcome.h"
#include "ui/kit/buttons.h"
#include "ui/kit/dialogs.h"
#include "ui/kit/live_notice.h"
#include "ui/view/interactive.h"

#include <QKeyEvent>

namespace tempi {
namespace {

// Lets a subject, written without a capital, open a sentence; an empty one has no first letter to
// index.
QString capitalised(QString text) {
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

/// "prise" or "pris", for the subject's gender.
QString agreed(QString participle, const TempiWriteWords& words) {
    return words.feminine ? participle + u'e' : participle;
}

// The first match wins, so the general answer stands last. Each cause is a fragment without
// capital or full stop, because the caller sets it inside "Refusé : %1, %2.".
QString commonRefusalCause(const Failure& failure) {
    if (isSessionRefusal(failure)) return u"votre session n’est plus valide, reconnectez-vous"_s;
    if (isAccessRefusal(failure)) return u"votre compte n’a pas ce droit dans cet espace"_s;
    if (isConflictRefusal(failure)) return u"les données ont changé entre-temps, actualisez puis vérifiez"_s;
    if (failure.backendCode() == u"23505") return u"un élément identique existe déjà"_s;
    return u"le serveur ne l’accepte pas"_s;
}

QString refusalCause(const Failure& failure, const TempiWriteWords& words) {
    const QString cause = words.refusalCause ? words.refusalCause(failure) : QString();
    return cause.isEmpty() ? commonRefusalCause(failure) : cause;
}

/// A task that throws before it hands a future over fails like one that fails later.
template <class T>
Future<T> begun(const Task<T>& task) {
    // Without the catch, a throw from the task itself would leave the coroutine before the phase
    // changed back, and the form would stay busy.
    try {
        return task();
    } catch (...) {
        return Future<T>::failed(Failure::current());
    }
}

// With the feminine subject "la création de l’équipe" this begins "La création de l’équipe n’est
// pas confirmée".
QString checkingText(const TempiWriteWords& words) {
    return u"%1 n’est pas %2 : la réponse du serveur s’est perdue. Vérification en cours…"_s.arg(
        capitalised(words.subject), agreed(u"confirmé"_s, words));
}

} // namespace

QString tempiWriteFailureText(const Failure& failure, const TempiWriteWords& words) {
    switch (writeFailureOf(failure)) {
    // Both texts go in through one arg call, which replaces in a single pass: a "%2" inside the
    // subject would stay as typed.
    case WriteFailure::refused: return u"Refusé : %1, %2."_s.arg(words.subject, refusalCause(failure, words));
    case WriteFailure::invalid:
        return u"Refusé : %1, une valeur saisie n’est pas valide. Corrigez-la puis réessayez."_s.arg(words.subject);
    case WriteFailure::unavailable:
        return u"Service indisponible : %1 n’a pas été %2 en compte. Réessayez dans un instant."_s.arg(
            words.subject, agreed(u"pris"_s, words));
    case WriteFailure::notConfirmed: return checkingText(words);
    }
    // A value that no case handles is told like a lost answer, which claims neither success nor
    // refusal.
    return checkingText(words);
}

QString tempiWriteUnconfirmedText(const TempiWriteWords& words) {
    return u"%1 n’est pas %2 : la réponse du serveur s’est perdue. Actualisez pour vérifier avant de réessayer ; "
           u"rien ne sera renvoyé automatiquement."_s.arg(capitalised(words.subject), agreed(u"confirmé"_s, words));
}

QString tempiPageWriteUnconfirmedText(const TempiWriteWords& words) {
    return u"%1 n’est pas %2 : la réponse du serveur s’est perdue. La page a été relue : vérifiez ce qu’elle montre "
           u"avant de réessayer."_s.arg(capitalised(words.subject), agreed(u"confirmé"_s, words));
}

QString tempiWriteFoundText(bool landed, const TempiWriteWords& words) {
    if (landed)
        return u"La réponse du serveur s’est perdue, mais une nouvelle lecture montre que %1 a bien été %2."_s.arg(
            words.subject, agreed(u"appliqué"_s, words));
    return u"La réponse du serveur s’est perdue, et une nouvelle lecture montre que %1 n’a pas été %2. Vous pouvez "
           u"réessayer."_s.arg(words.subject, agreed(u"appliqué"_s, words));
}

/// The steps of a write, kept alive with the view that shows it by the owning pointer they hold.
struct TempiFormWriteRun {
    std::shared_ptr<ViewState> owner;
    // Not owned: it stays valid only if the owner keeps the TempiFormWrite alive.
    TempiFormWrite* write;

    void enter(TempiFormWrite::Phase phase, QString message) const {
        write->phase_ = phase;
        write->message_ = std::move(message);
        // The tasks are kept only for as long as a check may need them.
        if (phase == TempiFormWrite::Phase::ready) write->last_ = {};
        // Comes last, so that the rebuilt view reads the new phase and message.
        owner->rebuild();
    }

    // Static, with the run taken by value: the coroutine's frame then holds the owner across each
    // wait, which a member coroutine's bare this would not.
    static Future<bool> send(TempiFormWriteRun run, TempiWriteAttempt attempt) {
        TempiFormWrite& write = *run.write;
        if (!write.maySend()) co_return false;
        write.last_ = attempt;
        run.enter(TempiFormWrite::Phase::sending, {});
        const auto sent = co_await settle(begun(attempt.write));
        if (sent.ok()) {
            run.enter(TempiFormWrite::Phase::ready, {});
            co_return true;
        }
        // Only a lost answer goes on to check. Any other failure puts the form back to ready with
        // its text, so the user can send again.
        if (writeFailureOf(sent.failure()) != WriteFailure::notConfirmed) {
            run.enter(TempiFormWrite::Phase::ready, tempiWriteFailureText(sent.failure(), attempt.words));
            co_return false;
        }
        co_return co_await check(run);
    }

    static Future<bool> check(TempiFormWriteRun run) {
        // A copy, because enter empties last_ on the way back to ready.
        const TempiWriteAttempt attempt = run.write->last_;
        if (!attempt.landed) {
            run.enter(TempiFormWrite::Phase::unconfirmed, tempiWriteUnconfirmedText(attempt.words));
            co_return false;
        }
        run.enter(TempiFormWrite::Phase::checking, checkingText(attempt.words));
        const auto landed = co_await settle(begun(attempt.landed));
        // The read failed too, so nothing is known yet; last_ is kept, and a later check can run
        // the same read again.
        if (!landed.ok()) {
            run.enter(TempiFormWrite::Phase::unconfirmed, tempiWriteUnconfirmedText(attempt.words));
            co_return false;
        }
        // Either answer settles the write: found applied, the message is empty and the result
        // true; found absent, the text says so and the form may send again.
        run.enter(TempiFormWrite::Phase::ready, landed.value() ? QString() : tempiWriteFoundText(false, attempt.words));
        co_return landed.value();
    }
};

Future<bool> TempiFormWrite::send(ViewState& owner, TempiWriteAttempt attempt) {
    return TempiFormWriteRun::send({owner.self<ViewState>(), this}, std::move(attempt));
}

Future<bool> TempiFormWrite::check(ViewState& owner) {
    // Only an unconfirmed write has something to read again; in any other phase this gives false
    // at once and starts nothing.
    if (phase_ != Phase::unconfirmed) return Future<bool>::ready(false);
    return TempiFormWriteRun::check({owner.self<ViewState>(), this});
}

void TempiFormWrite::clearMessage() {
    // While checking or unconfirmed the message still describes an open question, so it stays. The
    // owner is not rebuilt here.
    if (phase_ == Phase::ready) message_.clear();
}

View TempiFormWrite::notice(Callback<> onCheck, QString name) const {
    const Tone tone = phase_ == Phase::checking ? Tone::info : unconfirmed() ? Tone::warning : Tone::danger;
    return LiveNotice{.text = message_,
                      .tone = tone,
                      .action = when(unconfirmed(), Button{.name = name + u"-check",
                                                           .label = u"Actualiser"_s,
                                                           .icon = Icons::refresh,
                                                           .onTap = std::move(onCheck)})};
}

// Left unconfirmed, the write is neither busy nor sendable: the user can still leave the form, but
// cannot send a second time.
Views TempiFormWrite::actions(Button cancel, Button send) const {
    cancel.onTap = tapIf(!busy(), std::move(cancel.onTap));
    send.busy = busy();
    send.onTap = tapIf(maySend(), std::move(send.onTap));
    return {std::move(cancel), std::move(send)};
}

Views TempiFormWrite::actions(Callback<> onCancel, Button send) const {
    return actions(Button{.label = u"Annuler"_s, .kind = ButtonKind::text, .onTap = std::move(onCancel)},
                   std::move(send));
}

// The struct holds references and is read after each wait, so the caller must keep the page, its
// flag and its error alive until this ends.
Future<> tempiRunManagementWrite(TempiManagementWrite page, Task<> write, Task<> reload,
                                 std::function<QString(const Failure&)> failureText) {
    page.busy = true;
    page.error.clear();
    page.page.rebuild();
    const auto done = co_await settle(write());
    const bool lost = !done.ok() && writeFailureOf(done.failure()) == WriteFailure::notConfirmed;
    // A refused write skips the reload. The page stays busy during it, and mounted is asked before
    // and after because either wait can outlast the page.
    if ((done.ok() || lost) && page.page.mounted()) co_await reload();
    if (!page.page.mounted()) co_return;
    if (!done.ok()) page.error = failureText(done.failure());
    page.busy = false;
    page.page.rebuild();
}

Future<> tempiRunManagementWrite(TempiManagementWrite page, Task<> write, Task<> reload, TempiWriteWords words) {
    return tempiRunManagementWrite(page, std::move(write), std::move(reload), [words](const Failure& failure) {
        // By the time this text is asked for, the page has been reloaded, so a lost answer must
        // not get the "Vérification en cours" text of tempiWriteFailureText.
        if (writeFailureOf(failure) != WriteFailure::notConfirmed) return tempiWriteFailureText(failure, words);
        return words.unconfirmed.isEmpty() ? tempiPageWriteUnconfirmedText(words) : words.unconfirmed;
    });
}

// The key handler copies busy, so the view must be built again when it changes.
View tempiHoldingEscape(bool busy, View child) {
    return tempiHoldingDialog(
        busy, Interactive{.role = QAccessible::Grouping,
                          .onKey = [busy](const QKeyEvent& event) { return busy && event.key() == Qt::Key_Escape; },
                          .child = std::move(child)});
}

} // namespace tempi
