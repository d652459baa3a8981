// Websites as rules and lists name them: by their bare domain.
#pragma once

#include "core/text.h"
#include "core/uri.h"

namespace tempi {

// "https://WWW.Example.com/a" gives "example.com"; nothing for what is not a domain name.
OptionalText tempiNormalizeWebsiteDomain(const OptionalText& text);

// The address to open for a visited site. Only http and https are ever given.
std::optional<Uri> tempiSafeWebsiteUri(const OptionalText& url, const OptionalText& domain);

} // namespace tempi
