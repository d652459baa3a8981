/*
 * Holds the filter choices of one page and keeps them in the panel preferences under a scope key.
 * Binding to a new key goes back to the defaults, lays the stored values over them and notifies;
 * an update changes the fields it carries, saves the whole set and notifies. Stored text is
 * checked on the way in, so a value that is no longer known leaves the default standing.
 */
#include "viewmodel/tempi_sanctions_view_controller.h"

#include "domain/sanctions/tempi_sanction_ledger.h"
#include "viewmodel/page_cache/tempi_panel_preferences.h"

namespace tempi {
namespace {

constexpr QStringView kPanel = u"sanctions";

// These names are what the store keeps, and bind() compares against the same literals, so both
// must change together.
QString modeName(TempiSanctionsView mode) {
    return mode == TempiSanctionsView::daily ? u"daily"_s : u"byAgent"_s;
}

QString sectionName(TempiSanctionsSection section) {
    return section == TempiSanctionsSection::lateness ? u"lateness"_s : u"sanctions"_s;
}

// Guards against a stored filter that the page does not offer: a missing or unknown value gives
// the fallback.
QString accepted(const QString& stored, const QStringList& values, const QString& fallback) {
    return values.contains(stored) ? stored : fallback;
}

} // namespace

QString tempiSanctionsSectionLabel(TempiSanctionsSection section) {
    return section == TempiSanctionsSection::lateness ? u"Retards"_s : u"Sanctions"_s;
}

void TempiSanctionsViewController::reset() {
    status_ = u"all"_s;
    type_ = u"all"_s;
    query_.clear();
    mode_ = TempiSanctionsView::byAgent;
    section_ = TempiSanctionsSection::sanctions;
}

void TempiSanctionsViewController::bind(const QString& scopeKey) {
    if (scopeKey_ == scopeKey) return;
    scopeKey_ = scopeKey;
    // Without this, a mode or section that the new key has not stored would carry over from the
    // previous key.
    reset();
    // The stored choices are read at once, so that no change of the user's can come before them.
    const auto stored = TempiPanelPreferences::load(scopeKey, kPanel.toString());
    status_ = accepted(stored.value(u"status"_s), kTempiSanctionStatusFilters, u"all"_s);
    type_ = accepted(stored.value(u"type"_s), kTempiSanctionTypeFilters, u"all"_s);
    query_ = stored.value(u"query"_s);
    if (const QString mode = stored.value(u"mode"_s); mode == u"daily" || mode == u"byAgent")
        mode_ = mode == u"daily" ? TempiSanctionsView::daily : TempiSanctionsView::byAgent;
    if (const QString section = stored.value(u"section"_s); section == u"lateness" || section == u"sanctions")
        section_ = section == u"lateness" ? TempiSanctionsSection::lateness : TempiSanctionsSection::sanctions;
    if (!disposed_) notifyListeners();
}

void TempiSanctionsViewController::update(const TempiSanctionsViewChange& change) {
    if (disposed_) return;
    if (change.mode) mode_ = *change.mode;
    if (change.query) query_ = *change.query;
    if (change.section) section_ = *change.section;
    if (change.status) status_ = *change.status;
    if (change.type) type_ = *change.type;
    // All five choices are written, not just the changed ones. Before the first bind there is no
    // key: the change shows but is not stored, and that bind resets it.
    if (scopeKey_)
        TempiPanelPreferences::save(*scopeKey_, kPanel.toString(),
                                    {{u"status"_s, status_},
                                     {u"type"_s, type_},
                                     {u"query"_s, query_},
                                     {u"mode"_s, modeName(mode_)},
                                     {u"section"_s, sectionName(section_)}});
    notifyListeners();
}

} // namespace tempi
