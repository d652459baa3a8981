/*
 * Works out which agent ids the section below may show and provides them to it, reading the agent
 * profiles when the choice needs them. build compares a key made from the choice and the signed-in
 * user, and a new key starts a new read. While a read runs the child is held back behind a
 * spinner, and an unusable answer shows a warning with a retry. Descendants ask for the ids
 * through of().
 */
#include "ui/kit/tempi_agent_display_scope.h"

#include "core/generation.h"
#include "ui/kit/buttons.h"
#include "ui/kit/progress.h"
#include "ui/kit/status_panel.h"
#include "ui/view/views.h"

namespace tempi {

namespace {

struct TempiAgentDisplayIds {
    std::optional<QSet<QString>> ids;

    bool operator==(const TempiAgentDisplayIds&) const = default;
};

/// The profiles' read for the scope on show: under way, or ended with an answer or none.
struct ProfilesRead {
    bool running = false;
    std::optional<TempiAgentProfilesResult> answer;
};

class DisplayScopeState : public StateOf<TempiAgentDisplayScope> {
    View build(Context) override {
        const TempiAgentDisplaySelection selection{inputs().workspaceId, inputs().userUids};
        const auto signedIn = inputs().source.signedInUserId ? inputs().source.signedInUserId() : std::nullopt;
        if (const QString key = tempiAgentDisplayScopeKey(selection, signedIn); key != scopeKey_) {
            // Stored before the read starts, so a rebuild during it finds the same key and does
            // not start another.
            scopeKey_ = key;
            startRead(selection);
        }
        return Tagged{.key = scopeKey_, .child = content(selection)};
    }

    View content(const TempiAgentDisplaySelection& selection) {
        if (!tempiAgentDisplayNeedsProfiles(selection))
            return Provide{TempiAgentDisplayIds{tempiAgentDisplayIds(selection, nullptr)}, inputs().child};
        if (read_.running)
            return Align{.child = Interactive{.label = u"Chargement du filtre sélectionné"_s,
                                              .role = QAccessible::ProgressBar,
                                              .child = Spinner{}}};
        // The dereference at the end relies on this test to turn away an empty answer.
        if (!tempiAgentDisplayProfilesUsable(selection, read_.answer))
            return StatusPanel{.name = u"tempi-agent-display-unavailable"_s,
                               .icon = Icons::filter_alt_off,
                               .tone = Tone::warning,
                               .message = u"Le filtre sélectionné est indisponible."_s,
                               .actions = {RetryButton{.onTap = [this, selection] {
                                   // A retry runs outside build with the key unchanged, so it must
                                   // start the read and ask for the rebuild itself; otherwise the
                                   // warning would stay in place of the spinner.
                                   startRead(selection);
                                   rebuild();
                               }}}};
        return Provide{TempiAgentDisplayIds{tempiAgentDisplayIds(selection, &*read_.answer)}, inputs().child};
    }

    void startRead(const TempiAgentDisplaySelection& selection) {
        // Takes a new turn even if no read follows, so a late answer for the previous choice is
        // dropped in awaitProfiles.
        const auto turn = reads_.next();
        read_ = {};
        if (!tempiAgentDisplayNeedsProfiles(selection) || !inputs().source.read) return;
        read_.running = true;
        awaitProfiles(turn, inputs().source.read(selection.workspaceId));
    }

    Future<void> awaitProfiles(Generation::Turn turn, Future<std::optional<TempiAgentProfilesResult>> read) {
        const auto settled = co_await settle(read);
        // A later read may have begun during the wait, and its running flag and answer must not be
        // overwritten by this one.
        if (!mounted() || !turn.isLatest()) co_return;
        // A failed read is unavailable, as no answer is: the section cannot tell whom to show.
        read_ = {.answer = settled.ok() ? settled.value() : std::nullopt};
        rebuild();
    }

    QString scopeKey_;
    Generation reads_;
    ProfilesRead read_;
};

} // namespace

std::shared_ptr<ViewState> TempiAgentDisplayScope::createState() {
    return std::make_shared<DisplayScopeState>();
}

std::optional<QSet<QString>> TempiAgentDisplayScope::of(const Context& context) {
    const auto scope = context.find<TempiAgentDisplayIds>();
    return scope ? scope->ids : std::nullopt;
}

} // namespace tempi
