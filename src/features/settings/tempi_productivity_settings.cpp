/*
 * Shows two pages once a workspace is chosen: the owner's reference day and the employees'
 * tolerance. The tolerance card owns a controller that reads and changes the policy, and one write
 * helper that tracks the change being sent. Its tabs hold only the seconds being picked; a tap
 * goes up through onChange to the card, which sends it through the helper to the controller. The
 * card watches the controller and hands each policy back down, where a new timeline revision
 * replaces the pick. A controller must exist before the card builds, so starting and changing
 * inputs both create one.
 */
#include "features/settings/tempi_productivity_settings.h"

#include "data/tempi_expected_work_cache.h"
#include "domain/people/tempi_privacy.h"
#include "domain/zones/tempi_timezones.h"
#include "features/settings/tempi_owner_reference_card.h"
#include "features/settings/tempi_settings_preferences_state.h"
#include "features/settings/tempi_tolerance_views.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_form_write.h"

namespace tempi {

using Controller = TempiProductivityToleranceController;

namespace {

// Position of the future tab among the segmented choices, and also the number saved as the
// preference: reordering the choices would change what a stored "1" opens.
constexpr int kFutureTab = 1;
constexpr Duration kViewFade = 180ms;

// Fades the child in from transparent to opaque under the given key. The child is captured by
// value because the builder can run after this function has returned.
View faded(const QString& key, View child) {
    return Animated{.key = key, .value = 1, .from = 0, .duration = kViewFade, .builder = [child](double opacity) {
                        return Layer{.opacity = opacity, .child = child};
                    }};
}

} // namespace

/// What each tab of the card is given.
struct TempiProductivityToleranceTabInputs {
    QString key;
    // Shared with the card. The tabs read its progress, history and comparison, but hand their own
    // changes to onChange so that the card's write helper sees them.
    std::shared_ptr<Controller> controller;
    // A copy, not a view into the controller: inputsChanged compares the old copy's revision with
    // the new one, which would be equal if both were read from the shared controller.
    TempiProductivityTolerancePolicy policy;
    /// A change is under way, or its answer was lost and not yet checked: nothing more is sent.
    bool writing = false;
    /// What the last change came to, above the action.
    View notice;
    // Carries the change wanted by the user; the card sends it and reports back through `writing`
    // and `notice`.
    Callback<Controller::Change> onChange;
};

/// Sets the global value, which replaces the previous one for every date.
struct TempiGlobalProductivityToleranceTab : TempiProductivityToleranceTabInputs {
    static std::shared_ptr<ViewState> createState();
};

/// Appends an adjustment from the next bucket, switches the timeline on or off, and compares.
struct TempiFutureProductivityToleranceTab : TempiProductivityToleranceTabInputs {
    static std::shared_ptr<ViewState> createState();
};

namespace {

class GlobalTabState : public StateOf<TempiGlobalProductivityToleranceTab> {
    // Starting from the saved baseline leaves the save button off until another value is picked.
    void started() override { selected_ = inputs().policy.baselineSeconds; }

    /// A new revision is what the backend now holds; the same one keeps what the user is choosing.
    void inputsChanged(const TempiGlobalProductivityToleranceTab& old) override {
        // With 132 s saved and 180 s picked, a rebuild for a spinner or a notice has the same
        // revision and leaves 180; another revision puts in the baseline it brings.
        if (old.policy.timelineRevision != inputs().policy.timelineRevision)
            selected_ = inputs().policy.baselineSeconds;
    }

    View build(Context) override {
        const auto& policy = inputs().policy;
        // Three separate locks: the right to edit, a save running in the controller, and a write
        // that the card still has under way or in doubt. The save button also needs a pick that
        // differs from the baseline.
        const bool editable = policy.canEdit && !inputs().controller->saving() && !inputs().writing;
        const View title =
            Wrap{.gap = 10,
                 .lineGap = 6,
                 .children = {Text{.text = u"Tolérance globale et historique"_s, .style = TempiTextStyles::title()},
                              Pill{.label = u"Valeur par défaut : 2 min 12 s"_s, .icon = Icons::verified}}};
        return Column{
            .gap = 12,
            .children = {
                title,
                Muted{.text = u"Cette valeur remplace la tolérance globale de l’espace et recalcule toutes les dates, "
                              "passées et futures. Elle ne s’additionne jamais à une ancienne valeur globale."_s},
                TempiToleranceDurationSelector{.name = u"tempi-global-tolerance"_s,
                                               .value = selected_,
                                               .enabled = editable,
                                               .onChanged = [this](int seconds) { set(selected_, seconds); }},
                Text{.text = u"Tolérance globale appliquée : "_s + tempiFormatProductivityTolerance(selected_) + u"."_s,
                     .style = TempiTextStyles::strong()},
                inputs().notice,
                Row{.children = {Button{.name = u"tempi-save-global-tolerance"_s,
                                        .label = u"Enregistrer la tolérance globale"_s,
                                        .icon = Icons::save,
                                        .kind = ButtonKind::filled,
                                        .busy = inputs().controller->saving(),
                                        .onTap = tapIf(editable && selected_ != policy.baselineSeconds, [this] {
                                            // Sends the whole new value, not the difference:
                                            // picking 180 s over a baseline of 132 s sends 180.
                                            inputs().onChange({Controller::Change::Kind::baseline, selected_});
                                        })}}}}};
    }

    // The seconds being picked, kept apart from the policy until a save brings a new revision.
    int selected_ = 0;
};

class FutureTabState : public StateOf<TempiFutureProductivityToleranceTab> {
    // This pick is a supplement on top of the baseline, not a total.
    void started() override { selected_ = inputs().policy.scheduledAdditionalSeconds; }

    void inputsChanged(const TempiFutureProductivityToleranceTab& old) override {
        // Same rule as for the global pick: only another revision overwrites what is being chosen.
        if (old.policy.timelineRevision != inputs().policy.timelineRevision)
            selected_ = inputs().policy.scheduledAdditionalSeconds;
    }

    View build(Context) override {
        const auto& policy = inputs().policy;
        const auto& controller = inputs().controller;
        // Unlike the global tab, this one also stays locked while the details requested on opening
        // it are loading.
        const bool editable =
            policy.canEdit && !controller->saving() && !controller->detailsLoading() && !inputs().writing;
        const auto format = tempiFormatProductivityTolerance;
        // The total is clamped while its two parts are shown as they are, so it can differ from
        // their plain sum when that leaves the allowed range. Within the range, 132 s and a
        // supplement of 60 s give 192 s.
        const int total = tempiClampProductivityToleranceSeconds(policy.baselineSeconds + selected_);
        // A pick of zero ends the supplement. It is sent as the same kind of change with the value
        // 0; only the button's label and icon differ here, and tempiToleranceChangeWords tests for
        // the same zero.
        const bool stopping = selected_ == 0;
        // Offered only when the pick differs from what is scheduled: with 0 already scheduled, a
        // pick of 0 leaves the button off, as there is nothing to stop.
        const View apply = Button{.name = u"tempi-append-future-tolerance"_s,
                                  .label = stopping ? u"Arrêter à partir de la prochaine tranche"_s
                                                    : u"Appliquer à partir de la prochaine tranche"_s,
                                  .icon = stopping ? Icons::stop : Icons::schedule_send,
                                  .kind = ButtonKind::filled,
                                  .onTap = tapIf(editable && selected_ != policy.scheduledAdditionalSeconds, [this] {
                                      // The value is the supplement alone, without the baseline.
                                      inputs().onChange({Controller::Change::Kind::future, selected_});
                                  })};
        // This switch has no local pick: flipping it sends the change at once, and it goes on
        // showing the policy's value until another policy comes down. Without the right to edit,
        // or during a write, it gets an empty callback.
        const View included =
            Switch{.name = u"tempi-include-future-timeline"_s,
                   .label = u"Inclure la timeline future enregistrée"_s,
                   .description = u"Désactiver ignore tous les suppléments futurs pour comparer ou évaluer une "
                                  "période. Aucun intervalle n’est supprimé ; réactiver restaure exactement les "
                                  "valeurs enregistrées."_s,
                   .value = policy.futureAdjustmentsIncluded,
                   .onChanged = editable ? Callback<bool>([change = inputs().onChange](bool on) {
                       // The mode shares the integer that holds seconds in the other kinds: 1
                       // includes the timeline, 0 ignores it.
                       change({Controller::Change::Kind::mode, on ? 1 : 0});
                   })
                                         : Callback<bool>()};
        // The line with the last effective date has its text built even when no date exists,
        // because arguments are evaluated before `when` is called. The value_or there keeps an
        // empty optional from being dereferenced.
        return Column{
            .gap = 12,
            .children = {
                Text{.text = u"Tolérance future par intervalle"_s, .style = TempiTextStyles::title()},
                Muted{.text = u"Le supplément choisi commence au prochain bord de tranche de 5 minutes. Une "
                              "modification ultérieure ne change jamais les intervalles déjà enregistrés."_s},
                when(controller->detailsLoading(), ProgressBar{}),
                TempiToleranceDurationSelector{.name = u"tempi-future-tolerance"_s,
                                               .value = selected_,
                                               .enabled = editable,
                                               .onChanged = [this](int seconds) { set(selected_, seconds); }},
                Text{.text = u"Total prévu : "_s + format(policy.baselineSeconds) + u" globale + "_s +
                             format(selected_) + u" = "_s + format(total) + u"."_s,
                     .style = TempiTextStyles::strong()},
                when(policy.scheduledEffectiveFrom.has_value(),
                     Muted{.text = u"Dernière prise d’effet planifiée : "_s +
                                   tempiToleranceDateTime(policy.scheduledEffectiveFrom.value_or(Instant()),
                                                          controller->timezone()) +
                                   u"."_s}),
                inputs().notice, Row{.children = {apply}}, included,
                TempiToleranceComparisonPanel{.controller = controller, .comparison = controller->comparison()},
                TempiToleranceHistoryList{.events = controller->history(), .timezone = controller->timezone()}}};
    }

    // Additional seconds being picked; 0 means no supplement.
    int selected_ = 0;
};

using ToleranceCard = TempiProductivityToleranceSettingsCard;

// Holds what must outlast a switch between the two tabs: the controller, the write helper and the
// chosen tab, which the base class stores as a display preference.
class ToleranceCardState : public TempiSettingsPreferencesState<ToleranceCard> {
public:
    ToleranceCardState() : TempiSettingsPreferencesState(u"productivity"_s, {{u"tab"_s, u"0"_s}}) {}

private:
    OptionalText preferencesWorkspaceId() const override { return inputs().workspaceId; }

    // May run before or after the controller exists, since restoring starts first and ends on its
    // own time. A stored value other than "1" opens the global tab.
    void applyDisplayPreferences(const TempiDisplayPreferences& values) override {
        tab_ = values.value(u"tab"_s) == u"1"_s ? kFutureTab : 0;
        // If the controller is already there, the details are requested here; if not,
        // createController sees the restored tab and requests them itself.
        if (controller_ && tab_ == kFutureTab) controller_->loadFutureDetails().ignoreFailure();
    }

    void started() override {
        restoreDisplayPreferences().ignoreFailure();
        createController();
    }

    void inputsChanged(const ToleranceCard& old) override {
        const ToleranceCard& now = inputs();
        // Function objects cannot be compared for equality, so only the type of the callable is.
        // The page above makes a fresh lambda at each build, but from the same expression and so
        // of the same type: the controller and its loaded policy survive such rebuilds.
        if (old.service == now.service && old.workspaceId == now.workspaceId && old.timezone == now.timezone &&
            old.onChanged.target_type() == now.onChanged.target_type())
            return;
        disposeController();
        // Another service or timezone keeps the tab in view; only another workspace has its own
        // stored choice to restore.
        if (old.workspaceId != now.workspaceId) restoreDisplayPreferences().ignoreFailure();
        createController();
    }

    void disposed() override { disposeController(); }

    // Disposes explicitly before letting go, because tabs, the retry button and a running write
    // can hold the same pointer and keep the object alive after the reset. The card has no
    // controller from here until createController runs.
    void disposeController() {
        if (controller_) controller_->dispose();
        controller_.reset();
    }

    // Takes the inputs as they are now, so inputsChanged calls it after the old controller is
    // gone. The policy is loaded each time, the future details only when their tab is the one
    // shown.
    void createController() {
        const ToleranceCard& card = inputs();
        controller_ = std::make_shared<Controller>(Controller::Inputs{.onChanged = card.onChanged,
                                                                      .service = card.service,
                                                                      .timezone = card.timezone,
                                                                      .workspaceId = card.workspaceId});
        // The failure is dropped here because build shows the controller's own error with a retry
        // button.
        controller_->load().ignoreFailure();
        if (tab_ == kFutureTab) controller_->loadFutureDetails().ignoreFailure();
    }

    void choose(int tab) {
        // Tapping the open tab neither saves the preference again nor asks for the details again.
        if (tab == tab_) return;
        set(tab_, tab);
        // Written as "0" or "1", the text that applyDisplayPreferences compares.
        saveDisplayPreference(u"tab"_s, QString::number(tab));
        if (tab == kFutureTab) controller_->loadFutureDetails().ignoreFailure();
    }

    /// Every change sets a value: after a lost answer the policy read again tells whether it holds.
    Future<> change(Controller::Change change) {
        // The callbacks keep their own pointer: if the inputs change during the write, controller_
        // is replaced, yet the write and its later check must both address the controller, and so
        // the workspace, that the change was meant for.
        const auto controller = controller_;
        co_await write_.send(*this, {.write = [controller, change] { return controller->applyChange(change); },
                                     .landed = [controller, change] { return controller->changeLanded(change); },
                                     .words = tempiToleranceChangeWords(change)});
    }

    /// The tab of that kind, `key` telling it from the other.
    template <class Tab>
    View tab(const QString& key, const TempiProductivityTolerancePolicy& policy) {
        // The inner braces fill the shared base struct, which lets one template build both tabs.
        // The write helper belongs to the card, so a write in doubt that began in one tab also
        // locks the other and shows its notice there.
        return faded(key, Tab{{.key = key + u"-tolerance-tab"_s,
                               .controller = controller_,
                               .policy = policy,
                               .writing = !write_.maySend(),
                               .notice = write_.notice([this] { write_.check(*this).ignoreFailure(); },
                                                       u"tempi-tolerance-write"_s),
                               .onChange = [this](Controller::Change changed) { change(changed); }}});
    }

    // Only the chosen tab is built, whereas the outer page builds both of its pages.
    View tabView(const TempiProductivityTolerancePolicy& policy) {
        if (tab_ == kFutureTab) return tab<TempiFutureProductivityToleranceTab>(u"future"_s, policy);
        return tab<TempiGlobalProductivityToleranceTab>(u"global"_s, policy);
    }

    View build(Context context) override {
        // Rebuilds the card when the controller changes. The pointer is not tested, as started and
        // inputsChanged both leave a controller in place before returning.
        context.watch(*controller_);
        // Called for the watch alone, its result being unused: the workspace name below goes
        // through the masking, so the card must be rebuilt when masking is switched.
        tempiWatchPrivacy(context);
        const Controller& c = *controller_;
        const auto& policy = c.policy();
        const View heading =
            Row{.gap = 10,
                .children = {Text{.text = u"Productivité par workspace"_s, .style = TempiTextStyles::heading()},
                             when(c.loading(), Spinner{.name = u"tempi-tolerance-loading"_s, .size = 18})}};
        Views children{heading};
        if (policy && !policy->workspaceName.isEmpty())
            children.append(Muted{.text = u"Espace : "_s + tempiPrivateWorkspace(policy->workspaceName)});
        // The error and the policy are tested separately, so a policy already held stays on screen
        // below the error line.
        if (c.error())
            children.append(Column{.gap = 8,
                                   .align = Cross::start,
                                   .children = {ErrorLine{.text = *c.error()},
                                                Button{.name = u"tempi-tolerance-retry"_s,
                                                       .label = u"Réessayer"_s,
                                                       .icon = Icons::refresh,
                                                       .onTap = tapIf(!c.loading(), [controller = controller_] {
                                                           controller->load().ignoreFailure();
                                                       })}}});
        if (policy) {
            // Without the right to edit, the tabs are still shown and can be switched; each one
            // disables its own controls from the same flag.
            if (!policy->canEdit)
                children.append(Text{.text = u"Lecture seule : seul le propriétaire exact de cet espace peut modifier "
                                             "la tolérance de ses employés."_s,
                                     .style = TempiTextStyles::strong()});
            // Scrolls sideways so that both choices stay reachable when the card is narrower than
            // they are.
            children.append(Scroll{
                .axis = Qt::Horizontal,
                .showsBar = false,
                .child =
                    Row{.children = {Segmented{.key = u"tempi-productivity-tolerance-tabs"_s,
                                               .name = u"tempi-productivity-tolerance-tabs"_s,
                                               .choices = {{.label = u"Globale / historique"_s, .icon = Icons::history},
                                                           {.label = u"Future / intervalles"_s, .icon = Icons::update}},
                                               .selected = tab_,
                                               .onChanged = [this](int tab) { choose(tab); }}}}});
            children.append(tabView(*policy));
        }
        return Card{.name = u"tempi-productivity-tolerance"_s,
                    .child = Column{.gap = 12, .align = Cross::stretch, .children = children}};
    }

    std::shared_ptr<Controller> controller_;
    TempiFormWrite write_;
    int tab_ = 0;
};

class ProductivityTabsState : public StateOf<TempiProductivitySettingsTabs> {
    View reference(const QString& workspace) {
        const auto& vm = inputs().viewModel;
        // Without a signed-in user the key ends in the literal "null": a workspace "w1" gives
        // "w1:null", which still differs from the key of each other workspace.
        const QString user = vm->actorUid().value_or(u"null"_s);
        return TempiOwnerReferenceCard{.referenceApi = {vm->api(), workspace},
                                       .scopeKey = workspace + u':' + user,
                                       .onSaved = [vm, mutated = inputs().onSettingsMutated] {
                                           // The expected-work cache is emptied before anything is
                                           // refreshed, so that what is recomputed next does not
                                           // start from the old reference. The callback holds
                                           // copies of the view model and of the listener, and
                                           // hands back the refresh for the card to wait on.
                                           TempiExpectedWorkCache::invalidate();
                                           // The listener is optional and may be unset.
                                           if (mutated) mutated();
                                           return vm->clearDashboardCachesAndRefresh();
                                       }};
    }

    // The timezone is resolved again at each build; when the preference resolves to another zone,
    // the card sees a different input and replaces its controller.
    View tolerance(const QString& workspace) {
        const auto& vm = inputs().viewModel;
        return TempiProductivityToleranceSettingsCard{
            .service = vm->service,
            .workspaceId = workspace,
            .timezone = tempiResolveTimezone(vm->timezonePreference()),
            .onChanged = [vm] { return vm->clearDashboardCachesAndRefresh(); }};
    }

    View build(Context) override {
        const OptionalText workspace = cleaned(inputs().workspaceId);
        // Without a workspace neither page is built, so both builders can count on a real
        // identifier.
        if (!workspace) return Pad{16, TempiProductivityWorkspaceUnavailable{}};
        const View bar = Tabs{.key = u"tempi-productivity-tabs"_s,
                              .name = u"tempi-productivity-tabs"_s,
                              .choices = {{.label = u"Ma référence"_s, .icon = Icons::person},
                                          {.label = u"Tolérance des employés"_s, .icon = Icons::group}},
                              .selected = tab_,
                              .onChanged = [this](int tab) { set(tab_, tab); }};
        // Both pages are in the tree whichever is chosen, Kept being told which one to show, so
        // switching does not take the other out.
        return Column{
            .children = {Pad{{kPagePadding, 4, kPagePadding, 0}, bar},
                         Expanded{.child = Stack{
                                      .children = {
                                          Kept{.shown = tab_ == 0, .child = Page{.children = {reference(*workspace)}}},
                                          Kept{.shown = tab_ == 1, .child = Page{.children = {tolerance(*workspace)}}},
                                      }}}}};
    }

    // Held in memory only, unlike the tab inside the tolerance card: a new state opens on the
    // owner's reference.
    int tab_ = 0;
};

} // namespace

TempiWriteWords tempiToleranceChangeWords(const TempiProductivityToleranceController::Change& change) {
    using Kind = TempiProductivityToleranceController::Change::Kind;
    // Masculine subjects say so explicitly, while the feminine "l’application" leaves the field at
    // its default. The switch has no default case, which lets a compiler warn when a new kind is
    // not handled.
    switch (change.kind) {
    case Kind::baseline: return {.subject = u"l’enregistrement de la tolérance globale"_s, .feminine = false};
    case Kind::future:
        // Zero is the stop that the future tab offers, so it is named as one.
        if (change.value == 0) return {.subject = u"l’arrêt de la tolérance future"_s, .feminine = false};
        return {.subject = u"l’application de la tolérance future"_s};
    case Kind::mode: return {.subject = u"le changement de la timeline future"_s, .feminine = false};
    }
    // Reached only by a value outside the listed kinds.
    return {.subject = u"la modification de la tolérance"_s};
}

View TempiProductivityWorkspaceUnavailable::build(Context) const {
    return Card{.child = Text{.text = u"Sélectionnez explicitement un espace avant de configurer sa tolérance de "
                                      "productivité."_s}};
}

// The factories stand below the state classes because make_shared needs their full definitions.
std::shared_ptr<ViewState> TempiGlobalProductivityToleranceTab::createState() {
    return std::make_shared<GlobalTabState>();
}

std::shared_ptr<ViewState> TempiFutureProductivityToleranceTab::createState() {
    return std::make_shared<FutureTabState>();
}

std::shared_ptr<ViewState> TempiProductivityToleranceSettingsCard::createState() {
    return std::make_shared<ToleranceCardState>();
}

std::shared_ptr<ViewState> TempiProductivitySettingsTabs::createState() {
    return std::make_shared<ProductivityTabsState>();
}

} // namespace tempi
