#include "features/settings/tempi_admin_settings_panel.h"

#include "features/settings/tempi_admin_settings_forms.h"
#include "features/settings/tempi_fraud_settings_card.h"
#include "features/settings/tempi_privacy_masking_settings_card.h"
#include "features/settings/tempi_schedule_policy_panel.h"
#include "ui/kit/kit.h"
#include "viewmodel/tempi_member_rules.h"

namespace tempi {
namespace {

constexpr int kScheduleTab = 1;
constexpr int kFraudTab = 5;
constexpr int kSwitchWidth = 220;
constexpr int kFieldWidth = 220;
constexpr int kFieldColumns = 4;
constexpr int kFieldGap = 12;

const QList<std::pair<QString, QString>> kQualities{
    {u"low"_s, u"Basse"_s}, {u"medium"_s, u"Moyenne"_s}, {u"high"_s, u"Haute"_s}};

using RuntimeForm = TempiRuntimePolicyForm;

/// The typed texts of the runtime policy; the switches and the quality are the form's own.
struct RuntimeFields {
    TextController interval = makeTextController();
    TextController idleCutoff = makeTextController();
    TextController maxActivations = makeTextController();
    TextController ticketTtl = makeTextController();
    TextController latestVersion = makeTextController();
    TextController minVersion = makeTextController();
    TextController profileUrlBase = makeTextController();
    TextController suspensionMessage = makeTextController();
    TextController obsoleteMessage = makeTextController();
    /// No field shows it: it goes back as it came.
    TextController downloadUrl = makeTextController();

    QList<std::pair<TextController, QString RuntimeForm::*>> all() const {
        return {{interval, &RuntimeForm::interval},
                {idleCutoff, &RuntimeForm::idleCutoff},
                {maxActivations, &RuntimeForm::maxActivations},
                {ticketTtl, &RuntimeForm::ticketTtl},
                {latestVersion, &RuntimeForm::latestVersion},
                {minVersion, &RuntimeForm::minVersion},
                {profileUrlBase, &RuntimeForm::profileUrlBase},
                {suspensionMessage, &RuntimeForm::suspensionMessage},
                {obsoleteMessage, &RuntimeForm::obsoleteMessage},
                {downloadUrl, &RuntimeForm::downloadUrl}};
    }

    void fill(const RuntimeForm& form) const {
        for (const auto& [controller, text] : all()) controller->set(form.*text);
    }

    RuntimeForm read(RuntimeForm switches) const {
        for (const auto& [controller, text] : all()) switches.*text = controller->value();
        return switches;
    }
};

class AdminSettingsState : public StateOf<TempiAdminSettingsPanel> {
    void started() override { syncFromProps(); }

    void inputsChanged(const TempiAdminSettingsPanel& old) override {
        if (old.policy != inputs().policy || old.fraudSettings != inputs().fraudSettings) syncFromProps();
    }

    /// Both forms start again together, whichever object changed: edits not saved are lost.
    void syncFromProps() {
        runtime_ = RuntimeForm::of(inputs().policy.get());
        runtimeFields_.fill(runtime_);
        fraud_ = TempiFraudSettingsForm::of(inputs().fraudSettings.get());
        fraudFields_.fill(fraud_);
    }

    /// The write of a card, from its form's state to the host.
    template <class T>
    static TempiWriteAttempt attempt(std::function<Future<void>(T)> save, std::function<Future<bool>(T)> landed, T sent,
                                     QString subject) {
        return tempiAdminSettingsWrite([save, sent] { return save(sent); },
                                       landed ? Task<bool>([landed, sent] { return landed(sent); }) : Task<bool>(),
                                       std::move(subject));
    }

    Future<void> savePolicy(std::shared_ptr<const TempiRuntimePolicy> policy) {
        const auto save = inputs().onSavePolicy;
        if (!policy || !save || !policyWrite_.maySend()) co_return;
        const TempiRuntimePolicy updated = runtimeFields_.read(runtime_).appliedTo(*policy);
        co_await policyWrite_.send(
            *this, attempt(save, inputs().policyLanded, updated, u"l’enregistrement des paramètres Tempiro"_s));
    }

    Future<void> saveFraudSettings(TempiFraudSettings draft) {
        const QStringList messages = TempiFraudRules::validateSettings(draft);
        if (!messages.isEmpty()) co_return showMessage(context(), messages.first(), Tone::warning);
        const auto save = inputs().onSaveFraudSettings;
        if (!save || !fraudWrite_.maySend()) co_return;
        co_await fraudWrite_.send(
            *this, attempt(save, inputs().fraudSettingsLanded, draft, u"l’enregistrement de la détection de fraude"_s));
    }

    View switchTile(const QString& label, bool RuntimeForm::* flag) {
        return Switch{.label = label, .value = runtime_.*flag, .onChanged = [this, flag](bool on) {
                          runtime_.*flag = on;
                          rebuild();
                      }};
    }

    static View field(const QString& name, const QString& label, const TextController& controller) {
        return TextField{.name = name, .controller = controller, .label = label};
    }

    View qualityChoice() {
        const auto known =
            std::ranges::find(kQualities, runtime_.screenshotQuality, &std::pair<QString, QString>::first);
        QList<Choice> choices;
        for (const auto& [value, label] : kQualities) choices.append({.label = label});
        // A stored quality that has no item is shown as it is, and goes back unchanged unless one is chosen.
        return Row{.children = {Box{
                       .width = kFieldWidth,
                       .child = Dropdown{.name = u"tempi-screenshot-quality"_s,
                                         .label = u"Qualité capture"_s,
                                         .hint = runtime_.screenshotQuality,
                                         .choices = choices,
                                         .selected = known == kQualities.end() ? -1 : int(known - kQualities.begin()),
                                         .onChanged = [this](int index) {
                                             if (index < 0 || index >= kQualities.size()) return;
                                             runtime_.screenshotQuality = kQualities[index].first;
                                             rebuild();
                                         }}}}};
    }

    View versionLine(const TempiRuntimePolicy& policy) const {
        return Muted{.text = u"Version actuelle : "_s + policy.latestVersion.value_or(u"--"_s) + u"  •  Min : "_s +
                             policy.minVersion.value_or(u"--"_s)};
    }

    View runtimeCard() {
        const auto policy = inputs().policy;
        const RuntimeFields& f = runtimeFields_;
        const View latest = field(u"tempi-runtime-latest-version"_s, u"Dernière version agent"_s, f.latestVersion);
        const View minimum = field(u"tempi-runtime-min-version"_s, u"Version minimale"_s, f.minVersion);
        const View chip = Align{
            .align = Qt::AlignLeft | Qt::AlignBottom,
            .child = Pad{{0, 0, 0, 6},
                         Pill{.label = u"Lien brut masqué : app_versions fait autorité"_s, .icon = Icons::link_off}}};
        // The two fields stand under the number fields; the chip takes the room of the columns they leave, whole.
        const View versions = ByWidth{[latest, minimum, chip](Context, int width) -> View {
            const int columns = gridColumns(width, kFieldWidth, kFieldColumns, kFieldGap);
            if (columns < 3)
                return Grid{.minItemWidth = kFieldWidth,
                            .maxColumns = kFieldColumns,
                            .gap = kFieldGap,
                            .children = {latest, minimum, chip}};
            const int column = (width - (columns - 1) * kFieldGap) / columns;
            return Row{.gap = kFieldGap,
                       .align = Cross::end,
                       .children = {Box{.width = column, .child = latest}, Box{.width = column, .child = minimum},
                                    Expanded{.child = chip}}};
        }};
        const View saveRow = Wrap{.gap = 12,
                                  .lineGap = 8,
                                  .children = {Button{.name = u"tempi-runtime-policy-save"_s,
                                                      .label = u"Enregistrer les paramètres"_s,
                                                      .icon = Icons::save,
                                                      .kind = ButtonKind::filled,
                                                      .busy = policyWrite_.busy(),
                                                      .onTap = tapIf(policy != nullptr && policyWrite_.maySend(),
                                                                     [this, policy] { savePolicy(policy); })},
                                               policy ? versionLine(*policy) : View()}};
        return Card{
            .name = u"tempi-runtime-policy"_s,
            .title = u"Paramètres Tempiro"_s,
            .subtitle = u"Photos, URL, activations, blocages runtime et version gate."_s,
            .icon = Icons::tune,
            .child = Column{
                .gap = 14,
                .children = {
                    TempiPrivacyMaskingSettingsCard{},
                    Grid{.minItemWidth = kSwitchWidth,
                         .maxColumns = 4,
                         .gap = 8,
                         .children = {switchTile(u"Captures activées"_s, &RuntimeForm::screenshotsEnabled),
                                      switchTile(u"Flou captures"_s, &RuntimeForm::screenshotBlurEnabled),
                                      switchTile(u"Suivi URL"_s, &RuntimeForm::urlTrackingEnabled),
                                      switchTile(u"Suivi de l’activité"_s, &RuntimeForm::activityTrackingEnabled)}},
                    qualityChoice(),
                    Grid{.minItemWidth = kFieldWidth,
                         .maxColumns = kFieldColumns,
                         .gap = kFieldGap,
                         .children = {field(u"tempi-runtime-interval"_s, u"Intervalle captures (min)"_s, f.interval),
                                      field(u"tempi-runtime-idle"_s, u"Seuil d'inactivité (min)"_s, f.idleCutoff),
                                      field(u"tempi-runtime-activations"_s, u"Max activations / jour"_s,
                                            f.maxActivations),
                                      field(u"tempi-runtime-ticket"_s, u"TTL ticket handoff (min)"_s, f.ticketTtl)}},
                    versions,
                    TextField{.name = u"tempi-runtime-profile-base"_s,
                              .controller = f.profileUrlBase,
                              .label = u"Base URL profil / rapport"_s},
                    TextField{.name = u"tempi-runtime-suspension"_s,
                              .controller = f.suspensionMessage,
                              .label = u"Message blocage suspension (FR)"_s},
                    TextField{.name = u"tempi-runtime-obsolete"_s,
                              .controller = f.obsoleteMessage,
                              .label = u"Message version obsolète (FR)"_s,
                              .lines = 3},
                    policyWrite_.notice([this] { policyWrite_.check(*this).ignoreFailure(); },
                                        u"tempi-runtime-policy-write"_s),
                    saveRow}}};
    }

    View fraudCard() {
        return TempiFraudSettingsCard{
            .settings = inputs().fraudSettings,
            .switches = fraud_,
            .fields = fraudFields_,
            .lowConfidenceBuckets = inputs().lowConfidenceBuckets,
            .lowConfidenceMinutes = inputs().lowConfidenceMinutes,
            .timezone = inputs().timezone,
            .saving = fraudWrite_.busy(),
            .maySave = fraudWrite_.maySend(),
            .notice = fraudWrite_.notice([this] { fraudWrite_.check(*this).ignoreFailure(); }, u"tempi-fraud-write"_s),
            .onSwitchesChanged = [this](const TempiFraudSettingsForm& switches) { set(fraud_, switches); },
            .onSave = [this](const TempiFraudSettings& draft) { saveFraudSettings(draft); }};
    }

    View tabContent() {
        switch (inputs().tab) {
        case kScheduleTab:
            return TempiSchedulePolicyPanel{.service = inputs().service,
                                            .employees = tempiActiveMembers(inputs().members)};
        case kFraudTab: return fraudCard();
        default: return runtimeCard();
        }
    }

    View build(Context) override {
        const View content = Page{.name = u"tempi-admin-settings"_s, .children = {tabContent()}};
        if (!inputs().loading) return content;
        return Column{.children = {ProgressBar{}, Expanded{.child = content}}};
    }

    RuntimeForm runtime_;
    RuntimeFields runtimeFields_;
    TempiFraudSettingsForm fraud_;
    TempiFraudSettingsFields fraudFields_;
    TempiFormWrite policyWrite_;
    TempiFormWrite fraudWrite_;
};

} // namespace

TempiWriteAttempt tempiAdminSettingsWrite(Task<> write, Task<bool> landed, QString subject) {
    return {.write = std::move(write),
            .landed = std::move(landed),
            .words = {.subject = std::move(subject), .feminine = false}};
}

QList<TempiMemberProfile> tempiActiveMembers(const QList<TempiMemberProfile>& members) {
    QList<TempiMemberProfile> active;
    for (const auto& member : members)
        if (tempiMemberIsActive(member)) active.append(member);
    return active;
}

std::shared_ptr<ViewState> TempiAdminSettingsPanel::createState() {
    return std::make_shared<AdminSettingsState>();
}

} // namespace tempi
