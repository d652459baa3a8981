/*
 * Creates or edits a team in a dialog, and carries a creation through even when its answer is
 * lost. The dialog loads the application catalogue, gathers the fields into a draft, and either
 * hands that draft to its opener or first writes it through the given save. TempiFormWrite runs
 * the write and, after an unclear outcome, the check whether it landed. For a team created from
 * another form, write and check share one TeamCreationRun, which remembers the teams that existed
 * before and the one that was found or made.
 */
#include "features/teams/tempi_workspace_team_dialog.h"

#include "backend/write_outcome.h"
#include "data/api/tempi_delivery_invite_api.h"
#include "data/api/tempi_scoped_access_api.h"
#include "domain/people/tempi_privacy.h"
#include "features/teams/tempi_team_views.h"
#include "ui/kit/kit.h"
#include "ui/kit/live_notice.h"
#include "ui/kit/tempi_team_visuals.h"

namespace tempi {

namespace {

constexpr int kDialogWidth = 600;
constexpr int kFormWidth = 480;
constexpr int kShortestName = 2;
constexpr int kLongestName = 120;

// The selection of this team is shown locked and is left as stored when the catalogue arrives.
bool isOwnersTeam(const std::optional<TempiWorkspaceTeam>& team) {
    return team && team->systemKey == u"owners";
}

std::optional<QString> checkName(const QString& text) {
    // Measured after trimming, with both bounds allowed: " A " counts as 1 and is refused, " AB "
    // counts as 2 and passes.
    const qsizetype length = text.trimmed().size();
    if (length < kShortestName || length > kLongestName) return u"Utilisez entre 2 et 120 caractères."_s;
    return std::nullopt;
}

// Text, look and selection are edited here and leave only as a draft. While a write is busy they
// stay as they are: the text fields are disabled, and the handlers of the other choices return
// early.
class TeamDialogState : public StateOf<TempiWorkspaceTeamDialog> {
    void started() override {
        const auto& team = inputs().team;
        name_->set(team ? team->name : QString());
        description_->set(team ? team->description.value_or(QString()) : QString());
        selected_ = team ? team->allowedProducts.value_or(QStringList()) : QStringList();
        iconKey_ = team ? team->iconKey : TempiWorkspaceTeam::kDefaultIconKey;
        colorHex_ = team ? team->colorHex : TempiWorkspaceTeam::kDefaultColorHex;
        loadApplications();
    }

    // Runs at the start and again from the retry button. settle() turns a failure into a value, so
    // it can be shown in the form.
    Future<> loadApplications() {
        const auto loaded = co_await settle(loadTempiTeamApplications(inputs().client));
        // The dialog may have been closed during the load.
        if (!mounted()) co_return;
        if (!loaded.ok()) {
            // The selection is left untouched here, so a later retry still filters what the team
            // had stored.
            loading_ = false;
            error_ = u"Catalogue indisponible. Réessayez."_s;
            co_return rebuild();
        }
        catalogue_ = loaded.value();
        // Keys that are no longer in the catalogue or no longer selectable are dropped, as the
        // user could not untick them and they would be sent along. With "a" and "b" stored and
        // only "a" selectable, "a" remains. The owners' team keeps its keys.
        if (!isOwnersTeam(inputs().team)) {
            selected_.removeIf([this](const QString& key) {
                return !std::ranges::any_of(catalogue_,
                                            [&](const auto& entry) { return entry.key == key && entry.selectable; });
            });
        }
        // A new team starts with this product ticked when the catalogue lists it. An edited team
        // is not given it, since its absence may be a choice.
        const bool creating = !inputs().team;
        if (creating && std::ranges::find(catalogue_, u"tempi"_s, &TempiTeamApplication::key) != catalogue_.end() &&
            !selected_.contains(u"tempi"_s))
            selected_.append(u"tempi"_s);
        loading_ = false;
        // Until here a retry keeps the old error on screen and the submit button off, because
        // build() wants error_ empty.
        error_.clear();
        rebuild();
    }

    void choose(const QString& key, bool on) {
        if (write_.busy()) return;
        // Removing first keeps a key at most once, even if it is ticked twice. The changed order
        // does no harm, as draft() sorts.
        selected_.removeAll(key);
        if (on) selected_.append(key);
        rebuild();
    }

    void chooseAll(bool on) {
        if (write_.busy()) return;
        // Starting from nothing also drops keys without a selectable entry, so the result is
        // exactly the selectable ones or none.
        selected_.clear();
        if (on)
            for (const auto& entry : catalogue_)
                if (entry.selectable) selected_.append(entry.key);
        rebuild();
    }

    TempiWorkspaceTeamDraft draft() const {
        QStringList keys = selected_;
        // Sorted on a copy, so the same applications give the same list whatever the order of the
        // ticks.
        std::ranges::sort(keys);
        return {.name = singleLine(name_->value()),
                .description = cleaned(description_->value()),
                .applicationKeys = keys,
                .iconKey = iconKey_,
                .colorHex = colorHex_};
    }

    Future<> submit() {
        if (!write_.maySend() || !form_.validate()) co_return;
        // Kept for check(), which may run much later and must report what was sent rather than
        // what the fields hold by then.
        sent_ = draft();
        // Without a save the dialog writes nothing: the draft goes straight to the opener.
        if (!inputs().save) co_return inputs().onDone(*sent_);
        const TempiWorkspaceTeamSave save = *inputs().save;
        // An empty task tells the write that there is no way to look for a lost result. Otherwise
        // the draft is captured by value, so later edits do not change what is looked for.
        const Task<bool> landed =
            save.landed ? Task<bool>([save, draft = *sent_] { return save.landed(draft); }) : Task<bool>();
        const bool applied = co_await write_.send(*this, {.write = [save, draft = *sent_] { return save.write(draft); },
                                                          .landed = landed,
                                                          .words = tempiTeamWriteWords(!inputs().team)});
        // The dialog stays open when the write was not applied, with the fields as they were, so
        // the user can try again.
        if (applied && mounted()) inputs().onDone(*sent_);
    }

    Future<> check() {
        // Ends the dialog as a successful submit would, once the write turns out to have landed.
        if (co_await write_.check(*this) && mounted() && sent_) inputs().onDone(*sent_);
    }

    View applications() {
        if (loading_ && error_.isEmpty()) return ProgressBar{};
        if (!error_.isEmpty())
            return Column{.gap = 8,
                          .children = {LiveNotice{.text = error_, .tone = Tone::danger},
                                       Button{.label = u"Réessayer"_s, .icon = Icons::refresh, .onTap = [this] {
                                                  loadApplications();
                                              }}}};
        return TempiTeamApplicationChoices{.catalogue = catalogue_,
                                           .locked = isOwnersTeam(inputs().team) || write_.busy(),
                                           .selected = selected_,
                                           .onChanged = [this](QString key, bool on) { choose(key, on); },
                                           .onSelectAll = [this](bool on) { chooseAll(on); }};
    }

    View build(Context context) override {
        const bool masked = tempiWatchPrivacy(context);
        // A team with a system key keeps its name, but its description, icon and colour can still
        // be edited.
        const bool keepsName = inputs().team && !isBlank(inputs().team->systemKey);
        const bool busy = write_.busy();
        const View name = TextField{.name = u"tempi-team-name-field"_s,
                                    .controller = name_,
                                    .label = u"Nom de l'équipe"_s,
                                    .masked = masked,
                                    .enabled = !busy,
                                    .readOnly = keepsName,
                                    .autofocus = true,
                                    .validator = checkName};
        const View description = TextField{.name = u"tempi-team-description-field"_s,
                                           .controller = description_,
                                           .label = u"Description facultative"_s,
                                           .lines = masked ? 1 : 3,
                                           .masked = masked,
                                           .enabled = !busy};
        const View picker = TempiTeamVisualPicker{
            .iconKey = iconKey_, .color = colorHex_, .onChanged = [this](QString icon, QString color) {
                // The picker is not disabled during a write, so the change is refused here.
                if (write_.busy()) return;
                iconKey_ = icon;
                colorHex_ = color;
                rebuild();
            }};
        // Submitting waits for the catalogue: before it arrives the selection is neither filtered
        // nor given its starting tick.
        const bool ready = !loading_ && error_.isEmpty();
        return DialogBody{
            .name = u"tempi-team-dialog"_s,
            .title = inputs().team ? u"Modifier l'équipe"_s : u"Créer une équipe"_s,
            // In sight whatever the scroll: the form is taller than the dialog.
            .pinned = when(!write_.message().isEmpty(),
                           Box{.maxWidth = kFormWidth, .child = write_.notice([this] { check(); })}),
            .content = Box{.maxWidth = kFormWidth,
                           .child = Provide{form_, Column{.gap = 14,
                                                          .children = {name, picker, applications(), description}}}},
            .actions = write_.actions(inputs().onCancel, Button{.name = u"tempi-team-submit"_s,
                                                                .label = inputs().team ? u"Enregistrer"_s : u"Créer"_s,
                                                                .kind = ButtonKind::filled,
                                                                .onTap = tapIf(ready, [this] { submit(); })})};
    }

    Form form_;
    TextController name_ = makeTextController();
    TextController description_ = makeTextController();
    QStringList selected_;
    QString iconKey_;
    QString colorHex_;
    QList<TempiTeamApplication> catalogue_;
    // True from the outset, so the first build shows progress and not an empty list.
    bool loading_ = true;
    QString error_;
    TempiFormWrite write_;
    std::optional<TempiWorkspaceTeamDraft> sent_;
};

} // namespace

std::shared_ptr<ViewState> TempiWorkspaceTeamDialog::createState() {
    return std::make_shared<TeamDialogState>();
}

// Gives the draft when the dialog is done and no value when it is cancelled. A missing team means
// creation; a missing save means that the caller does the writing.
Future<std::optional<TempiWorkspaceTeamDraft>>
TempiWorkspaceTeamDialog::show(Context opener, std::shared_ptr<BackendClient> client,
                               std::optional<TempiWorkspaceTeam> team, std::optional<TempiWorkspaceTeamSave> save) {
    return tempiShowDialog<TempiWorkspaceTeamDraft>(
        opener, {.maxWidth = kDialogWidth}, [=](Context, Close<TempiWorkspaceTeamDraft> close) {
            return TempiWorkspaceTeamDialog{.team = team,
                                            .client = client,
                                            .save = save,
                                            .onDone = [close](TempiWorkspaceTeamDraft draft) { close(draft); },
                                            .onCancel = [close] { close(); }};
        });
}

TempiWriteWords tempiTeamWriteWords(bool creating) {
    // The gender follows the subject's noun: "la création" is feminine, "l’enregistrement" is not.
    // An empty cause means that the failure has no wording of its own here.
    return {.subject = creating ? u"la création de l’équipe"_s : u"l’enregistrement de l’équipe"_s,
            .feminine = creating,
            .refusalCause = [](const Failure& failure) -> QString {
                if (failure.text().contains(u"team_revision_conflict"))
                    return u"l’équipe a été modifiée entre-temps, actualisez puis vérifiez"_s;
                return {};
            }};
}

std::optional<TempiWorkspaceTeam> tempiNewTeamNamed(const QList<TempiWorkspaceTeam>& teams, const QString& name,
                                                    const QSet<QString>& before) {
    // The ids tell apart teams of the same name: if "Nord" existed with id 1 and the list now has
    // ids 1 and 2, the one with id 2 is returned. Names are compared trimmed but with their case,
    // and the first match wins.
    for (const auto& team : teams)
        if (team.name.trimmed() == name.trimmed() && !before.contains(team.id)) return team;
    return std::nullopt;
}

namespace {

namespace Scoped = TempiScopedAccessSupabaseService;

/// A team made from another form, with the teams there were before, so that a creation whose answer was lost is
/// found by its name among the others.
struct TeamCreationRun {
    std::shared_ptr<BackendClient> client;
    QString workspaceId;
    // No value means that the list has not been read yet, while an empty set means that there were
    // no teams.
    std::optional<QSet<QString>> before;
    std::optional<TempiWorkspaceTeam> created;
    /// A creation's answer was lost, and no read has told since whether it was applied.
    bool unconfirmed = false;
};

Future<> createMemberTeam(std::shared_ptr<TeamCreationRun> run, TempiWorkspaceTeamDraft draft) {
    // Read once per run, before the first creation. Reading it again on a second try would count a
    // team made by a lost first try as an old one, and findMemberTeam() would then skip it. If the
    // read throws, nothing has been sent and the next try reads again.
    if (!run->before) {
        QSet<QString> ids;
        for (const auto& team : co_await Scoped::listWorkspaceTeams(run->client, run->workspaceId)) ids.insert(team.id);
        run->before = ids;
    }
    const auto created =
        co_await settle(Scoped::createWorkspaceTeam(run->client, {.workspaceId = run->workspaceId,
                                                                  .name = draft.name,
                                                                  .description = draft.description,
                                                                  .applicationKeys = draft.applicationKeys,
                                                                  .iconKey = draft.iconKey,
                                                                  .colorHex = draft.colorHex}));
    if (!created.ok()) {
        // Only an unconfirmed failure leaves the outcome open; the failure is then thrown on, so
        // that the form's write can judge it as well.
        run->unconfirmed = writeFailureOf(created.failure()) == WriteFailure::notConfirmed;
        created.failure().rethrow();
    }
    // An answer that does not read as the team sent is no answer: the list read again tells what was made.
    const TempiWorkspaceTeam& team = created.value();
    if (isBlank(team.id) || team.name.trimmed() != draft.name.trimmed() || !team.isActive) {
        // Set here because the call itself succeeded and the failure branch above was not taken.
        run->unconfirmed = true;
        throw FormatError(u"Team creation answer unreadable"_s);
    }
    run->created = team;
    run->unconfirmed = false;
}

Future<bool> findMemberTeam(std::shared_ptr<TeamCreationRun> run, TempiWorkspaceTeamDraft draft) {
    // If this read throws, unconfirmed keeps its value, as nothing new has been learnt. It is
    // cleared only after the list has come back, whether or not the team is in it.
    const auto teams = co_await Scoped::listWorkspaceTeams(run->client, run->workspaceId);
    run->created = tempiNewTeamNamed(teams, draft.name, run->before.value_or(QSet<QString>()));
    run->unconfirmed = false;
    co_return run->created.has_value();
}

} // namespace

Future<TempiInlineTeamCreation> tempiCreateMemberTeam(Context context, std::function<bool()> isCurrent,
                                                      std::shared_ptr<BackendClient> client, QString workspaceId) {
    // Shared by both closures and this coroutine: the tries made inside the dialog leave their
    // result here, to be read after it closes.
    const auto run = std::make_shared<TeamCreationRun>(TeamCreationRun{client, workspaceId});
    const TempiWorkspaceTeamSave save{
        .write = [run](TempiWorkspaceTeamDraft draft) { return createMemberTeam(run, std::move(draft)); },
        .landed = [run](TempiWorkspaceTeamDraft draft) { return findMemberTeam(run, std::move(draft)); }};
    const auto draft = co_await TempiWorkspaceTeamDialog::show(context, client, {}, save);
    // By now the opener may be gone or may have moved on, so the result is empty even if a team
    // was made.
    if (!context.mounted() || !isCurrent()) co_return {};
    // Closing the dialog after a lost answer still tells the caller that a team may exist.
    if (!draft) co_return {.unconfirmed = run->unconfirmed};
    // The draft only signals success. The team returned is the one the backend gave, with its id.
    co_return {.team = run->created};
}

} // namespace tempi
