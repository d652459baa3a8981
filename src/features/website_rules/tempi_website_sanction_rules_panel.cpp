#include "features/website_rules/tempi_website_sanction_rules_panel.h"

#include "core/numbers.h"

#include <QScopeGuard>

#include "core/generation.h"
#include "features/website_rules/tempi_website_sanction_dialog.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

constexpr int kChipGap = 8;
/// Why a form was not written: the page had left its workspace.
const QString kScopeChanged = u"website_rules_scope_changed"_s;
/// Three lines of chips. Further ones scroll, so that they cannot push the lists out of the window.
constexpr int kHighestStrip = kPagePadding + 3 * kControlHeight + 2 * kChipGap;
/// A strip of one line: one who may edit has at least the button that adds a site.
constexpr int kOneLineStrip = kPagePadding + kControlHeight;

struct RuleChip {
    TempiWebsiteSanctionRule rule;
    Callback<> onTap;

    View build(Context context) const {
        const auto& colors = tempiColors(context);
        const QString text = u"%1 · %2 · %3 s · %4 FCFA"_s.arg(
            tempiPrivateIdentity(rule.domainPattern, {.enabled = tempiWatchPrivacy(context)}),
            tempiWebsiteMatchModeLabel(rule.matchMode), frenchInteger(rule.thresholdSeconds),
            frenchAmount(rule.amountFcfa));
        const View icon =
            rule.isActive ? Icon{Icons::gavel, 15, colors.accent} : Icon{Icons::pause_circle_outline, 15, colors.muted};
        const View line = Row{.gap = 6, .children = {icon, Text{.text = text, .style = {12, 600}, .maxLines = 1}}};
        return Pressable{.label = onTap ? text : QString(),
                         .fill = colors.surface,
                         .border = rule.isActive ? colors.accent : colors.outline(),
                         .onTap = onTap,
                         .child = Box{.height = kControlHeight, .padding = {10, 0}, .child = line}};
    }
};

class SiteRulesState : public StateOf<TempiWebsiteSanctionRulesPanel> {
    void started() override { fetch(); }

    void inputsChanged(const TempiWebsiteSanctionRulesPanel& old) override {
        if (old.revision != inputs().revision) fetch();
    }

    Future<> fetch() {
        const auto turn = reads_.next();
        const auto config = inputs().config;
        if (!config.workspaceId) co_return;
        set(reading_, true);
        const auto read =
            co_await TempiSanctionsRepository::fetchWebsiteSanctionRules(config.service->api(), *config.workspaceId);
        if (!turn.isLatest()) co_return;
        rules_ = read && read->workspaceId == config.workspaceId ? read : std::nullopt;
        set(reading_, false);
    }

    bool mayEdit() const { return rules_ && rules_->canEdit && inputs().config.enabled(); }

    /// An empty rule is a new one. The dialog writes the rule itself, and stays open until it is applied; the chips
    /// keep the stored rules meanwhile.
    Future<> edit(TempiWebsiteSanctionRule rule) {
        if (busy_ || !mayEdit()) co_return;
        set(busy_, true);
        const auto idle = qScopeGuard([this] { set(busy_, false); });
        const QString workspaceId = rules_->workspaceId;
        QSet<QString> known;
        for (const auto& stored : rules_->rules) known.insert(stored.id);
        const auto api = inputs().config.service->api();
        // Set when a write was sent, whatever became of it: the rules are then read again.
        const auto sent = std::make_shared<bool>(false);
        const auto stillFor = [weak = weak_from_this(), workspaceId] {
            const auto alive = std::static_pointer_cast<SiteRulesState>(weak.lock());
            return alive && alive->mounted() && alive->inputs().config.enabled() &&
                   alive->inputs().config.workspaceId == workspaceId;
        };
        const TempiWebsiteSanctionDialog dialog{
            .domain = rule.domainPattern,
            .existingRules = rules_->rules,
            .matchMode = rule.matchMode,
            .save = [api, workspaceId, known, sent, stillFor](TempiWebsiteSanctionFormResult form) {
                TempiWriteAttempt attempt = tempiWebsiteSanctionRuleSave(api, workspaceId, form, known);
                attempt.write = [write = attempt.write, sent, stillFor] {
                    // A form for a workspace that the page has left is not written.
                    if (!stillFor()) throw BackendError(u"42501"_s, kScopeChanged);
                    *sent = true;
                    return write();
                };
                attempt.words.refusalCause = [](const Failure& failure) -> QString {
                    if (failure.text().contains(kScopeChanged)) return u"l’espace a changé, rouvrez la fenêtre"_s;
                    return {};
                };
                return attempt;
            }};
        const auto saved = co_await dialog.show(context());
        if (!mounted() || !*sent) co_return;
        fetch();
        if (saved) co_await inputs().config.refresh();
    }

    Views controls() {
        if (!rules_) {
            if (reading_ || !inputs().config.enabled()) return {};
            return {Button{
                .label = u"Recharger les sites configurés"_s, .icon = Icons::refresh, .onTap = [this] { fetch(); }}};
        }
        // Rules that are being read again stay, inert, so that the lists below do not jump.
        const auto editing = [this](const TempiWebsiteSanctionRule& rule) {
            return tapIf(mayEdit() && !busy_ && !reading_, [this, rule] { edit(rule); });
        };
        Views views = each(rules_->rules, [&](const auto& rule) { return RuleChip{rule, editing(rule)}; });
        if (mayEdit()) views.append(Button{.label = u"Ajouter un site"_s, .icon = Icons::add, .onTap = editing({})});
        return views;
    }

    /// Until the first answer, one who may edit keeps the strip's first line, so that the lists below are laid out
    /// and painted once rather than again, pushed down, when the rules come.
    bool awaitsFirstRules() const { return reading_ && !rules_ && inputs().config.enabled(); }

    View build(Context) override {
        const Views views = controls();
        if (views.isEmpty())
            return when(awaitsFirstRules(), Box{.name = u"tempi-site-rules"_s, .height = kOneLineStrip});
        return Box{.name = u"tempi-site-rules"_s,
                   .maxHeight = kHighestStrip,
                   .child = Scroll{.padding = {kPagePadding, kPagePadding, kPagePadding, 0},
                                   .child = Wrap{.gap = kChipGap, .justify = Justify::end, .children = views}}};
    }

    Generation reads_;
    std::optional<TempiWebsiteSanctionRulesResult> rules_;
    bool reading_ = false;
    bool busy_ = false;
};

} // namespace

std::shared_ptr<ViewState> TempiWebsiteSanctionRulesPanel::createState() {
    return std::make_shared<SiteRulesState>();
}

} // namespace tempi
