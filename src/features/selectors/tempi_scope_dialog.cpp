#include "features/selectors/tempi_scope_dialog.h"

#include "features/selectors/tempi_search_dialog.h"
#include "ui/kit/tempi_member_avatar.h"

namespace tempi {
namespace {

/// With the gap of 2 below it, each option takes 64.
constexpr int kLineHeight = 62;
constexpr int kLeastListHeight = 156;
constexpr double kListShareOfWindow = 0.52;

struct TempiScopeOptionCard {
    QString key;
    TempiScopeOption option;
    bool selected = false;
    Callback<> onTap;

    View build(Context context) const {
        const auto& colors = tempiColors(context);
        const bool online = option.online.value_or(false);
        const View presence = Tooltip{.text = online ? u"En ligne"_s : u"Déconnecté"_s,
                                      .child = Pad{4, Dot{online ? colors.tone(Tone::success) : colors.outline()}}};
        return Box{.height = kLineHeight,
                   .child =
                       ListRow{.title = option.title,
                               .subtitle = option.subtitle,
                               .selected = selected,
                               .dimmed = !option.selectable,
                               .onTap = tapIf(option.selectable, onTap),
                               .leading = TempiMemberAvatar{.displayName = option.title,
                                                            .photoUrl = option.avatarUrl,
                                                            .radius = 18,
                                                            .fallbackIcon = option.selection.memberUid ? Icons::none
                                                                                                       : Icons::people},
                               .trailing = when(option.online.has_value(), presence)}};
    }
};

struct TempiEmptyScopeOptions {
    bool showInactive = false;

    View build(Context) const {
        return EmptyState{.text = showInactive ? u"Aucun agent inactif dans ce workspace."_s
                                               : u"Aucun profil autorisé dans ce workspace."_s,
                          .icon = Icons::person_search};
    }
};

class TempiScopeDialogState : public StateOf<TempiScopeDialog> {
    QList<TempiScopeOption> options() const { return tempiScopeOptions(inputs().data, query_->value(), showInactive_); }

    void chooseFirstMatch() {
        if (isBlank(query_->value())) return;
        for (const TempiScopeOption& option : options())
            if (option.selectable && option.selection.memberUid) return inputs().onChosen(option.selection);
    }

    /// Down from the field passes over what would change nothing: the current choice and, once something is typed,
    /// "Tous les employés", which is no answer to it.
    int firstDown(const QList<TempiScopeOption>& shown) const {
        const QString current = trimmed(inputs().data.selection.memberUid);
        const bool searching = !isBlank(query_->value());
        for (int index = 0; index < shown.size(); ++index) {
            const OptionalText uid = cleaned(shown[index].selection.memberUid);
            if (trimmed(uid) != current && (uid || !searching)) return index;
        }
        return 0;
    }

    Views filters() {
        const View chips = Wrap{.gap = 8,
                                .children = {Chip{.label = u"Profils autorisés"_s,
                                                  .selected = !showInactive_,
                                                  .onTap = [this] { set(showInactive_, false); }},
                                             Chip{.label = u"Inactifs"_s, .selected = showInactive_, .onTap = [this] {
                                                      set(showInactive_, !showInactive_);
                                                  }}}};
        const View progress =
            Column{.gap = 6, .children = {ProgressBar{}, Muted{.text = u"Chargement des membres Tempiro..."_s}}};
        return {chips, when(inputs().data.loading, progress)};
    }

    View build(Context context) override {
        context.watch(*query_);
        const bool masked = tempiWatchPrivacy(context);
        const QList<TempiScopeOption> shown = options();
        const auto line = [shown, current = trimmed(inputs().data.selection.memberUid),
                           choose = inputs().onChosen](int index) {
            const TempiScopeOption& option = shown[index];
            const QString uid = trimmed(option.selection.memberUid);
            return TempiScopeOptionCard{uid, option, uid == current, [choose, option] { choose(option.selection); }};
        };
        const int mostHeight = int(context.windowSize().height() * kListShareOfWindow);
        return TempiSearchDialogBody{
            .title = u"Filtrage par employé"_s,
            .icon = Icons::person,
            .closable = true,
            .search = {.controller = query_,
                       .hint = u"Rechercher un employé"_s,
                       .masked = masked,
                       .autofocus = true,
                       .onSubmitted = [this] { chooseFirstMatch(); }},
            .filters = filters(),
            .listHeight = std::max(kLeastListHeight, std::min(int(shown.size()) * (kLineHeight + 2), mostHeight)),
            .lineCount = int(shown.size()),
            .lineHeight = kLineHeight,
            .line = line,
            .firstDown = firstDown(shown),
            .empty = TempiEmptyScopeOptions{showInactive_}};
    }

    TextController query_ = makeTextController();
    bool showInactive_ = false;
};

} // namespace

std::shared_ptr<ViewState> TempiScopeDialog::createState() {
    return std::make_shared<TempiScopeDialogState>();
}

} // namespace tempi
