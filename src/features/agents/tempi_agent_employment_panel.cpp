/*
 * Shows what an agent has declared about their employment, beside the salary configured in the
 * profile. One read begins when the panel starts, and its outcome is kept in three fields from
 * which the build picks a spinner, an error, an empty notice or the rows. A failed read and an
 * absent declaration are kept apart, since they call for different messages.
 */
#include "core/clock.h"
#include "data/api/tempi_agent_employment_api.h"
#include "features/agents/tempi_agent_profile_dialog.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

using Facts = std::optional<TempiAgentEmploymentFacts>;

Future<Facts> readFacts(std::shared_ptr<TempiApi> api, TempiAgentProfile profile) {
    const QString workspace = trimmed(profile.workspaceId);
    // A blank workspace answers none without a request, and so appears as nothing declared, not as
    // a failure.
    if (workspace.isEmpty()) co_return std::nullopt;
    const auto facts = co_await TempiAgentEmploymentApi::fetchAgentEmploymentFacts(api, workspace);
    // The read covers the whole workspace, and the agent is picked out of it by id. An agent
    // without an entry gives none.
    const auto found = facts.constFind(profile.agentProfileId);
    co_return found == facts.cend() ? Facts() : Facts(*found);
}

class EmploymentPanelState : public StateOf<TempiAgentEmploymentPanel> {
    void started() override { read(); }

    Future<void> read() {
        const auto outcome = co_await settle(readFacts(inputs().api, inputs().profile));
        // The panel may have been closed during the read; its state must not be touched then.
        if (!mounted()) co_return;
        // Both fields are filled before `done_` is set, so the build that follows finds the
        // outcome complete.
        failed_ = !outcome.ok();
        if (outcome.ok()) facts_ = outcome.value();
        set(done_, true);
    }

    View rows(const TempiAgentEmploymentFacts& facts) const {
        const auto list = tempiEmploymentRows(facts, inputs().profile.salaryFcfa, toLocal(now()).date());
        Views lines;
        for (int index = 0; index < list.size(); ++index) {
            // Dividers go only between rows: three rows get two.
            if (index > 0) lines.append(Divider{});
            lines.append(Pad{{0, 8},
                             Row{.gap = 12,
                                 .children = {Expanded{.child = Muted{.text = list[index].label}},
                                              Text{.text = list[index].value, .style = TempiTextStyles::strong()}}}});
        }
        lines.append(Pad{{0, 12, 0, 0},
                         Muted{.text = u"Montants déclarés par l'employé dans Lernix, sans les primes. Le salaire "
                                       u"configuré reste celui utilisé pour les calculs."_s}});
        return Column{.name = u"tempi-agent-employment-panel"_s, .children = lines};
    }

    View build(Context context) override {
        tempiWatchPrivacy(context);
        // Must be tested first: until the read ends, `facts_` is empty and would pass for an agent
        // who declared nothing.
        if (!done_) return Box{.height = 160, .align = Qt::AlignCenter, .child = Spinner{}};
        if (failed_)
            return EmptyState{.text = u"Informations momentanément indisponibles. Réessayez plus tard."_s,
                              .icon = Icons::cloud_off};
        // An entry that holds no facts is shown like a missing entry. The empty test comes first
        // because the second one dereferences.
        if (!facts_ || !tempiHasEmploymentFacts(*facts_))
            return EmptyState{.text = u"Aucune information déclarée. L'employé les renseigne dans son formulaire "
                                      u"Lernix : date de début de travail, salaire de départ et salaire actuel."_s,
                              .icon = Icons::info_outline};
        return rows(*facts_);
    }

    Facts facts_;
    bool done_ = false;
    bool failed_ = false;
};

} // namespace

std::shared_ptr<ViewState> TempiAgentEmploymentPanel::createState() {
    return std::make_shared<EmploymentPanelState>();
}

} // namespace tempi
