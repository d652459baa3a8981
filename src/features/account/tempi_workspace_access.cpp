#include "features/account/tempi_workspace_access.h"

#include "core/log.h"
#include "features/account/tempi_operational_identity_card.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

View permissionRow(const QString& label) {
    return Row{.gap = 8, .children = {Icon{Icons::verified_user, 16}, Text{.text = label}}};
}

View choiceCard(const TempiWorkspaceChoice& choice, bool selected, bool busy, const Callback<QString>& onSelect) {
    return Card{.key = u"workspace-"_s + choice.workspaceId,
                .name = u"workspace-"_s + choice.workspaceId,
                .padding = 4,
                .child =
                    ListRow{.title = choice.name,
                            .subtitle = choice.roleLabel + u"\n" + choice.detail,
                            .icon = selected ? Icons::radio_button_checked : Icons::radio_button_unchecked,
                            .selected = selected,
                            .dimmed = busy,
                            .onTap = tapIf(!busy && onSelect, [onSelect, id = choice.workspaceId] { onSelect(id); })}};
}

class AccessPanelState : public StateOf<TempiWorkspaceAccessPanel> {
    void started() override { load(); }

    void load() {
        const QString workspaceId = inputs().workspace.workspaceId;
        details_ = inputs().api->capabilities(workspaceId);
        details_->ignoreFailure().whenDone(whileAlive([this] { rebuild(); }));
        rebuild();
    }

    std::optional<TempiWorkspaceAccess> access() const {
        if (details_->failure()) {
            logFailure(u"[IDENTITY] capabilities"_s, *details_->failure());
            return std::nullopt;
        }
        try {
            const QString& workspaceId = inputs().workspace.workspaceId;
            const auto capabilities = TempiWorkspaceCapabilities::fromResponse(details_->result(), workspaceId);
            return TempiWorkspaceAccess::of(capabilities, inputs().account, workspaceId);
        } catch (const FormatError&) {
            logFailure(u"[IDENTITY] capabilities"_s, Failure::current());
            return std::nullopt;
        }
    }

    View refreshButton() {
        return Box{.align = Qt::AlignLeft,
                   .child = Button{.label = u"Actualiser les autorisations"_s,
                                   .icon = Icons::refresh,
                                   .kind = ButtonKind::text,
                                   .tone = Tone::neutral,
                                   .onTap = [this] { load(); }}};
    }

    View build(Context) override {
        if (!details_->isDone()) return ProgressBar{.name = u"tempi-access-loading"_s};
        const auto shown = access();
        if (!shown)
            return Column{.gap = 8,
                          .children = {Text{.text = u"Impossible de confirmer les autorisations de cet espace."_s},
                                       refreshButton()}};
        const QString& workspaceId = inputs().workspace.workspaceId;
        return Column{
            .name = u"tempi-workspace-access"_s,
            .gap = 12,
            .children = {
                Text{.text = u"Autorisations de "_s + inputs().workspace.name, .style = TempiTextStyles::title()},
                Text{.text = shown->stateText}, Column{.gap = 6, .children = each(shown->permissions, permissionRow)},
                TempiOperationalIdentityCard{
                    .key = u"access-"_s + workspaceId, .api = inputs().api->operational(), .workspaceId = workspaceId},
                refreshButton()}};
    }

    std::optional<Future<Json>> details_;
};

} // namespace

View TempiWorkspacePicker::build(Context context) const {
    Views children{
        Text{.text = u"Mon espace de travail"_s, .style = TempiTextStyles::title()},
        Text{.text = u"Choisissez l’espace dont vous souhaitez consulter les accès et les applications."_s,
             .style = TempiTextStyles::body(tempiColors(context).muted)},
    };
    if (choices.isEmpty())
        children.append(
            Text{.text = u"Aucun espace accessible pour ce compte. Créez votre espace ou acceptez une invitation."_s});
    for (const TempiWorkspaceChoice& choice : choices)
        children.append(choiceCard(choice, choice.workspaceId == selectedId, busy, onSelect));
    if (onLoadMore)
        children.append(Box{.align = Qt::AlignLeft,
                            .child = Button{.label = u"Afficher plus d’espaces"_s,
                                            .icon = Icons::expand_more,
                                            .kind = ButtonKind::text,
                                            .onTap = tapIf(!busy, onLoadMore)}});
    if (onCreate)
        children.append(Pad{.padding = {0, 4, 0, 0},
                            .child = Box{.align = Qt::AlignLeft,
                                         .child = Button{.label = u"Créer mon espace de travail"_s,
                                                         .icon = Icons::add_business,
                                                         .kind = ButtonKind::outlined,
                                                         .onTap = tapIf(!busy, onCreate)}}});
    return Column{.name = u"tempi-workspace-picker"_s, .gap = 8, .children = children};
}

TempiWorkspaceAccess TempiWorkspaceAccess::of(const TempiWorkspaceCapabilities& capabilities,
                                              const TempiIdentityAccount& account, const QString& workspaceId) {
    const auto membership = account.membershipFor(workspaceId);
    const bool revoked = membership && !membership->active;
    const bool assigned = capabilities.applicationAssigned && !revoked;
    const bool hidden = revoked || (capabilities.managedMembership && !assigned);

    QString text = u"Vos droits Tempiro actuels restent vérifiés à l’ouverture de l’application."_s;
    if (revoked)
        text = u"Votre accès à cet espace a été révoqué."_s;
    else if (capabilities.managedMembership)
        text = assigned ? u"Tempiro : autorisation attribuée."_s : u"Tempiro : autorisation non attribuée."_s;
    return {text, hidden || !membership ? QStringList() : membership->applications};
}

std::shared_ptr<ViewState> TempiWorkspaceAccessPanel::createState() {
    return std::make_shared<AccessPanelState>();
}

} // namespace tempi
