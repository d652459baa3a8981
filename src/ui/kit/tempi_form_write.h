// The one way a write tells its outcome. A form stays open, busy, until its write is applied; when the backend refuses
// it, cannot take it or finds a value invalid, the form keeps what was typed and says so; when the answer is lost, the
// form says that the write is not confirmed, reads again, and offers to send it again only once that read shows that
// it did not land.
//
//     Future<> save() {
//         const bool applied = co_await write_.send(*this, {.write = [=] { return saveTeam(draft); },
//                                                           .landed = [=] { return teamExists(draft.name); },
//                                                           .words = {.subject = u"la création de l’équipe"_s}});
//         if (applied) inputs().close(draft);
//     }
//
// and in its build: fields disabled while `write_.busy()`, `write_.notice([this] { write_.check(*this); })` above the
// actions, and the actions themselves from `write_.actions(inputs().onCancel, Button{...})`.
#pragma once

#include "core/future.h"
#include "ui/kit/buttons.h"
#include "ui/view/state.h"

#include <functional>
#include <memory>
#include <optional>

namespace tempi {

/// How a write is named in what the form says.
struct TempiWriteWords {
    /// The write as the object of a sentence, without a capital: "la création de l’équipe", "l’enregistrement des
    /// horaires".
    QString subject;
    /// For the agreement of "prise", "confirmée" and "appliquée" with the subject.
    bool feminine = true;
    /// Why the backend refused it, where the page knows better than the common causes; empty for those.
    std::function<QString(const Failure&)> refusalCause;
    /// What a page says of a lost answer where reading the page again cannot tell what became of the write; empty
    /// for the common text.
    QString unconfirmed;
};

/// What a failed write says. A lost answer is said as not confirmed: this is the text while it is checked again.
QString tempiWriteFailureText(const Failure& failure, const TempiWriteWords& words);

/// What a write's failure says when nothing can be read again to check it: not confirmed, and "Actualisez" before
/// sending again.
QString tempiWriteUnconfirmedText(const TempiWriteWords& words);

/// What a write started from a page, rather than a form, says when its answer was lost: the page has been read again,
/// and shows what the write came to.
QString tempiPageWriteUnconfirmedText(const TempiWriteWords& words);

/// What a page says once it has read again after a lost answer, and the read tells: the write was applied, or it was
/// not and may be sent again.
QString tempiWriteFoundText(bool landed, const TempiWriteWords& words);

/// Where a write's tasks leave what the backend stored of the value sent, once it is applied or found applied, for
/// the form to show: made anew for each write sent.
template <class T>
using TempiStoredSetting = std::shared_ptr<std::optional<T>>;

/// Its tasks are kept while the write runs or is left unconfirmed: let them capture values, and not the form's own
/// state, which would then hold itself.
struct TempiWriteAttempt {
    Task<> write;
    /// Read again after a lost answer: true when the write is found applied, false when it is found absent, a failure
    /// when the read fails too. Without it, a lost answer leaves the write unconfirmed.
    Task<bool> landed;
    TempiWriteWords words;
};

class TempiFormWrite {
public:
    enum class Phase {
        /// Nothing sent, or the last write was refused, or found absent: it may be sent.
        ready,
        sending,
        /// The answer was lost, and the backend is read again.
        checking,
        /// The answer was lost and reading again did not tell: nothing more is sent until a read tells.
        unconfirmed,
    };

    Phase phase() const { return phase_; }
    bool busy() const { return phase_ == Phase::sending || phase_ == Phase::checking; }
    bool maySend() const { return phase_ == Phase::ready; }
    bool unconfirmed() const { return phase_ == Phase::unconfirmed; }
    /// Why the last write was not applied, or what is being checked; empty once applied.
    const QString& message() const { return message_; }
    /// True while the message tells of a failure rather than a check in progress.
    bool failed() const { return !message_.isEmpty() && phase_ != Phase::checking; }

    /// Sends the write for `owner`, which shows this and is rebuilt as it changes. Gives true once the write is
    /// applied, or found applied after a lost answer. Does nothing and gives false unless it may send.
    Future<bool> send(ViewState& owner, TempiWriteAttempt attempt);

    /// After a write left unconfirmed, reads again: true when it is found applied.
    Future<bool> check(ViewState& owner);

    /// Forgets a refusal's message, as when the user changes what was refused.
    void clearMessage();

    /// The message where the form shows it, above its actions: a check in progress, or a failure; when the write is
    /// left unconfirmed, with "Actualiser", which calls `onCheck` to read again.
    View notice(Callback<> onCheck, QString name = u"tempi-form-write"_s) const;

    /// The way out of the form and its send action, as a dialog held open by its write shows them: `cancel` takes no
    /// tap while the write runs, and `send` spins then and takes its tap only while it may send.
    Views actions(Button cancel, Button send) const;
    /// The same with "Annuler" as the way out.
    Views actions(Callback<> onCancel, Button send) const;

private:
    friend struct TempiFormWriteRun;

    Phase phase_ = Phase::ready;
    QString message_;
    TempiWriteAttempt last_;
};

/// What a write of a management page marks on the page while it runs.
struct TempiManagementWrite {
    ViewState& page;
    bool& busy;
    QString& error;
};

/// Runs a write with the page busy and its error cleared. Once it went through, or its answer was lost, the page is
/// read again; once it failed the page shows `failureText` of its failure. Nothing of the page is touched after it has
/// gone.
Future<> tempiRunManagementWrite(TempiManagementWrite page, Task<> write, Task<> reload,
                                 std::function<QString(const Failure&)> failureText);

/// As above, saying what became of the write: refused, invalid or unavailable with its cause; when its answer was
/// lost, the page is read again and says that the write is not confirmed.
Future<> tempiRunManagementWrite(TempiManagementWrite page, Task<> write, Task<> reload, TempiWriteWords words);

/// A dialog's content, which neither Escape nor a click beside it closes while `busy`, as while its write runs.
View tempiHoldingEscape(bool busy, View child);

} // namespace tempi
