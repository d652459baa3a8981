#include "features/selectors/tempi_timezone_dropdown.h"

#include "domain/zones/tempi_timezones.h"
#include "features/selectors/tempi_timezone_picker.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_toolbars.h"
#include "viewmodel/selectors/tempi_timezone_choices.h"

namespace tempi {
namespace {

constexpr int kPickerWidth = 520;

class TempiTimezoneDropdownState : public StateOf<TempiTimezoneDropdown> {
    void started() override { loadLabels(); }

    void inputsChanged(const TempiTimezoneDropdown& old) override {
        if (old.scopeKey != inputs().scopeKey) loadLabels();
    }

    void loadLabels() { labels_ = tempiLoadTimezoneLabels(inputs().scopeKey); }

    Future<void> openPicker() {
        const QString scopeKey = inputs().scopeKey;
        const auto zone = co_await tempiShowDialog<QString>(
            context(), {.maxWidth = kPickerWidth},
            [scopeKey, current = tempiNormalizeTimezone(inputs().value)](Context, const Close<QString>& close) {
                return TempiTimezonePicker{current, scopeKey, close};
            });
        if (!mounted() || inputs().scopeKey != scopeKey || !zone || !tempiIsValidTimezone(zone)) co_return;
        loadLabels();
        rebuild();
        if (inputs().onChanged) inputs().onChanged(*zone);
    }

    View build(Context) override {
        return Box{.width = inputs().width,
                   .child = TempiFilterTrigger{.name = u"tempi-timezone-trigger"_s,
                                               .title = u"Fuseau horaire"_s,
                                               .value = tempiTimezoneTitle(inputs().value, labels_, inputs().compact),
                                               .icon = Icons::public_,
                                               .onTap = tapIf(bool(inputs().onChanged), [this] { openPicker(); })}};
    }

    TempiTimezoneLabels labels_;
};

} // namespace

std::shared_ptr<ViewState> TempiTimezoneDropdown::createState() {
    return std::make_shared<TempiTimezoneDropdownState>();
}

} // namespace tempi
