#include "features/settings/tempi_workspace_capture_policy_panel.h"

#include "core/generation.h"
#include "core/numbers.h"
#include "data/api/tempi_work_policies_api.h"
#include "features/settings/tempi_settings_writes.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kLongestIntervalMinutes = 60;
constexpr int kLongestIdleMinutes = 120;
constexpr int kFieldWidth = 200;

const QString kUnavailable = u"Paramètres indisponibles."_s;

using Policy = TempiWorkspaceCapturePolicy;

class CapturePolicyState : public StateOf<TempiWorkspaceCapturePolicyPanel> {
    void started() override { load(); }

    void inputsChanged(const TempiWorkspaceCapturePolicyPanel& old) override {
        if (old.workspaceId == inputs().workspaceId) return;
        policy_.reset();
        error_.reset();
        for (const auto& field : {android_, windows_, idle_}) field->set({});
        load();
    }

    OptionalText workspaceId() const { return cleaned(inputs().workspaceId); }

    Future<void> load() {
        const auto turn = loads_.next();
        const OptionalText workspace = workspaceId();
        if (!workspace) {
            policy_.reset();
            error_.reset();
            co_return set(loading_, false);
        }
        error_.reset();
        set(loading_, true);
        const auto loaded = co_await TempiWorkspaceCapturePolicyRepository::fetchWorkspaceCapturePolicy(
            inputs().service->api(), *workspace);
        if (!mounted() || !turn.isLatest() || workspaceId() != workspace) co_return;
        policy_ = loaded;
        error_ = loaded ? std::nullopt : OptionalText(kUnavailable);
        if (loaded) fill(*loaded);
        set(loading_, false);
    }

    void fill(const Policy& policy) {
        android_->set(tempiCaptureMinutesText(policy.androidCaptureIntervalSeconds));
        windows_->set(tempiCaptureMinutesText(policy.windowsCaptureIntervalSeconds));
        idle_->set(tempiCaptureMinutesText(policy.idleTimeoutSeconds));
    }

    Future<void> save() {
        if (!write_.maySend()) co_return;
        const auto android = tempiCaptureTypedSeconds(android_->value(), kLongestIntervalMinutes);
        const auto windows = tempiCaptureTypedSeconds(windows_->value(), kLongestIntervalMinutes);
        const auto idle = tempiCaptureTypedSeconds(idle_->value(), kLongestIdleMinutes);
        if (!policy_ || !android || !windows || !idle)
            co_return showMessage(context(), u"Saisissez des durées valides."_s, Tone::warning);

        Policy changed = *policy_;
        changed.androidCaptureIntervalSeconds = *android;
        changed.windowsCaptureIntervalSeconds = *windows;
        changed.idleTimeoutSeconds = *idle;
        stored_ = std::make_shared<std::optional<Policy>>();
        if (co_await write_.send(*this, tempiCapturePolicyWrite(inputs().service->api(), changed, stored_)) &&
            mounted())
            saved();
    }

    Future<void> check() {
        if (co_await write_.check(*this) && mounted()) saved();
    }

    /// A save that ends after a change of workspace is reported, but fills nothing in.
    void saved() {
        if (stored_ && *stored_ && (*stored_)->workspaceId == workspaceId().value_or(QString())) {
            policy_ = *stored_;
            fill(**stored_);
        }
        rebuild();
        showMessage(context(), u"Paramètres enregistrés."_s, Tone::success);
    }

    View durationField(const QString& name, const QString& label, const TextController& controller) {
        return Box{.width = kFieldWidth,
                   .child = TextField{.name = name,
                                      .controller = controller,
                                      .label = label,
                                      .maxLength = 4,
                                      .digitsOnly = true,
                                      .enabled = !write_.busy(),
                                      .onSubmitted = [this] { save(); }}};
    }

    View form() {
        const View enabled = Switch{.name = u"tempi_workspace_capture_enabled"_s,
                                    .label = u"Captures activées"_s,
                                    .value = policy_->capturesEnabled,
                                    .onChanged = write_.busy() ? Callback<bool>() : [this](bool on) {
                                        policy_->capturesEnabled = on;
                                        rebuild();
                                    }};
        const View durations = Wrap{
            .gap = 12,
            .lineGap = 12,
            .children = {durationField(u"tempi_android_capture_minutes"_s, u"Intervalle Android (min)"_s, android_),
                         durationField(u"tempi_windows_capture_minutes"_s, u"Intervalle Windows (min)"_s, windows_),
                         durationField(u"tempi_idle_timeout_minutes"_s, u"Seuil d'inactivité (min)"_s, idle_)}};
        const View saveButton = Button{.name = u"tempi_workspace_capture_save"_s,
                                       .label = u"Enregistrer"_s,
                                       .icon = Icons::save,
                                       .kind = ButtonKind::filled,
                                       .busy = write_.busy(),
                                       .onTap = tapIf(write_.maySend(), [this] { save(); })};
        return Card{.name = u"tempi-workspace-capture-policy"_s,
                    .title = u"Captures Tempiro"_s,
                    .subtitle = u"Réglages propres à cet espace pour Android et Windows."_s,
                    .icon = Icons::photo_camera,
                    .child =
                        Column{.gap = 16,
                               .align = Cross::start,
                               .children = {enabled, durations,
                                            write_.notice([this] { check(); }, u"tempi-capture-write"_s), saveButton}}};
    }

    View build(Context) override {
        if (!workspaceId())
            return StatusPanel{.icon = Icons::workspaces, .message = u"Sélectionnez un espace de travail."_s};
        if (loading_ && !policy_) return LoadingState{};
        if (policy_ && !error_) return Page{.children = {form()}};
        return StatusPanel{.icon = Icons::cloud_off,
                           .tone = Tone::danger,
                           .message = error_.value_or(kUnavailable),
                           .actions = {RetryButton{.onTap = [this] { load(); }}}};
    }

    TextController android_ = makeTextController();
    TextController windows_ = makeTextController();
    TextController idle_ = makeTextController();
    std::optional<Policy> policy_;
    bool loading_ = false;
    OptionalText error_;
    Generation loads_;
    TempiFormWrite write_;
    TempiStoredSetting<Policy> stored_;
};

} // namespace

QString tempiCaptureMinutesText(int seconds) {
    return QString::number(roundToInt(double(seconds) / kSecondsPerMinute));
}

std::optional<int> tempiCaptureTypedSeconds(const QString& minutes, int most) {
    const auto typed = parseInt(minutes.trimmed());
    if (!typed || *typed < 1 || *typed > most) return std::nullopt;
    return *typed * kSecondsPerMinute;
}

std::shared_ptr<ViewState> TempiWorkspaceCapturePolicyPanel::createState() {
    return std::make_shared<CapturePolicyState>();
}

} // namespace tempi
