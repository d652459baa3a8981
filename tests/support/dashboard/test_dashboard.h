// A view model on a sandbox, signed in and loaded: `TestDashboard dashboard;`, or the fixture `DashboardTest`.
#pragma once

#include "sandbox/company/figures.h"
#include "support/data/test_api.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {

struct TestDashboardOptions {
    Account account = Account::owner;
    /// Few, because every answer about a whole workspace grows with them.
    int members = 8;
    /// Without it the test calls `vm->loadInitial()` itself, once it has arranged its faults or its choices.
    bool load = true;
};

/// It shows today in the first workspace. No section is selected, so no load waits for the overview's compact card.
struct TestDashboard : TestApi {
    explicit TestDashboard(TestDashboardOptions options = {});
    ~TestDashboard();

    /// Whether any of the view model's loading flags is set.
    bool isBusy() const;
    /// Lets time pass until none is.
    void finishLoads() const;

    /// The company's own members of a workspace, or of one of its teams, who are active. Sorted.
    QStringList activeMembers(const QString& workspace, const OptionalText& teamId = {}) const;
    /// The company's own figures for those members over calendar days.
    sandbox::Totals totalsOf(const QStringList& members, DateRange days) const;

    const std::shared_ptr<AdminTempiroVm> vm;
};

struct DashboardTest : testing::Test, TestDashboard {};

} // namespace tempi
