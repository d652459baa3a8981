/*
 * Checks settings against regular expressions and hands back their text, or throws an error that
 * names the key. The readers go through matching(), except labels(), which checks a list itself;
 * both obtain the value from take(), which strikes the key off unread_. So rejectUnknownKeys() has
 * to come after the last reader, or it would refuse keys still to be read.
 */
#include "platform/settings_reader.h"

#include <algorithm>

#include <QRegularExpression>

#include "core/errors.h"
#include "core/uri.h"

namespace tempi {
namespace {

QString hostPattern() {
    // One to 63 characters, with the hyphen allowed only inside: a first character, up to 61 more,
    // and a last one. So "a-b" matches and "-ab" does not.
    const QString label = u"[a-z0-9](?:[a-z0-9-]{0,61}[a-z0-9])?"_s;
    return label + u"(?:\\." + label + u")*";
}

FormatError wrongValue(const char* key, const QString& expected) {
    return FormatError(u"Le réglage « %1 » doit être %2."_s.arg(QLatin1StringView(key), expected));
}

std::optional<QString> lowered(const std::optional<QString>& text) {
    return text ? std::optional(text->toLower()) : std::nullopt;
}

} // namespace

std::optional<QString> SettingsReader::host(const char* key) {
    return lowered(matching(key, hostPattern(), u"un nom d’hôte, sans protocole, port ni chemin"_s));
}

std::optional<QString> SettingsReader::hostSuffix(const char* key) {
    return lowered(matching(key, u"\\." + hostPattern(), u"un point suivi d’un nom de domaine"_s));
}

std::optional<QString> SettingsReader::email(const char* key) {
    return lowered(matching(key, u"[^@\\s]+@[^@\\s]+"_s, u"une adresse e-mail"_s));
}

QStringList SettingsReader::labels(const char* key) {
    const Json value = take(key);
    if (!value.isNull() && !(value.isArray() && std::ranges::all_of(value.items(), &Json::isString)))
        throw wrongValue(key, u"une liste de textes"_s);
    QStringList labels;
    for (const QString& label : value.texts()) labels.append(label.toLower());
    return labels;
}

std::optional<QString> SettingsReader::address(const char* key) {
    // Plain http is accepted for the three loopback names alone: with port 8080 it passes on
    // localhost but not on another host.
    const QString origin = u"(?:https://" + hostPattern() + uR"(|http://(?:127\.0\.0\.1|localhost|\[::1\])))";
    const QString expected = u"une adresse https"_s;
    const auto address = matching(key, origin + uR"((?::\d{1,5})?(?:[/?]\S*)?)", expected);
    // The shape lets any five digits through as a port; the address's own rules hold it to 65535.
    if (address && !Uri::tryParse(*address)) throw wrongValue(key, expected);
    return address;
}

std::optional<QString> SettingsReader::identifier(const char* key) {
    return matching(key, u"[a-z_][a-z0-9_]*"_s, u"un nom fait de lettres, de chiffres et de « _ »"_s);
}

std::optional<QString> SettingsReader::fontFile(const char* key) {
    return matching(key, u".+\\.(?:ttf|otf)"_s, u"le chemin d’un fichier de police .ttf ou .otf"_s);
}

void SettingsReader::rejectUnknownKeys() const {
    if (!unread_.isEmpty()) throw FormatError(u"Le réglage « %1 » est inconnu."_s.arg(unread_.keys().first()));
}

// A second read of the same key finds it gone and takes it for unset, so a key is to be read once.
Json SettingsReader::take(const char* key) {
    Json value = unread_[key];
    unread_.remove(key);
    return value;
}

std::optional<QString> SettingsReader::matching(const char* key, const QString& pattern, const QString& expected) {
    const Json value = take(key);
    if (!value.isNull() && !value.isString()) throw wrongValue(key, expected);
    const auto text = value.optText();
    if (!text) return std::nullopt;
    // anchoredPattern makes the whole text match, not a part of it. Case is ignored, so a host in
    // capitals passes and is lowered afterwards, whereas address(), identifier() and fontFile()
    // return the text in its own case.
    const QRegularExpression shape(QRegularExpression::anchoredPattern(pattern),
                                   QRegularExpression::CaseInsensitiveOption);
    if (!text->contains(shape)) throw wrongValue(key, expected);
    return text;
}

} // namespace tempi
