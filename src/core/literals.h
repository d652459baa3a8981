// The literals that every file uses: u"…"_s, "…"_L1, "…"_ba and durations such as 30s.
#pragma once

#include <chrono>

#include <QByteArray>
#include <QString>

namespace tempi {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

} // namespace tempi

/// Qt 6.4 cannot yet join a string and a UTF-16 literal.
template <std::size_t N>
QString operator+(QString text, const char16_t (&literal)[N]) {
    return std::move(text.append(QStringView(literal, N - 1)));
}

template <std::size_t N>
QString operator+(const char16_t (&literal)[N], QString text) {
    return std::move(text.prepend(QStringView(literal, N - 1)));
}
