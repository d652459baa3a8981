// The text of an enumerator, read from a list in the enumeration's own order, in place of a switch of returns.
#pragma once

#include <QString>

#include <cstddef>

namespace tempi {

/// `texts` holds one text for each enumerator, from the one of value 0 on; a value past its end has the empty text.
template <class Enum, std::size_t N>
QString enumText(Enum value, const char16_t* const (&texts)[N]) {
    const auto index = static_cast<std::size_t>(value);
    return index < N ? QString::fromUtf16(texts[index]) : QString();
}

} // namespace tempi
