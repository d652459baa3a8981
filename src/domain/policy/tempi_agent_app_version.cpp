#include "domain/policy/tempi_agent_app_version.h"

#include "core/numbers.h"

namespace tempi {

namespace {

constexpr int kOfferedVersions = 3;

struct Version {
    int series = 0;
    int release = 0;
    int patch = 0;

    QString label(int stepsBack) const { return u"%1.%2.%3"_s.arg(series).arg(release).arg(patch - stepsBack); }
};

std::optional<Version> versionOf(const QRegularExpressionMatch& match) {
    const auto series = parseInt(match.captured(1));
    const auto release = parseInt(match.captured(2));
    const auto patch = parseInt(match.captured(3));
    return series && release && patch ? std::optional(Version{*series, *release, *patch}) : std::nullopt;
}

std::optional<Version> findVersion(const QString& declared, const QString& url) {
    static const QRegularExpression anywhere(uR"((\d+)\.(\d+)\.(\d+))"_s);
    static const auto whole = anchoredPattern(anywhere.pattern());
    const auto version = versionOf(whole.match(declared.trimmed()));
    return version ? version : versionOf(anywhere.match(url));
}

OptionalText urlOfVersion(QString url, bool android, const QString& version, int stepsBack) {
    static const QRegularExpression package(uR"(Tempiro-Android-\d+\.\d+\.\d+-v(\d+)-internal-test\.apk)"_s);
    static const QRegularExpression installer(uR"(Tempiro-\d+\.\d+\.\d+-Setup\.exe)"_s);
    const auto file = (android ? package : installer).match(url);
    if (!file.hasMatch()) return stepsBack == 0 ? OptionalText(url) : std::nullopt;

    const qint64 build = parseInt64(file.captured(1)).value_or(0) - stepsBack;
    if (android && build <= 0) return std::nullopt;
    const QString name = android ? u"Tempiro-Android-%1-v%2-internal-test.apk"_s.arg(version).arg(build)
                                 : u"Tempiro-%1-Setup.exe"_s.arg(version);
    return url.replace(file.capturedStart(), file.capturedLength(), name);
}

} // namespace

TempiAgentAppVersion TempiAgentAppVersion::fromMap(const Json& row) {
    return {
        .platform = row["platform"].text(),
        .latestVersion = row["latest_version"].text(),
        .minVersion = row["min_version"].text(),
        .urlLink = row["url_link"].text(),
        .downloadUrl = row["download_url"].text(),
    };
}

QString TempiAgentAppVersion::preferredDownloadUrl() const {
    return trimmed(firstCleaned({urlLink, downloadUrl}));
}

QList<TempiAgentDownloadOption> TempiAgentAppVersion::recentDownloadOptions() const {
    const QString url = preferredDownloadUrl();
    if (url.isEmpty()) return {};
    const auto version = findVersion(latestVersion, url);
    if (!version) return {{.versionLabel = latestVersion, .url = url}};

    QList<TempiAgentDownloadOption> options;
    for (int step = 0; step < kOfferedVersions && step <= version->patch; ++step) {
        const QString label = version->label(step);
        if (const auto address = urlOfVersion(url, platform == u"tempiro_agent_android", label, step))
            options.append({.versionLabel = label, .url = *address, .isLatest = step == 0});
    }
    return options;
}

} // namespace tempi
