/*
 * Loads the signed-in account with its workspaces and draws them, together with the forms that
 * create or join one. A full load reads the account, then the first directory page, and replaces
 * what was listed; later pages are checked and appended to it. Both kinds of load share one
 * generation counter, so an answer overtaken by a newer full load is dropped. A change to another
 * user discards the selection and open forms and starts a full load. What is drawn follows from
 * the loading flag, the account and the two form flags, in that order.
 */
#include "features/account/tempi_identity_account_page.h"

#include "access/identity/tempi_identity_protocol.h"
#include "core/generation.h"
#include "core/log.h"
#include "features/account/tempi_account_deletion_request.h"
#include "features/account/tempi_workspace_access.h"
#include "features/account/tempi_workspace_forms.h"
#include "features/session/tempi_tab_title.h"
#include "ui/kit/kit.h"
#include "ui/kit/live_notice.h"

namespace tempi {
namespace {

constexpr int kColumnWidth = 720;
constexpr int kSectionGap = 24;

const QString kLoadFailed = u"Impossible de charger vos espaces. Vérifiez votre connexion puis actualisez."_s;

/// What an account without a verified address is given in place of a directory call.
Json emptyDirectory() {
    // Shaped like a directory answer, so fetch() can pass it through the same parser as a real
    // page.
    return JsonObject{{"contract_version", 2}, {"items", JsonArray{}}, {"has_more", false}};
}

View backToWorkspaces(Callback<> onTap, bool enabled = true) {
    return Box{.align = Qt::AlignLeft,
               .child = Button{.label = u"Retour à mes espaces"_s,
                               .icon = Icons::arrow_back,
                               .kind = ButtonKind::text,
                               .tone = Tone::neutral,
                               .onTap = tapIf(enabled, std::move(onTap))}};
}

// State is changed by full loads, by further pages and by taps. Whatever resumes after a wait must
// first check that the view is still mounted.
class AccountPageState : public StateOf<TempiIdentityAccountPage> {
    struct Loaded {
        TempiIdentityAccount account;
        TempiIdentityDirectory directory;
    };

    void started() override {
        invitationMode_ = inputs().startInInvitationMode;
        // Subscribed before the first load, so that a change of user during that load is noticed
        // too.
        authChanges_ = inputs().listenAuthChanges([this] { authChanged(); });
        load();
    }

    void disposed() override { authChanges_.cancel(); }

    /// A token refreshed for the user being loaded changes nothing; any other user starts again.
    void authChanged() {
        if (inputs().api->currentUserId() == startedFor_) return;
        // The selection and both forms belong to the previous user, so they are dropped before the
        // load for the new one begins.
        selected_.reset();
        creating_ = false;
        invitationMode_ = false;
        load();
    }

    // Static, with its arguments taken by value: the coroutine keeps its own copies and does not
    // touch the view, which may be gone when an answer arrives.
    static Future<Loaded> fetch(std::shared_ptr<TempiIdentityApi> api, OptionalText userId) {
        // Thrown inside the coroutine, this becomes a failed outcome in load(), so a signed-out
        // user gets the load error rather than an escaping exception.
        if (!userId) throw StateError(u"Identity session required"_s);
        const auto account = TempiIdentityAccount::fromResponse(co_await api->context(), *userId);
        // The account has to be read first, because it decides whether the directory is asked for
        // at all.
        const Json page = account.emailVerified ? co_await api->workspaces() : emptyDirectory();
        co_return Loaded{account, TempiIdentityDirectory::fromResponse(page)};
    }

    // Clears the account before waiting, so body() shows the loading state instead of the old
    // list. Calling it during another load is allowed: the newer call wins.
    Future<void> load() {
        const auto turn = loads_.next();
        // Recorded before the wait: authChanged() compares with this user while the answer is
        // still on its way, and the same id is handed to fetch().
        startedFor_ = inputs().api->currentUserId();
        loading_ = true;
        message_.reset();
        set(account_, std::nullopt);
        const auto outcome = co_await settle(fetch(inputs().api, startedFor_));
        // An overtaken load leaves without clearing loading_, since that flag now belongs to the
        // newer load.
        if (!mounted() || !turn.isLatest()) co_return;
        if (outcome.ok()) {
            const Loaded loaded = outcome.value();
            loadedUserId_ = startedFor_;
            account_ = loaded.account;
            workspaces_ = loaded.directory.items;
            nextCursor_ = loaded.directory.nextCursor;
            // The selection is a copy of an entry from the old list, so it is not kept beside the
            // reloaded one.
            selected_.reset();
        } else {
            logFailure(u"[IDENTITY] account"_s, outcome.failure());
            message_ = kLoadFailed;
        }
        set(loading_, false);
    }

    // The cursor is taken by value because nextCursor_ may change while the request runs.
    static Future<TempiIdentityDirectory> fetchPage(std::shared_ptr<TempiIdentityApi> api, QString cursor) {
        co_return TempiIdentityDirectory::fromResponse(co_await api->workspaces(cursor));
    }

    Future<void> loadMore() {
        // Besides a missing cursor, a running load of either kind stops this one, so the same page
        // is not requested twice at once.
        if (loading_ || !nextCursor_) co_return;
        const QString cursor = *nextCursor_;
        // Joins the current generation instead of starting a new one: two pages belong to the same
        // list, while a full load started meanwhile makes this page outdated.
        const auto turn = loads_.current();
        set(loading_, true);
        const auto outcome = co_await settle(fetchPage(inputs().api, cursor));
        if (!mounted() || !turn.isLatest()) co_return;
        // The value is read inside the try, so a failed request, an unreadable page and a refused
        // page all end in the same message.
        try {
            const TempiIdentityDirectory page = outcome.value();
            // Checked before anything is appended. After a refusal the list and the cursor are as
            // they were, and another tap asks for the same page again.
            tempiRequireNextPage(workspaces_, page, cursor);
            workspaces_.append(page.items);
            nextCursor_ = page.nextCursor;
        } catch (...) {
            logFailure(u"[IDENTITY] more workspaces"_s, Failure::current());
            message_ = u"La suite des espaces n’a pas pu être chargée."_s;
        }
        set(loading_, false);
    }

    void select(const QString& workspaceId) {
        // An id that is not listed leaves the selection alone. The entry is copied, so appending a
        // later page cannot invalidate it.
        const auto found = std::ranges::find(workspaces_, workspaceId, &TempiIdentityWorkspace::workspaceId);
        if (found != workspaces_.end()) set(selected_, *found);
    }

    void showCreate() {
        // One key per opening of the form: submitting again after an error sends the same key,
        // while opening the form anew makes another.
        creationKey_ = tempiIdentityRequestKey();
        selected_.reset();
        set(creating_, true);
    }

    // Takes the request already under way and returns a future to the form, so a failed request or
    // a refused answer reaches the form as an exception and creating_ stays set. After a valid
    // answer the form is closed and the full list is loaded.
    Future<void> created(Future<Json> pending) {
        const Json answer = co_await pending;
        TempiIdentityProtocol::uuid(answer["workspace_id"]);
        // The user is compared only if the answer names one. If the user has changed since, the
        // answer is refused and does not close the form.
        if (answer.contains("account_uid") && answer["account_uid"] != inputs().api->currentUserId())
            throw FormatError(u"Account creation scope mismatch"_s);
        if (!mounted()) co_return;
        creating_ = false;
        selected_.reset();
        co_await load();
    }

    void accepted() {
        // The mode is left before the load, so that the directory appears once the account is
        // back. A full load is used because the pages listed so far do not contain the joined
        // workspace.
        invitationMode_ = false;
        load();
    }

    // Needs a loaded account, which body() ensures. An account without a display name goes through
    // bootstrap, which sends the name along with the workspace; one that has a name sends the
    // workspace name alone.
    View creationForm() {
        const auto api = inputs().api;
        const auto onCancel = [this] { set(creating_, false); };
        if (!account_->displayName)
            return TempiOwnerBootstrapForm{.onSubmit =
                                               [this, api](QString displayName, QString workspaceName) {
                                                   return created(api->bootstrap({.displayName = displayName,
                                                                                  .idempotencyKey = creationKey_,
                                                                                  .workspaceName = workspaceName}));
                                               },
                                           .onCancel = onCancel};
        return TempiWorkspaceNameForm{.onSubmit =
                                          [this, api](QString name) {
                                              return created(
                                                  api->createWorkspace({.idempotencyKey = creationKey_, .name = name}));
                                          },
                                      .onCancel = onCancel,
                                      .maxLength = kTempiWorkspaceNameLength};
    }

    QList<TempiWorkspaceChoice> choices() const {
        QList<TempiWorkspaceChoice> listed;
        for (const TempiIdentityWorkspace& workspace : workspaces_) listed.append(workspace.choice());
        return listed;
    }

    View directory() {
        const bool verified = account_->emailVerified;
        Views children;
        if (!verified)
            children.append(Notice{
                .text = u"Confirmez votre adresse email avant de créer un espace ou d’accepter une invitation."_s,
                .tone = Tone::warning});
        children.append(LiveNotice{message_.value_or(QString()), Tone::danger});
        // An unverified address gets an empty create callback, and a list without a next cursor an
        // empty one for more pages.
        children.append(
            TempiWorkspacePicker{.choices = choices(),
                                 .selectedId = selected_ ? OptionalText(selected_->workspaceId) : std::nullopt,
                                 .busy = loading_,
                                 .onSelect = [this](const QString& id) { select(id); },
                                 .onCreate = verified ? Callback<>([this] { showCreate(); }) : Callback<>(),
                                 .onLoadMore = nextCursor_ ? Callback<>([this] { loadMore(); }) : Callback<>()});
        if (verified)
            children.append(Box{.align = Qt::AlignLeft,
                                .child = Button{.label = u"J’ai une invitation"_s,
                                                .icon = Icons::mark_email_read,
                                                .kind = ButtonKind::text,
                                                .onTap = tapIf(!loading_, [this] { set(invitationMode_, true); })}});
        // The key joins user and workspace, as in "u1-w1", so it differs when either changes. The
        // padding of 24 - 12 = 12 adds to the column gap of 12, which gives the section gap of 24.
        if (selected_)
            children.append(
                Pad{.padding = {0, kSectionGap - 12, 0, 0},
                    .child = Tagged{.key = loadedUserId_.value_or(QString()) + u"-" + selected_->workspaceId,
                                    .child = inputs().accessPanel(*selected_, *account_)}});
        return Column{.gap = 12, .children = children};
    }

    // The order of the tests matters: the forms and the directory read account_, so both cases
    // without an account must come first. Loading a further page keeps the account, so the list
    // stays visible meanwhile.
    View body() {
        if (loading_ && !account_) return LoadingState{u"Chargement de votre compte…"_s};
        if (!account_)
            return Column{
                .gap = 12,
                .children = {ErrorBox{.name = u"tempi-account-unavailable"_s,
                                      .text = message_.value_or(u"Compte indisponible."_s)},
                             when(invitationMode_, backToWorkspaces([this] { set(invitationMode_, false); }))}};
        if (creating_) return creationForm();
        if (invitationMode_)
            return Column{.gap = 12,
                          .children = {inputs().invitationFlow(account_->displayName, [this] { accepted(); }),
                                       backToWorkspaces([this] { set(invitationMode_, false); })}};
        return directory();
    }

    /// Refreshing is offered whenever nothing runs and no form is open; with no account there is no form to lose.
    bool mayRefresh() const { return !loading_ && (!account_ || (!creating_ && !invitationMode_)); }

    View appBar() {
        return Row{.gap = 8,
                   .children = {IconButton{.name = u"tempi-account-back"_s,
                                           .icon = Icons::arrow_back,
                                           .tooltip = u"Retour à Tempiro"_s,
                                           .onTap = inputs().onBack},
                                Expanded{.child = Text{.text = u"Mon compte Tempiro"_s,
                                                       .style = TempiTextStyles::heading(),
                                                       .maxLines = 1}},
                                IconButton{.name = u"tempi-account-refresh"_s,
                                           .icon = Icons::refresh,
                                           .tooltip = u"Actualiser mes espaces"_s,
                                           .onTap = tapIf(mayRefresh(), [this] { load(); })}}};
    }

    View build(Context) override {
        // The about section and the deletion request sit outside body(), so they remain available
        // while loading and after a failed load.
        const View column =
            Column{.gap = kSectionGap, .children = {body(), TempiNativeAboutSection{}, TempiAccountDeletionRequest{}}};
        return TempiTabTitle{
            u"Mon compte"_s,
            Column{.name = u"tempi-account-page"_s,
                   .children = {
                       Box{.padding = {kPagePadding, 8}, .child = appBar()}, Divider{},
                       Expanded{.child = Scroll{.padding = kPagePadding,
                                                .child = Align{Qt::AlignHCenter | Qt::AlignTop,
                                                               Box{.maxWidth = kColumnWidth, .child = column}}}}}}};
    }

    Subscription authChanges_;
    std::optional<TempiIdentityAccount> account_;
    QList<TempiIdentityWorkspace> workspaces_;
    std::optional<TempiIdentityWorkspace> selected_;
    OptionalText nextCursor_;
    OptionalText message_;
    // Set by a successful load only, unlike startedFor_, which is set as soon as a load begins.
    OptionalText loadedUserId_;
    /// The user of the latest full load, which an auth change is compared with.
    OptionalText startedFor_;
    QString creationKey_;
    // True from the start, so that body() does not take the missing account for a failure before
    // the first load has run.
    bool loading_ = true;
    bool creating_ = false;
    bool invitationMode_ = false;
    Generation loads_;
};

} // namespace

void tempiRequireNextPage(const QList<TempiIdentityWorkspace>& listed, const TempiIdentityDirectory& page,
                          const QString& askedCursor) {
    // Looks for each new workspace in the whole list so far. With A and B listed, a page holding C
    // and B is refused because of B.
    const bool repeats = std::ranges::any_of(page.items, [&](const TempiIdentityWorkspace& workspace) {
        return std::ranges::find(listed, workspace.workspaceId, &TempiIdentityWorkspace::workspaceId) != listed.end();
    });
    // A page asked for with cursor "c2" that again names "c2" would lead back to itself forever.
    // The last page has no cursor, which differs from any text, and so passes.
    TempiIdentityProtocol::require(!repeats && page.nextCursor != askedCursor, "Invalid directory pagination");
}

std::shared_ptr<ViewState> TempiIdentityAccountPage::createState() {
    return std::make_shared<AccountPageState>();
}

} // namespace tempi
