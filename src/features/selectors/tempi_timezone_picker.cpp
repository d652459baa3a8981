#include "features/selectors/tempi_timezone_picker.h"

#include "domain/zones/tempi_timezones.h"
#include "features/selectors/tempi_search_dialog.h"
#include "ui/kit/menu_panel.h"

namespace tempi {
namespace {

constexpr int kFormWidth = 460;
constexpr int kLongestName = 60;
constexpr int kLeastListHeight = 100;
constexpr int kMostListHeight = 360;
/// The dialog's other parts and its margins.
constexpr int kHeightAroundList = 356;

const QString kCreateTitle = u"Créer un fuseau personnalisé"_s;

class TempiTimezonePickerState : public StateOf<TempiTimezonePicker> {
    void started() override { labels_ = tempiLoadTimezoneLabels(inputs().scopeKey); }

    QStringList candidates() const {
        return tempiTimezoneCandidates({inputs().current, labels_, query_->value(), showAll_});
    }

    void chooseFirstMatch() {
        const QStringList zones = candidates();
        if (!isBlank(query_->value()) && !zones.isEmpty()) inputs().onChosen(zones.first());
    }

    Future<void> createCustom() {
        const auto named = co_await tempiShowDialog<TempiCustomTimezone>(
            context(), {.maxWidth = kFormWidth},
            [current = inputs().current](Context, const Close<TempiCustomTimezone>& close) {
                return TempiCustomTimezoneDialog{current, close};
            });
        if (!named || !mounted()) co_return;
        tempiSaveTimezoneLabel(inputs().scopeKey, *named);
        inputs().onChosen(named->zone);
    }

    View line(const QString& zone) {
        const bool automatic = zone == kTempiAutoTimezone;
        const bool current = zone == inputs().current;
        return ListRow{.name = u"tempi-timezone-option-"_s + zone,
                       .title = tempiTimezoneTitle(zone, labels_),
                       .subtitle = automatic ? QString() : zone,
                       .icon = automatic ? Icons::auto_mode : Icons::public_,
                       .selected = current,
                       .onTap = [this, zone] { inputs().onChosen(zone); },
                       .trailing = when(current, CurrentMark{})};
    }

    View footer() {
        const View showAll =
            Button{.label = u"Autre fuseau / personnalisé"_s, .onTap = [this] { set(showAll_, true); }};
        const View create = Button{
            .label = kCreateTitle, .icon = Icons::add, .kind = ButtonKind::tonal, .onTap = [this] { createCustom(); }};
        return Column{.gap = 10,
                      .children = {Grid{.minItemWidth = 235,
                                        .maxColumns = showAll_ ? 1 : 2,
                                        .gap = 8,
                                        .children = {when(!showAll_, showAll), create}},
                                   Muted{.text = u"Les changements d’heure sont appliqués aux dates consultées."_s}}};
    }

    View build(Context context) override {
        context.watch(*query_);
        const QStringList zones = candidates();
        return TempiSearchDialogBody{
            .title = u"Fuseau horaire"_s,
            .icon = Icons::public_,
            .closable = true,
            .search = {.name = u"tempi-timezone-search"_s,
                       .controller = query_,
                       .hint = u"Rechercher un pays, une ville ou un fuseau IANA"_s,
                       .autofocus = true,
                       .onSubmitted = [this] { chooseFirstMatch(); }},
            .listHeight =
                std::clamp(context.windowSize().height() - kHeightAroundList, kLeastListHeight, kMostListHeight),
            .lineCount = int(zones.size()),
            .line = [this, zones](int index) { return line(zones[index]); },
            .empty = EmptyState{.text = u"Aucun fuseau reconnu. Essayez une ville ou Europe/Paris."_s,
                                .icon = Icons::search_off},
            .footer = footer()};
    }

    TextController query_ = makeTextController();
    TempiTimezoneLabels labels_;
    bool showAll_ = false;
};

OptionalText refuseName(const QString& text) {
    return isBlank(text) ? OptionalText(u"Saisissez un nom."_s) : std::nullopt;
}

OptionalText refuseZone(const QString& text) {
    if (tempiNormalizeTimezone(text) != kTempiAutoTimezone) return {};
    return u"Choisissez un fuseau reconnu dans la liste."_s;
}

class TempiCustomTimezoneDialogState : public StateOf<TempiCustomTimezoneDialog> {
    void started() override {
        zone_->set(inputs().current == kTempiAutoTimezone ? kTempiDefaultTimezone : inputs().current);
    }

    void create() {
        if (form_.validate()) inputs().close(TempiCustomTimezone{name_->value().trimmed(), zone_->value().trimmed()});
    }

    View suggestions() {
        const Views chips = each(tempiTimezoneSuggestions(zone_->value()), [this](const QString& zone) {
            return Chip{.label = zone, .selected = zone == zone_->value().trimmed(), .onTap = [this, zone] {
                            zone_->set(zone);
                        }};
        });
        return when(!chips.isEmpty(), Wrap{.gap = 6, .children = chips});
    }

    View build(Context context) override {
        context.watch(*zone_);
        const Callback<> submit = [this] { create(); };
        const View name = TextField{.name = u"tempi-custom-timezone-name"_s,
                                    .controller = name_,
                                    .label = u"Nom affiché"_s,
                                    .maxLength = kLongestName,
                                    .autofocus = true,
                                    .validator = refuseName,
                                    .onSubmitted = submit};
        const View zone = TextField{.name = u"tempi-custom-timezone-zone"_s,
                                    .controller = zone_,
                                    .label = u"Ville ou fuseau IANA"_s,
                                    .hint = u"Europe/Paris"_s,
                                    .validator = refuseZone,
                                    .onSubmitted = submit};
        const View note = Muted{.text = u"Le nom est personnel. Les règles horaires de la zone choisie restent "
                                        u"appliquées, y compris les changements d’heure."_s};
        return DialogBody{.title = kCreateTitle,
                          .icon = Icons::public_,
                          .content = Provide{form_, Column{.gap = 12, .children = {name, zone, suggestions(), note}}},
                          .actions = {Button{.label = u"Annuler"_s, .onTap = inputs().close},
                                      Button{.label = u"Créer"_s, .kind = ButtonKind::filled, .onTap = submit}}};
    }

    Form form_;
    TextController name_ = makeTextController();
    TextController zone_ = makeTextController();
};

} // namespace

std::shared_ptr<ViewState> TempiTimezonePicker::createState() {
    return std::make_shared<TempiTimezonePickerState>();
}

std::shared_ptr<ViewState> TempiCustomTimezoneDialog::createState() {
    return std::make_shared<TempiCustomTimezoneDialogState>();
}

} // namespace tempi
