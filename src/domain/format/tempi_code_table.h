// A fixed table from the codes that the backend sends to what each one means on screen.
#pragma once

#include <QStringView>

#include <cstddef>
#include <utility>

namespace tempi {

template <class Value>
using TempiCodeEntry = std::pair<QStringView, Value>;

/// The value of the first entry whose code is exactly `code`, else `otherwise`.
template <class Value, std::size_t N>
Value tempiValueForCode(QStringView code, const TempiCodeEntry<Value> (&table)[N], Value otherwise) {
    for (const auto& [candidate, value] : table)
        if (candidate == code) return value;
    return otherwise;
}

} // namespace tempi
