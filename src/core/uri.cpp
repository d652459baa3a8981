/*
 * Takes addresses apart and puts them together again, keeping the escapes that the text already
 * has. `tryParse` cuts off the fragment, the query, the scheme and the authority in that order,
 * and what remains is the path. A `Uri` holds its query as one escaped string, which `UriQuery`
 * decodes into pairs on request and form-encodes on the way back. The `with` methods change a copy
 * and leave their own object as it was.
 */
#include "core/uri.h"

#include "core/errors.h"

#include <QByteArray>
#include <QRegularExpression>

#include <algorithm>
#include <cctype>

namespace tempi {

using namespace Qt::StringLiterals;

namespace {

constexpr int kHttpPort = 80;
constexpr int kHttpsPort = 443;
constexpr int kHighestPort = 65535;
// Marks left unescaped in a path. "?" is missing here, as it would start a query when the address
// is read again: `withPath("/a?b")` stores "/a%3Fb".
constexpr const char* kPathDelimiters = "!$&'()*+,;=:@/";
constexpr const char* kQueryDelimiters = "!$&'()*+,;=:@/?";

QString escaped(const QString& text, const char* kept) {
    return QString::fromLatin1(text.toUtf8().toPercentEncoding(kept));
}

/// For a text that may hold escapes already: those stay as they are.
QString completeEscapes(const QString& text, const char* kept) {
    static const QRegularExpression escapedTwice(u"%25([0-9A-Fa-f]{2})"_s);
    // Escaping turns each "%" into "%25", and the replacement takes that back where two
    // hexadecimal digits follow. So "a%20b c" becomes "a%20b%20c", while the bare sign in "100%"
    // stays "100%25".
    return escaped(text, kept).replace(escapedTwice, uR"(%\1)"_s);
}

QString formEncoded(const QString& text) {
    // Spaces pass through the escaping so that they can become "+" afterwards. A real plus is
    // "%2B" by then, which keeps the two apart.
    return escaped(text, " ").replace(u' ', u'+');
}

QString formDecoded(QString text) {
    // Plus signs go first; after decoding, a plus that came from "%2B" would be turned into a
    // space as well.
    return decodeUriComponent(text.replace(u'+', u' '));
}

bool isHexDigit(char c) {
    // `std::isxdigit` is undefined for negative values, which a plain char can hold for bytes
    // above 127.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

/// Cuts the text at the first mark and gives what followed it.
std::optional<QString> takeAfter(QString& text, QChar mark) {
    const auto at = text.indexOf(mark);
    // No mark gives none, but a mark at the very end gives an empty text. That is how "/a?" keeps
    // its empty query.
    if (at < 0) return std::nullopt;
    QString tail = text.sliced(at + 1);
    text.truncate(at);
    return tail;
}

bool isScheme(const QString& text) {
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(u"[A-Za-z][A-Za-z0-9+.-]*"_s));
    return pattern.match(text).hasMatch();
}

} // namespace

QString encodeUriComponent(const QString& text) {
    return escaped(text, "");
}

QString encodeUriPath(const QString& path) {
    return escaped(path, "/");
}

QString decodeUriComponent(const QString& text) {
    if (!text.contains(u'%')) return text;
    // Decoding works on bytes because one character may span several escapes: "%C3%A9" is two
    // bytes and one "é".
    const QByteArray bytes = text.toUtf8();
    QByteArray decoded;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Both digits must lie within the text, so a "%4" at the end is copied as it stands.
        if (bytes[i] == '%' && i + 2 < bytes.size() && isHexDigit(bytes[i + 1]) && isHexDigit(bytes[i + 2])) {
            decoded += QByteArray::fromHex(bytes.sliced(i + 1, 2));
            i += 2;
        } else {
            decoded += bytes[i];
        }
    }
    return QString::fromUtf8(decoded.constData(), decoded.size());
}

UriQuery UriQuery::parse(const QString& text) {
    UriQuery query;
    // The text is split before it is decoded, so an escaped "&" or "=" stays inside its key or
    // value.
    for (QString key : text.split(u'&', Qt::SkipEmptyParts)) {
        // Cut at the first "=", so "a=b=c" has the value "b=c". A pair with nothing before the "="
        // is skipped.
        const QString value = takeAfter(key, u'=').value_or(QString());
        if (!key.isEmpty()) query.add(formDecoded(key), formDecoded(value));
    }
    return query;
}

std::optional<QString> UriQuery::value(const QString& key) const {
    const QStringList all = values(key);
    if (all.isEmpty()) return std::nullopt;
    return all.last();
}

QStringList UriQuery::values(const QString& key) const {
    QStringList found;
    for (const Entry& entry : entries_) {
        if (entry.key == key) found.append(entry.value);
    }
    return found;
}

QStringList UriQuery::keys() const {
    QStringList found;
    for (const Entry& entry : entries_) found.append(entry.key);
    found.removeDuplicates();
    return found;
}

UriQuery& UriQuery::add(QString key, QString value) {
    entries_.append({std::move(key), std::move(value)});
    return *this;
}

UriQuery& UriQuery::set(const QString& key, QString value) {
    const auto first = std::find_if(begin(), end(), [&](const Entry& entry) { return entry.key == key; });
    // Nothing before the first match is removed, so this index still holds after `remove`. For a
    // missing key it is the end of the list, and the pair is appended.
    const qsizetype place = first - begin();
    remove(key);
    entries_.insert(place, {key, std::move(value)});
    return *this;
}

UriQuery& UriQuery::remove(const QString& key) {
    entries_.removeIf([&](const Entry& entry) { return entry.key == key; });
    return *this;
}

QString UriQuery::toString() const {
    QStringList pairs;
    for (const Entry& entry : entries_) pairs.append(formEncoded(entry.key) + u'=' + formEncoded(entry.value));
    return pairs.join(u'&');
}

std::optional<Uri> Uri::tryParse(const QString& text) {
    Uri uri;
    QString rest = text;
    // The fragment goes first because it may contain a "?": "/p#x?y" has the fragment "x?y" and no
    // query.
    if (const auto fragment = takeAfter(rest, u'#')) uri.fragment_ = completeEscapes(*fragment, kQueryDelimiters);
    if (const auto query = takeAfter(rest, u'?')) uri.query_ = completeEscapes(*query, kQueryDelimiters);

    const auto colon = rest.indexOf(u':');
    // A colon after a slash belongs to the path, as in "/a:b". Otherwise what precedes it must be
    // a valid scheme, so "1:b" and ":b" are refused.
    if (colon >= 0 && !rest.first(colon).contains(u'/')) {
        if (!isScheme(rest.first(colon))) return std::nullopt;
        uri.scheme_ = rest.first(colon).toLower();
        rest.remove(0, colon + 1);
    }
    if (rest.startsWith(u"//")) {
        const QString authority = rest.sliced(2).section(u'/', 0, 0);
        if (!uri.readAuthority(authority)) return std::nullopt;
        // The slash that ends the authority is left in place and begins the path.
        rest.remove(0, 2 + authority.size());
    }
    uri.path_ = completeEscapes(rest, kPathDelimiters);
    return uri;
}

Uri Uri::parse(const QString& text) {
    auto uri = tryParse(text);
    if (!uri) throw FormatError(u"Invalid address."_s);
    return *std::move(uri);
}

Uri Uri::from(const Parts& parts) {
    Uri uri;
    uri.scheme_ = parts.scheme.toLower();
    uri.hasAuthority_ = !parts.host.isEmpty();
    // The colons of an IPv6 address are kept, and `hostAndPort` adds the brackets.
    uri.host_ = escaped(parts.host.toLower(), ":");
    // `setPort` compares with the scheme, so `scheme_` has to be set before it, here as in
    // `tryParse`.
    uri.setPort(parts.port);
    return uri.withPath(parts.path).withQuery(parts.query).withFragment(parts.fragment);
}

Uri Uri::https(const QString& host, const QString& path, const UriQuery& query) {
    return from({.scheme = u"https"_s, .host = host, .path = path, .query = query});
}

// Browsers disagree about a backslash, a second "@" or an escape in a host, so none of them is accepted.
bool Uri::readAuthority(const QString& authority) {
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        uR"((?:([\w.~%!$&'()*+,;=:-]*)@)?(?:\[([0-9A-Fa-f.]*:[0-9A-Fa-f:.]*)\]|([\w.~-]*))(?::(\d{0,5}))?)"_s));
    const auto match = pattern.match(authority);
    // Five digits at most keep `toInt` from overflowing, and 65536 to 99999 are refused here. A
    // missing port reads as 0 and passes.
    if (!match.hasMatch() || match.captured(4).toInt() > kHighestPort) return false;
    hasAuthority_ = true;
    userInfo_ = match.captured(1);
    host_ = QString(match.captured(2) + match.captured(3)).toLower();
    if (!match.captured(4).isEmpty()) setPort(match.captured(4).toInt());
    return true;
}

void Uri::setPort(std::optional<int> port) {
    const bool isDefault = (scheme_ == u"http" && port == kHttpPort) || (scheme_ == u"https" && port == kHttpsPort);
    port_ = isDefault ? std::nullopt : port;
}

QStringList Uri::pathSegments() const {
    const QString relative = path_.startsWith(u'/') ? path_.sliced(1) : path_;
    if (relative.isEmpty()) return {};
    QStringList segments = relative.split(u'/');
    // Decoded after the split, so "/a%2Fb/c" gives "a/b" and "c". A trailing slash leaves an empty
    // last segment.
    for (QString& segment : segments) segment = decodeUriComponent(segment);
    return segments;
}

Uri Uri::withPath(const QString& path) const {
    Uri uri = *this;
    uri.path_ = completeEscapes(path, kPathDelimiters);
    // Without the slash the path would run into the host when written out.
    if (hasAuthority_ && !path.isEmpty() && !path.startsWith(u'/')) uri.path_.prepend(u'/');
    return uri;
}

Uri Uri::withQuery(const UriQuery& query) const {
    Uri uri = *this;
    uri.query_ = query.isEmpty() ? std::nullopt : std::optional(query.toString());
    return uri;
}

Uri Uri::withFragment(const std::optional<QString>& fragment) const {
    Uri uri = *this;
    uri.fragment_ = fragment ? std::optional(completeEscapes(*fragment, kQueryDelimiters)) : std::nullopt;
    return uri;
}

Uri Uri::withOriginOf(const Uri& other) const {
    // The path is escaped already, and `withPath` leaves such escapes alone. User info is taken
    // from neither address.
    Uri uri = other.withPath(path_);
    uri.userInfo_.clear();
    uri.query_ = query_;
    uri.fragment_ = fragment_;
    return uri;
}

QString Uri::hostAndPort() const {
    // The brackets keep the address apart from the port: "[::1]:8080".
    QString text = host_.contains(u':') ? QString(u'[' + host_ + u']') : host_;
    if (port_) text += u':' + QString::number(*port_);
    return text;
}

QString Uri::origin() const {
    return scheme_ + u"://"_s + hostAndPort();
}

QString Uri::pathAndQuery() const {
    return query_ ? QString(path_ + u'?' + *query_) : path_;
}

QString Uri::toString() const {
    QString text;
    if (hasScheme()) text += scheme_ + u':';
    if (hasAuthority_) text += u"//"_s;
    if (!userInfo_.isEmpty()) text += userInfo_ + u'@';
    text += hostAndPort() + pathAndQuery();
    if (fragment_) text += u'#' + *fragment_;
    return text;
}

} // namespace tempi
