/*
 * Writes deployment files into a temporary folder and checks what the lookup makes of them. The
 * fixture turns JSON text into settings in one step, and the tests use it for values that get
 * tidied, for content that is refused, and for a file named by an environment variable. GoogleTest
 * builds the fixture anew per test, so no test sees another's folder.
 */
#include "platform/deployment.h"

#include <QScopeGuard>
#include <QTemporaryDir>

#include "platform/files.h"
#include "support/core/test_world.h"

namespace tempi {
namespace {

struct DeploymentFile : testing::Test {
    Deployment read(const QByteArray& content) const {
        writeFileAtomically(folder.filePath(u"deployment.json"_s), content);
        return findDeployment(folder.path());
    }

    QTemporaryDir folder;
};

TEST_F(DeploymentFile, NormalisesValuesAndLeavesTheRestUnset) {
    // The leading bytes are a UTF-8 byte order mark, which the reader has to accept before the
    // JSON.
    const Deployment settings = read("\xEF\xBB\xBF"
                                     R"({"dashboard_host": " Tempiro.Example.com ", "lernix_host": "",
        "runtime_config_url": "https://api.example.com/Config", "download_host": null,
        "principal_owner_email": "Boss@Example.com", "excluded_employee_fragments": [" Émile ", " "]})");
    EXPECT_EQ(settings.dashboardHost, u"tempiro.example.com"_s);
    EXPECT_EQ(settings.runtimeConfigUrl, u"https://api.example.com/Config"_s);
    EXPECT_EQ(settings.principalOwnerEmail, u"boss@example.com"_s);
    EXPECT_EQ(settings.excludedEmployeeFragments, QStringList{u"émile"_s});
    // Not given in the JSON above, so this is the default.
    EXPECT_EQ(settings.productAccessProcedure, u"rpc_product_access_v1"_s);
    EXPECT_FALSE(settings.lernixHost || settings.downloadHost || settings.previewSuffix);
}

TEST_F(DeploymentFile, NamesWhatIsAtFault) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"dashboard_host": "https://example.com"})", "dashboard_host"},
        {R"({"download_host": 7})", "download_host"},
        {R"({"preview_suffix": "example.com"})", "preview_suffix"},
        {R"({"runtime_config_url": "http://example.com/config"})", "runtime_config_url"},
        {R"({"runtime_config_url": "http://127.0.0.1@example.com/"})", "runtime_config_url"},
        {R"({"runtime_config_url": "https://api.example.com:65536/config"})", "runtime_config_url"},
        {R"({"product_access_procedure": "../auth"})", "product_access_procedure"},
        {R"({"principal_owner_email": "boss"})", "principal_owner_email"},
        {R"({"excluded_employee_labels": ["a", 1]})", "excluded_employee_labels"},
        {R"({"dashbord_host": "example.com"})", "dashbord_host"},
        {R"({"dashboard_host": )", "JSON"},
    };
    using testing::HasSubstr;
    for (const auto& [content, named] : cases)
        EXPECT_THAT([&] { read(content); },
                    testing::ThrowsMessage<FormatError>(AllOf(HasSubstr("deployment.json"), HasSubstr(named))));
}

TEST_F(DeploymentFile, AFileNamedInTheEnvironmentComesFirstAndMustExist) {
    EXPECT_FALSE(findDeployment(folder.path()).dashboardHost);

    const QString named = folder.filePath(u"other.json"_s);
    qputenv("TEMPIRO_DEPLOYMENT", named.toUtf8());
    // The variable belongs to the whole process; left set, it would steer later tests to this
    // file.
    const auto restore = qScopeGuard([] { qunsetenv("TEMPIRO_DEPLOYMENT"); });
    // The folder holds a valid file by now, yet a named file that is missing is an error, not a
    // reason to fall back.
    EXPECT_THROW(read("{}"), FormatError);
    writeFileAtomically(named, R"({"dashboard_host": "other.test"})");
    EXPECT_EQ(read("{}").dashboardHost, u"other.test"_s);
}

} // namespace
} // namespace tempi
