#include "features/agent_hub/tempi_agent_pills.h"

#include "data/api/tempi_settings_api.h"
#include "domain/format/tempi_formatters.h"
#include "features/agent_hub/tempi_agent_hub_palette.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

constexpr QColor kVersionGreen{0x34, 0xD3, 0x99};
/// Any radius beyond half the height gives round ends, whatever the size of the text.
constexpr double kRoundEnds = 100;

struct PillLook {
    Insets padding;
    double borderAlpha = 0;
    int weight = 0;
};

View roundedLabel(const Context& context, const QString& label, QColor color, const PillLook& look) {
    const QColor ink = TempiAgentHubPalette::fromContext(context).pillForeground;
    return Surface{
        .fill = withAlpha(color, 0.18),
        .border = withAlpha(color, look.borderAlpha),
        .radius = kRoundEnds,
        .padding = look.padding,
        .child = Text{.text = label, .style = TempiTextStyles::label(ink).withWeight(look.weight), .maxLines = 1}};
}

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

    // Its own margins, border and weight set the version apart from the status pills beside it.
    View build(Context context) override {
        return roundedLabel(context, label(), kVersionGreen, {.padding = {10, 5}, .borderAlpha = 0.42, .weight = 800});
    }

    OptionalText published_;
};

} // namespace

View TempiAgentStatusPill::build(Context context) const {
    return roundedLabel(context, label, color, {.padding = {9, 4}, .borderAlpha = 0.38, .weight = 600});
}

std::shared_ptr<ViewState> TempiAgentVersionPill::createState() {
    return std::make_shared<VersionPillState>();
}

} // namespace tempi
