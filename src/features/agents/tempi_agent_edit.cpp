/*
 * Runs one edit of an agent's profile, from a fresh read through the dialog to the writes. The
 * agent and its accompaniment code are read again, and the dialog opens only if that read yields
 * exactly one editable match. The dialog's callbacks share one `Edit`, through which they save,
 * replace the address, or read the agent again to learn whether a write landed. The public entry
 * allows one such edit per window and answers whether the page must reload its roster. The save
 * and its check are a pair: what one sends, the other compares.
 */
#include "features/agents/tempi_agent_edit.h"

#include "access/tempi_access_scope.h"
#include "core/clock.h"
#include "data/api/tempi_agent_email_api.h"
#include "data/api/tempi_agent_employment_api.h"
#include "data/api/tempi_agent_profiles_api.h"
#include "ui/kit/kit.h"
#include "ui/view/element.h"

namespace tempi {
namespace {

constexpr Duration kProfileReadLimit = 25s;
constexpr Duration kCodeReadLimit = 15s;
constexpr int kDialogWidth = 960;
constexpr double kBarrierOpacity = 0.35;

const QString kReadFailed = u"Impossible de charger le nom actuel. Réessayez."_s;

/// One profile edit at a time in each window, from the first read to the last write.
namespace TempiAgentEditSession {

// Keyed by the address of the window's host, which is only compared and never followed. The set is
// created at first use and shared by all windows.
QSet<const void*>& running() {
    static QSet<const void*> windows;
    return windows;
}

} // namespace TempiAgentEditSession

// A read that fails, one that outlasts `limit` and one that answers none all come out as none, so
// the caller has a single case to handle and nothing is thrown.
template <class T>
Future<std::optional<T>> noneAfter(Future<std::optional<T>> read, Duration limit) {
    const auto outcome = co_await settle(withTimeout(std::move(read), limit));
    co_return outcome.ok() ? outcome.value() : std::nullopt;
}

// Gives the agent only from an answer for the requested workspace that also grants editing. No row
// with the id gives none, and so do two rows with the same id, since neither could be preferred.
std::optional<TempiAgentProfile> freshProfile(const std::optional<TempiAgentProfilesResult>& read,
                                              const TempiAgentEditRequest& request) {
    if (!read || read->workspaceId != request.workspaceId || !read->canEdit) return std::nullopt;
    QList<TempiAgentProfile> matching = read->agents;
    matching.removeIf(
        [&](const TempiAgentProfile& agent) { return agent.agentProfileId != request.profile.agentProfileId; });
    return matching.size() == 1 ? std::optional(matching.first()) : std::nullopt;
}

struct Edit {
    Context context;
    TempiAgentEditRequest request;
    // Set once an address change is known to have been applied. It outlives the dialog's own
    // result, so an edit closed without saving still tells the page to read its roster again.
    bool emailReplaced = false;
};

Future<> replaceEmail(std::shared_ptr<Edit> edit, QString agentProfileId, TempiAgentEmailChangeRequest change) {
    co_await TempiAgentEmailReplaceApi::sendAgentEmailReplacement(edit->request.service->api(),
                                                                  {.workspaceId = edit->request.workspaceId,
                                                                   .agentProfileId = agentProfileId,
                                                                   .oldEmail = change.oldEmail,
                                                                   .newEmail = change.newEmail});
    // Reached only when the send did not throw. After a lost answer the flag stays unset until the
    // check below finds the new address.
    edit->emailReplaced = true;
    TempiAgentEmailHistory::forget(edit->request.workspaceId);
}

/// After a lost answer: whether the agent, read again, has the new address.
Future<bool> emailReplaced(std::shared_ptr<Edit> edit, TempiAgentEmailChangeRequest change) {
    const TempiAgentEditRequest request = edit->request;
    const auto read = co_await TempiAgentProfilesApi::fetchAgentProfiles(request.service->api(),
                                                                         {.workspaceId = request.workspaceId});
    const auto fresh = freshProfile(read, request);
    // Throws instead of answering false, because false would claim that the address was not
    // replaced when nothing could be read.
    if (!fresh) throw StateError(u"agent_profile_unreadable"_s);
    const bool replaced = trimmed(fresh->email).toLower() == change.newEmail.trimmed().toLower();
    if (replaced) {
        edit->emailReplaced = true;
        TempiAgentEmailHistory::forget(request.workspaceId);
    }
    co_return replaced;
}

Future<> saveAccompanimentCode(std::shared_ptr<TempiService> service, QString workspaceId, TempiAgentProfile agent,
                               OptionalText typed, std::optional<TempiAccompanimentCode> read) {
    if (!typed) co_return;
    const QString code = tempiNormalizeAccompanimentCode(*typed);
    // The comparison uses the normalized code, so retyping the same code in another form sends
    // nothing. When no code could be read there is nothing to compare with, and the typed one is
    // sent.
    if (read && code == read->code) co_return;
    co_await TempiAgentAccompanimentCodeApi::saveAgentAccompanimentCode(service->api(),
                                                                        {workspaceId, agent.agentProfileId}, code);
}

/// The whole save, which fails as its first step that fails; the steps before it stay, and sent again they change
/// nothing more.
Future<> saveEdit(std::shared_ptr<Edit> edit, TempiAgentProfile agent, TempiAgentProfileFormResult result,
                  std::optional<TempiAccompanimentCode> code) {
    const TempiAgentEditRequest request = edit->request;
    // The right is asked again at each save, not taken from the moment the dialog opened, so a
    // right lost in between counts here.
    const bool sharedIdentity = tempiSharedIdentityAllowed(edit->context);
    co_await tempiSaveAgentProfile({agent, sharedIdentity, result, request.service, request.workspaceId});
    co_await saveAccompanimentCode(request.service, request.workspaceId, agent, result.accompanimentCode, code);
}

/// Whether the agent, read again, holds what the save sent: after a lost answer.
Future<bool> editLanded(std::shared_ptr<Edit> edit, TempiAgentProfile agent, TempiAgentProfileFormResult result,
                        std::optional<TempiAccompanimentCode> code) {
    const TempiAgentEditRequest request = edit->request;
    const auto read = co_await TempiAgentProfilesApi::fetchAgentProfiles(request.service->api(),
                                                                         {.workspaceId = request.workspaceId});
    const auto fresh = freshProfile(read, request);
    if (!fresh) throw StateError(u"agent_profile_unreadable"_s);
    // A profile that does not match settles the answer, and the code is then not read at all.
    if (!tempiAgentProfileHolds(*fresh, agent, result, tempiSharedIdentityAllowed(edit->context))) co_return false;
    if (!result.accompanimentCode || !code) co_return true;
    const auto codeNow = co_await TempiAgentAccompanimentCodeApi::fetchAgentAccompanimentCode(
        request.service->api(), {request.workspaceId, agent.agentProfileId});
    if (!codeNow) throw StateError(u"accompaniment_code_unreadable"_s);
    // Normalized as it was before sending, so the stored code is compared with what was sent and
    // not with what was typed.
    co_return codeNow->code == tempiNormalizeAccompanimentCode(*result.accompanimentCode);
}

Future<bool> editAgentProfile(std::shared_ptr<Edit> edit) {
    // A reference into the shared `Edit`, which stays valid across every wait because this
    // coroutine holds `edit` itself.
    const TempiAgentEditRequest& request = edit->request;
    const Context context = edit->context;
    if (!request.isCurrent()) co_return false;
    request.setBusy(true);
    const QString id = request.profile.agentProfileId;
    // Started here but awaited later, so it runs beside the profile read. If the profiles arrive
    // after 2 seconds, the code can hold the dialog back for about 13 more; if they take longer
    // than 15, it adds no wait.
    const auto codeRead = noneAfter(
        TempiAgentAccompanimentCodeApi::fetchAgentAccompanimentCode(request.service->api(), {request.workspaceId, id}),
        kCodeReadLimit);
    const auto profilesRead = co_await noneAfter(
        TempiAgentProfilesApi::fetchAgentProfiles(request.service->api(), {.workspaceId = request.workspaceId}),
        kProfileReadLimit);
    // Without profiles the edit ends anyway, so the code is not waited for. A missing code does
    // not stop the edit: the dialog opens with its code not editable.
    const auto code = profilesRead ? co_await codeRead : std::nullopt;
    // Comes before every early return below, so a failed read or an edit that is no longer current
    // does not leave a mounted page busy.
    if (context.mounted()) request.setBusy(false);
    if (!context.mounted() || !request.isCurrent()) co_return false;

    const auto agent = freshProfile(profilesRead, request);
    if (!agent) {
        showMessage(context, kReadFailed, Tone::danger);
        co_return false;
    }
    // Fixed for the life of the dialog, where it decides which actions are offered. `stillAllowed`
    // asks again each time it is called, for the removal, which can be confirmed much later.
    const bool shared = tempiSharedIdentityAllowed(context);
    const auto stillAllowed = [edit] {
        return edit->request.isCurrent() && edit->context.mounted() && tempiSharedIdentityAllowed(edit->context);
    };
    const auto result = co_await tempiShowDialog<TempiAgentProfileFormResult>(
        context, {.maxWidth = kDialogWidth, .barrierColor = withAlpha(Qt::black, kBarrierOpacity)},
        [=](Context, Close<TempiAgentProfileFormResult> close) -> View {
            TempiAgentProfileDialog dialog{
                .profile = *agent,
                .api = edit->request.service->api(),
                .sharedIdentityAllowed = shared,
                .save = [edit, agent = *agent,
                         code](TempiAgentProfileFormResult result) { return saveEdit(edit, agent, result, code); },
                .saved = [edit, agent = *agent,
                          code](TempiAgentProfileFormResult result) { return editLanded(edit, agent, result, code); },
                .onEditScheduleHours = edit->request.onEditScheduleHours,
                .accompanimentCode = code ? OptionalText(code->code) : OptionalText(),
                .canEditAccompanimentCode = code && code->canEdit,
                .close = close};
            // Removal and address replacement reach beyond this profile, so without the shared
            // right neither callback is set.
            if (shared) {
                dialog.onRemove = [edit, agent = *agent, stillAllowed] {
                    return tempiRemoveWorkspaceAgent(edit->context, agent, stillAllowed,
                                                     edit->request.service->client(), edit->request.workspaceId);
                };
                dialog.onReplaceEmail = {
                    .replace = [edit,
                                id](TempiAgentEmailChangeRequest change) { return replaceEmail(edit, id, change); },
                    .replaced = [edit](TempiAgentEmailChangeRequest change) { return emailReplaced(edit, change); }};
            }
            return dialog;
        });
    // The dialog closes with its result once the save or the removal is applied.
    if (!result || !context.mounted() || !request.isCurrent()) co_return edit->emailReplaced;
    co_return true;
}

} // namespace

// The mounted check must come first: the scope is looked up through the context only while that
// context is still in the tree.
bool tempiSharedIdentityAllowed(const Context& context) {
    return context.mounted() && TempiAccessScope::of(context).canManageSharedWorkspace();
}

Future<bool> tempiEditAgentProfile(Context context, TempiAgentEditRequest request) {
    const void* window = context.mounted() ? &context.element()->host() : nullptr;
    // A second request in the same window answers false at once, without reading anything or
    // showing a message. Another window may run its own edit meanwhile.
    if (!window || TempiAgentEditSession::running().contains(window)) co_return false;
    TempiAgentEditSession::running().insert(window);
    // Settled so that a failure inside the edit still reaches the removal below. Otherwise the
    // window would stay marked and refuse every later edit.
    const auto outcome = co_await settle(editAgentProfile(std::make_shared<Edit>(Edit{context, request})));
    TempiAgentEditSession::running().remove(window);
    co_return outcome.value();
}

Future<> tempiSaveAgentProfile(TempiAgentSave save) {
    // These names refer into `save`, which is taken by value and so lives as long as the
    // coroutine, across all its waits.
    const auto& [agent, shared, result, service, workspaceId] = save;
    const auto api = service->api();
    // A photo is shared with other products: only an owner of the shared identity may change it.
    if (!shared && result.avatar) throw BackendError(u"42501"_s, u"shared_identity_required"_s);
    // The photo refusal above stands before this first write, so a refused save changes nothing.
    // Without the shared right, civility and first name are sent back as `agent` held them, and
    // the form's values for both are ignored.
    co_await TempiAgentProfilesApi::upsertAgentProfile(
        api, {.workspaceId = workspaceId,
              .agentProfileId = agent.agentProfileId,
              .civility = shared ? result.civility : agent.civility,
              .displayFirstName = shared ? result.displayFirstName : agent.displayFirstName,
              .agentCode = result.agentCode,
              .roleCode = result.roleCode,
              .salaryFcfa = result.salaryFcfa,
              .salaryThresholdNote = result.salaryThresholdNote,
              .billRef = result.billRef,
              .addOrder = result.addOrder,
              .isActive = result.isActive});
    // The upload must come first, since its answer is the URL that the second call stores. If that
    // second call fails, the profile written above stays and the public name is not sent.
    if (result.avatar) {
        const QString url = co_await TempiAgentProfilesApi::uploadAgentAvatar(
            api, {workspaceId, agent.agentProfileId, result.avatar->bytes, result.avatar->mimeType,
                  result.avatar->extension});
        co_await TempiAgentProfilesApi::setAgentAvatarUrl(api, {workspaceId, agent.agentProfileId, url});
    }
    // An empty public name sends nothing, so it does not clear an existing one. The revision sent
    // is that of the profile read before the dialog opened.
    if (shared && !result.publicDisplayName.isEmpty())
        co_await TempiAgentProfilesApi::upsertAgentCodeAlias(
            api, {workspaceId, agent.agentProfileId, result.publicDisplayName, agent.publicNameRevision});
}

bool tempiAgentProfileHolds(const TempiAgentProfile& fresh, const TempiAgentProfile& before,
                            const TempiAgentProfileFormResult& result, bool shared) {
    // The sent text is cleaned before comparing, so a difference that cleaning removes does not
    // count as a lost write.
    const auto same = [](const OptionalText& stored, const QString& sent) { return stored == cleaned(sent); };
    // A stored order that is absent counts as 0, so a save that sent 0 is found again even if none
    // is stored.
    const bool profile = same(fresh.agentCode, result.agentCode) && fresh.roleCode == result.roleCode.trimmed() &&
                         fresh.salaryFcfa == result.salaryFcfa &&
                         fresh.salaryThresholdNote == result.salaryThresholdNote &&
                         same(fresh.billRef, result.billRef) && fresh.addOrder.value_or(0) == result.addOrder &&
                         fresh.isActive == result.isActive;
    // Without the shared right the save kept the old identity, so there is nothing to compare. An
    // empty civility or public name is likewise accepted whatever is stored.
    const bool identity =
        !shared || ((fresh.civility == result.civility || result.civility.isEmpty()) &&
                    (result.publicDisplayName.isEmpty() || same(fresh.auteurInvozaAlias, result.publicDisplayName)));
    // The address of the uploaded photo is not known here, so a changed URL stands as the sign
    // that it arrived. An unchanged URL counts as not saved.
    const bool photo = !result.avatar || fresh.avatarUrl != before.avatarUrl;
    return profile && identity && photo;
}

} // namespace tempi
