// What the management pages of a workspace decide alike: the workspace they are for, and whether they may write.
#pragma once

#include "core/future.h"
#include "core/text.h"
#include "ui/kit/tempi_form_write.h"
#include "ui/view/state.h"
#include "ui/view/view.h"

#include <functional>

namespace tempi {

/// Trimmed; empty when absent.
QString tempiTrimmedWorkspaceId(const OptionalText& workspaceId);

/// An owner's page writes only once a read for the very workspace now selected has come back.
bool tempiManagementPageMayWrite(const Context& context, const OptionalText& loadedWorkspaceId,
                                 const QString& selectedWorkspaceId);

/// What an invitation's or a collaborator's action says when its answer did not come back as done.
inline const QString kTempiActionNotConfirmed =
    u"Action non confirmée. Actualisez avant de réessayer ; aucun envoi automatique ne sera relancé."_s;

/// What a write of a management page marks on the page while it runs.
struct TempiManagementWrite {
    ViewState& page;
    bool& busy;
    QString& error;
};

/// Runs a write with the page busy and its error cleared. Once it went through the page is read again; once it failed
/// the page shows `failureText` of its failure. Nothing of the page is touched after it has gone.
Future<> tempiRunManagementWrite(TempiManagementWrite page, Task<> write, Task<> reload,
                                 std::function<QString(const Failure&)> failureText);

/// As above, saying what became of the write: refused, invalid or unavailable with its cause; when its answer was
/// lost, the page is read again and says that the write is not confirmed.
Future<> tempiRunManagementWrite(TempiManagementWrite page, Task<> write, Task<> reload, TempiWriteWords words);

} // namespace tempi
