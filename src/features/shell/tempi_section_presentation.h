// What each section is called and drawn as, and which of them the navigation lists.
#pragma once

#include "access/tempi_access_scope.h"
#include "ui/kit/icon.h"
#include "ui/kit/theme.h"

namespace tempi {

QString tempiReviewerSectionLabel(TempiUnifiedSection section, bool reviewerMode);
Icons tempiReviewerSectionIcon(TempiUnifiedSection section, bool reviewerMode);

enum class TempiSidebarCategory { synthesis, team, payroll, admin };

QColor tempiCategoryAccent(const TempiThemeColors& colors, TempiSidebarCategory category);

/// The three views that are listed under the applications, and only while one of the four is shown.
bool tempiIsSubEntry(TempiUnifiedSection section);

/// The applications' entry is marked along with each of its sub-entries.
bool tempiIsEntrySelected(TempiUnifiedSection entry, TempiUnifiedSection shown);

struct TempiSidebarGroup {
    QString title;
    TempiSidebarCategory category;
    QList<TempiUnifiedSection> sections;
};

/// The sections that the scope may open; a group without any is left out.
QList<TempiSidebarGroup> tempiSidebarGroups(const TempiAccessScope& scope, bool withSubEntries);

} // namespace tempi
