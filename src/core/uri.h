// Addresses, read without reinterpreting them, so that an allow-list judges what was written.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

namespace tempi {

/// Escapes all but letters, digits and "-._~": safe as one path segment.
QString encodeUriComponent(const QString& text);
/// Escapes each segment of a path and keeps the slashes.
QString encodeUriPath(const QString& path);
/// Undoes percent escapes. A "%" that starts no escape stays, and so does "+".
QString decodeUriComponent(const QString& text);

/// The decoded pairs of a query, in order. A key may occur several times.
class UriQuery {
public:
    struct Entry {
        QString key;
        QString value;
        bool operator==(const Entry&) const = default;
    };

    UriQuery() = default;
    UriQuery(std::initializer_list<Entry> entries) : entries_(entries) {}

    /// Reads form-encoded text without its "?". A key without "=" has an empty value.
    static UriQuery parse(const QString& text);

    bool isEmpty() const { return entries_.isEmpty(); }
    bool contains(const QString& key) const { return value(key).has_value(); }
    /// The last value of the key.
    std::optional<QString> value(const QString& key) const;
    QStringList values(const QString& key) const;
    /// Each key once, in the order of first occurrence.
    QStringList keys() const;

    UriQuery& add(QString key, QString value);
    /// Leaves the key with this one value, in the place where it first occurred.
    UriQuery& set(const QString& key, QString value);
    UriQuery& remove(const QString& key);

    /// Form-encoded: a space is "+", a plus "%2B".
    QString toString() const;

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    bool operator==(const UriQuery&) const = default;

private:
    QList<Entry> entries_;
};

/// An absolute address or a relative reference. Scheme and host are lower-cased and characters that no address may
/// hold are escaped; nothing else is normalised ("127.1" stays "127.1", "/a/../b" keeps its dots).
class Uri {
public:
    struct Parts {
        QString scheme;
        QString host;
        std::optional<int> port;
        QString path;
        UriQuery query;
        std::optional<QString> fragment;
    };

    Uri() = default;

    /// None for a bad scheme, host or port.
    static std::optional<Uri> tryParse(const QString& text);
    /// Throws a FormatError, which does not quote the text, where tryParse gives none.
    static Uri parse(const QString& text);
    static Uri from(const Parts& parts);
    static Uri https(const QString& host, const QString& path, const UriQuery& query = {});

    const QString& scheme() const { return scheme_; }
    bool hasScheme() const { return !scheme_.isEmpty(); }
    bool hasAuthority() const { return hasAuthority_; }
    const QString& userInfo() const { return userInfo_; }
    /// An IPv6 address comes without its brackets.
    const QString& host() const { return host_; }
    /// None also where the scheme's default port was written out.
    std::optional<int> port() const { return port_; }
    bool hasPort() const { return port_.has_value(); }
    /// As written, escapes included.
    const QString& path() const { return path_; }
    /// Decoded, without the empty segment before a leading slash.
    QStringList pathSegments() const;
    /// True also for a lone "?".
    bool hasQuery() const { return query_.has_value(); }
    QString rawQuery() const { return query_.value_or(QString()); }
    UriQuery query() const { return UriQuery::parse(rawQuery()); }
    /// The last value of the key.
    std::optional<QString> queryValue(const QString& key) const { return query().value(key); }
    bool hasFragment() const { return fragment_.has_value(); }
    /// As written, escapes included.
    QString fragment() const { return fragment_.value_or(QString()); }

    Uri withPath(const QString& path) const;
    /// An empty query leaves no "?".
    Uri withQuery(const UriQuery& query) const;
    Uri withFragment(const std::optional<QString>& fragment) const;
    /// This address on the scheme, host and port of the other.
    Uri withOriginOf(const Uri& other) const;

    /// "scheme://host:port".
    QString origin() const;
    QString pathAndQuery() const;
    QString toString() const;

    bool operator==(const Uri&) const = default;

private:
    bool readAuthority(const QString& authority);
    void setPort(std::optional<int> port);
    QString hostAndPort() const;

    QString scheme_;
    bool hasAuthority_ = false;
    QString userInfo_;
    QString host_;
    std::optional<int> port_;
    QString path_;
    std::optional<QString> query_;
    std::optional<QString> fragment_;
};

} // namespace tempi
