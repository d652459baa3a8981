// The choices of the sanctions page: filters, search, list and section, kept for each user and workspace.
#pragma once

#include "core/notifier.h"
#include "core/text.h"

namespace tempi {

enum class TempiSanctionsView { byAgent, daily };
enum class TempiSanctionsSection { lateness, sanctions };

QString tempiSanctionsSectionLabel(TempiSanctionsSection section);

struct TempiSanctionsViewChange {
    std::optional<TempiSanctionsView> mode;
    std::optional<QString> query;
    std::optional<TempiSanctionsSection> section;
    std::optional<QString> status;
    std::optional<QString> type;
};

class TempiSanctionsViewController : public Notifier {
public:
    const QString& status() const { return status_; }
    const QString& type() const { return type_; }
    const QString& query() const { return query_; }
    TempiSanctionsView mode() const { return mode_; }
    TempiSanctionsSection section() const { return section_; }
    const OptionalText& scopeKey() const { return scopeKey_; }

    /// Takes the choices stored under another key; the same key changes nothing.
    void bind(const QString& scopeKey);
    /// Stores the choices, when bound, and tells the listeners.
    void update(const TempiSanctionsViewChange& change);
    void dispose() { disposed_ = true; }

private:
    void reset();

    QString status_ = u"all"_s;
    QString type_ = u"all"_s;
    QString query_;
    TempiSanctionsView mode_ = TempiSanctionsView::byAgent;
    TempiSanctionsSection section_ = TempiSanctionsSection::sanctions;
    OptionalText scopeKey_;
    bool disposed_ = false;
};

} // namespace tempi
