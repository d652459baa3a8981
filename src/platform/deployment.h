// The addresses, hosts and names that differ from one installation to another. See docs/deployment.md.
#pragma once

#include <optional>

#include "platform/settings_reader.h"

namespace tempi {

/// Each setting is one line below. One that is unset equals no text, so an unset host matches nothing.
class Deployment {
    SettingsReader file_;

    static std::optional<QString> orElse(std::optional<QString> value, const std::optional<QString>& fallback) {
        return value ? value : fallback;
    }

public:
    Deployment() = default;
    explicit Deployment(JsonObject settings) : file_(std::move(settings)) { file_.rejectUnknownKeys(); }

    std::optional<QString> runtimeConfigUrl = file_.address("runtime_config_url");
    QString productAccessProcedure = file_.identifier("product_access_procedure").value_or("rpc_product_access_v1");

    std::optional<QString> dashboardHost = file_.host("dashboard_host");
    std::optional<QString> previewSuffix = file_.hostSuffix("preview_suffix");
    std::optional<QString> downloadHost = file_.host("download_host");

    std::optional<QString> accountWebHost = file_.host("account_web_host");
    std::optional<QString> accountSignInHost = file_.host("account_sign_in_host");
    std::optional<QString> accountApiHost = file_.host("account_api_host");
    /// Where an account's deletion is requested; by default the account platform's web application.
    std::optional<QString> deletionPageHost = orElse(file_.host("deletion_page_host"), accountWebHost);

    std::optional<QString> postivaHost = file_.host("postiva_host");
    std::optional<QString> lernixHost = file_.host("lernix_host");
    std::optional<QString> crewpodHost = file_.host("crewpod_host");
    std::optional<QString> remindoHost = file_.host("remindo_host");
    std::optional<QString> shiporaHost = file_.host("shipora_host");

    std::optional<QString> principalOwnerEmail = file_.email("principal_owner_email");
    QStringList excludedEmployeeLabels = file_.labels("excluded_employee_labels");
    QStringList excludedEmployeeFragments = file_.labels("excluded_employee_fragments");

    /// The typefaces of the draft payslips; unset, the console's own.
    std::optional<QString> payslipRegularFont = file_.fontFile("payslip_regular_font");
    std::optional<QString> payslipBoldFont = file_.fontFile("payslip_bold_font");
};

/// The settings in force. A test changes them through processWide<Deployment>().
const Deployment& deployment();

/// Throws a FormatError whose message, in French, names the file and the key at fault.
Deployment readDeployment(const QString& path);

/// Reads the file that TEMPIRO_DEPLOYMENT names, else deployment.json in `dataFolder`. Only the latter may be missing.
Deployment findDeployment(const QString& dataFolder);

} // namespace tempi
