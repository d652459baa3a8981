#include "domain/policy/tempi_website.h"

namespace tempi {

namespace {

constexpr int kLongestDomain = 253;

std::optional<Uri> uriWithHost(const QString& address) {
    const auto uri = Uri::tryParse(address.contains(u"://") ? address : u"https://" + address);
    return uri && !uri->host().isEmpty() ? uri : std::nullopt;
}

} // namespace

OptionalText tempiNormalizeWebsiteDomain(const OptionalText& text) {
    static const QRegularExpression decoration(uR"(\A(?:www\.|m\.)+|\.+\z)"_s);
    static const auto domainName = anchoredPattern(u"%1(?:\\.%1)+"_s.arg(u"[a-z0-9](?:[a-z0-9-]{0,61}[a-z0-9])?"));

    const QString address = normalized(text);
    if (std::ranges::any_of(address, [](QChar unit) { return unit.isSpace(); })) return std::nullopt;
    const auto uri = uriWithHost(address.startsWith(u"//") ? u"https:" + address : address);
    if (!uri) return std::nullopt;
    const QString domain = QString(uri->host()).remove(decoration);
    return domain.size() <= kLongestDomain && matches(domainName, domain) ? OptionalText(domain) : std::nullopt;
}

std::optional<Uri> tempiSafeWebsiteUri(const OptionalText& url, const OptionalText& domain) {
    if (const auto uri = uriWithHost(trimmed(url)))
        return isOneOf(uri->scheme(), {u"http", u"https"}) ? uri : std::nullopt;
    const OptionalText host = tempiNormalizeWebsiteDomain(domain);
    return host ? uriWithHost(*host) : std::nullopt;
}

} // namespace tempi
