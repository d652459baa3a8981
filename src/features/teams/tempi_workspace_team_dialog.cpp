#include "features/teams/tempi_workspace_team_dialog.h"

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

bool isOwnersTeam(const std::optional<TempiWorkspaceTeam>& team) {
    return team && team->systemKey == u"owners";
}

std::optional<QString> checkName(const QString& text) {
    const qsizetype length = text.trimmed().size();
    if (length < kShortestName || length > kLongestName) return u"Utilisez entre 2 et 120 caractères."_s;
    return std::nullopt;
}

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

    Future<> loadApplications() {
        const auto loaded = co_await settle(loadTempiTeamApplications(inputs().client));
        if (!mounted()) co_return;
        if (!loaded.ok()) {
            loading_ = false;
            error_ = u"Catalogue indisponible. Réessayez."_s;
            co_return rebuild();
        }
        catalogue_ = loaded.value();
        if (!isOwnersTeam(inputs().team)) {
            selected_.removeIf([this](const QString& key) {
                return !std::ranges::any_of(catalogue_,
                                            [&](const auto& entry) { return entry.key == key && entry.selectable; });
            });
        }
        const bool creating = !inputs().team;
        if (creating && std::ranges::find(catalogue_, u"tempi"_s, &TempiTeamApplication::key) != catalogue_.end() &&
            !selected_.contains(u"tempi"_s))
            selected_.append(u"tempi"_s);
        loading_ = false;
        error_.clear();
        rebuild();
    }

    void choose(const QString& key, bool on) {
        selected_.removeAll(key);
        if (on) selected_.append(key);
        rebuild();
    }

    void chooseAll(bool on) {
        selected_.clear();
        if (on)
            for (const auto& entry : catalogue_)
                if (entry.selectable) selected_.append(entry.key);
        rebuild();
    }

    void submit() {
        if (!form_.validate()) return;
        QStringList keys = selected_;
        std::ranges::sort(keys);
        inputs().onDone(TempiWorkspaceTeamDraft{.name = name_->value().trimmed(),
                                                .description = cleaned(description_->value()),
                                                .applicationKeys = keys,
                                                .iconKey = iconKey_,
                                                .colorHex = colorHex_});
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
                                           .locked = isOwnersTeam(inputs().team),
                                           .selected = selected_,
                                           .onChanged = [this](QString key, bool on) { choose(key, on); },
                                           .onSelectAll = [this](bool on) { chooseAll(on); }};
    }

    View build(Context context) override {
        const bool masked = tempiWatchPrivacy(context);
        const bool keepsName = inputs().team && !isBlank(inputs().team->systemKey);
        const View name = TextField{.name = u"tempi-team-name-field"_s,
                                    .controller = name_,
                                    .label = u"Nom de l'équipe"_s,
                                    .masked = masked,
                                    .readOnly = keepsName,
                                    .autofocus = true,
                                    .validator = checkName};
        const View description = TextField{.name = u"tempi-team-description-field"_s,
                                           .controller = description_,
                                           .label = u"Description facultative"_s,
                                           .lines = masked ? 1 : 3,
                                           .masked = masked};
        const View picker = TempiTeamVisualPicker{
            .iconKey = iconKey_, .color = colorHex_, .onChanged = [this](QString icon, QString color) {
                iconKey_ = icon;
                colorHex_ = color;
                rebuild();
            }};
        const bool ready = !loading_ && error_.isEmpty();
        return DialogBody{
            .name = u"tempi-team-dialog"_s,
            .title = inputs().team ? u"Modifier l'équipe"_s : u"Créer une équipe"_s,
            .content = Box{.maxWidth = kFormWidth,
                           .child = Provide{form_, Column{.gap = 14,
                                                          .children = {name, picker, applications(), description}}}},
            .actions = {Button{.label = u"Annuler"_s, .kind = ButtonKind::text, .onTap = inputs().onCancel},
                        Button{.name = u"tempi-team-submit"_s,
                               .label = inputs().team ? u"Enregistrer"_s : u"Créer"_s,
                               .kind = ButtonKind::filled,
                               .onTap = tapIf(ready, [this] { submit(); })}}};
    }

    Form form_;
    TextController name_ = makeTextController();
    TextController description_ = makeTextController();
    QStringList selected_;
    QString iconKey_;
    QString colorHex_;
    QList<TempiTeamApplication> catalogue_;
    bool loading_ = true;
    QString error_;
};

} // namespace

std::shared_ptr<ViewState> TempiWorkspaceTeamDialog::createState() {
    return std::make_shared<TeamDialogState>();
}

Future<std::optional<TempiWorkspaceTeamDraft>> TempiWorkspaceTeamDialog::show(Context opener,
                                                                              std::shared_ptr<BackendClient> client,
                                                                              std::optional<TempiWorkspaceTeam> team) {
    return tempiShowDialog<TempiWorkspaceTeamDraft>(
        opener, {.maxWidth = kDialogWidth}, [=](Context, Close<TempiWorkspaceTeamDraft> close) {
            return TempiWorkspaceTeamDialog{.team = team,
                                            .client = client,
                                            .onDone = [close](TempiWorkspaceTeamDraft draft) { close(draft); },
                                            .onCancel = [close] { close(); }};
        });
}

Future<std::optional<TempiWorkspaceTeam>> tempiCreateMemberTeam(Context context, std::function<bool()> isCurrent,
                                                                std::shared_ptr<BackendClient> client,
                                                                QString workspaceId) {
    const auto draft = co_await TempiWorkspaceTeamDialog::show(context, client);
    if (!draft || !context.mounted() || !isCurrent()) co_return std::nullopt;
    co_return co_await TempiScopedAccessSupabaseService::createWorkspaceTeam(client,
                                                                             {.workspaceId = workspaceId,
                                                                              .name = draft->name,
                                                                              .description = draft->description,
                                                                              .applicationKeys = draft->applicationKeys,
                                                                              .iconKey = draft->iconKey,
                                                                              .colorHex = draft->colorHex});
}

} // namespace tempi
