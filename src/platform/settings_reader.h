// Reads the keys of a settings file by their shape. A wrong value is a FormatError, in French, that names its key.
#pragma once

#include <optional>

#include <QStringList>

#include "core/json.h"

namespace tempi {

/// Texts are trimmed. A key that is absent, null or blank is unset.
class SettingsReader {
public:
    SettingsReader() = default;
    explicit SettingsReader(JsonObject settings) : unread_(std::move(settings)) {}

    // These four come in lower case.
    std::optional<QString> host(const char* key);
    std::optional<QString> hostSuffix(const char* key);
    std::optional<QString> email(const char* key);
    QStringList labels(const char* key);

    /// An https address, or an http one on this computer.
    std::optional<QString> address(const char* key);
    std::optional<QString> identifier(const char* key);
    /// The path of a TrueType or OpenType font file.
    std::optional<QString> fontFile(const char* key);

    /// Refuses a key that nobody has read: a misspelt setting must not pass for an unset one.
    void rejectUnknownKeys() const;

private:
    Json take(const char* key);
    std::optional<QString> matching(const char* key, const QString& pattern, const QString& expected);

    JsonObject unread_;
};

} // namespace tempi
