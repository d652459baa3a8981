// The cached pages, one for each section, and which of them a write puts out of date.
#pragma once

#include "domain/workspace/tempi_unified_section.h"

namespace tempi {

/// In the order of the sections.
enum class TempiPageId {
    overview,
    presence,
    productivity,
    keyboardMouse,
    applications,
    domains,
    urls,
    recentActivity,
    captures,
    fraud,
    planning,
    agents,
    performance,
    sanctions,
    primes,
    reliquats,
    sav,
    bulletins,
    downloads,
    exports,
    settings,
};

QString tempiPageName(TempiPageId page);
TempiPageId tempiPageOf(TempiUnifiedSection section);

/// Whether the page shows the view model's figures rather than loading its own.
bool tempiUsesDashboardSnapshot(TempiPageId page);
bool tempiDependsOnProductivity(TempiPageId page);

/// The kinds of write that a page can report.
enum class TempiCacheMutation {
    agent,
    bulletins,
    employeeOverride,
    performance,
    planning,
    primes,
    productivityClassification,
    reliquats,
    salaryPolicy,
    sanctions,
    sav,
};

QList<TempiPageId> tempiInvalidatedPages(TempiCacheMutation kind);

} // namespace tempi
