// What every fuzz target shares: the input read as text or JSON, and a first byte that picks one of several readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include <QByteArrayView>
#include <QString>

#include "core/errors.h"
#include "core/json.h"

namespace tempi::fuzz {

/// The input after its first byte, which `choice` reads.
struct Input {
    Input(const std::uint8_t* data, std::size_t size) : bytes(reinterpret_cast<const char*>(data), qsizetype(size)) {}

    std::size_t choice(std::size_t count) const { return bytes.isEmpty() ? 0 : std::uint8_t(bytes[0]) % count; }
    QByteArrayView rest() const { return bytes.isEmpty() ? bytes : bytes.sliced(1); }
    QString restAsText() const { return QString::fromUtf8(rest()); }
    std::optional<Json> restAsJson() const { return Json::tryParse(rest()); }

    QByteArrayView bytes;
};

/// Runs a reader, for which a refusal of the program's own kinds is a normal end: every one is thrown on purpose.
template <class Read>
void expectingRefusals(Read&& read) {
    try {
        read();
    } catch (const Error&) {
    }
}

} // namespace tempi::fuzz
