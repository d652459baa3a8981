#include "features/agent_hub/tempi_agent_pills.h"

#include "data/api/tempi_settings_api.h"
#include "domain/format/tempi_formatters.h"
#include "features/agent_hub/tempi_agent_hub_palette.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

constexpr QColor kVersionGreen{0x34, 0xD3, 0x99};

class VersionPillState : public StateOf<TempiAgentVersionPill> {
    void started() override { loadLatestVersion(); }

    Future<> loadLatestVersion() {
        const auto read =
            co_await settle(TempiSettingsApi::fetchPublicAgentAppVersion(inputs().api, u"tempiro_agent_windows"_s));
        if (read.ok() && read.value()) set(published_, read.value()->latestVersion);
    }

    QString label() const {
        if (const auto version = firstCleaned({inputs().version, published_})) return u"v" + *version;
        const QString status = tempiFormatVersionStatus(inputs().status);
        return status == tempiFormatVersionStatus({}) ? u"Version à vérifier"_s : status;
    }

    View build(Context) override { return TempiAgentStatusPill{label(), kVersionGreen}; }

    OptionalText published_;
};

} // namespace

View TempiAgentStatusPill::build(Context context) const {
    const QColor ink = TempiAgentHubPalette::fromContext(context).pillForeground;
    return Surface{.fill = withAlpha(color, 0.18),
                   .border = withAlpha(color, 0.38),
                   .radius = 12,
                   .padding = {9, 4},
                   .child = Text{.text = label, .style = TempiTextStyles::label(ink).withWeight(600), .maxLines = 1}};
}

std::shared_ptr<ViewState> TempiAgentVersionPill::createState() {
    return std::make_shared<VersionPillState>();
}

} // namespace tempi
