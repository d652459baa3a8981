/*
 * Thin wrappers over Qt's random, UUID, hash and Base64 functions, with no state of their own.
 */
#include "platform/crypto.h"

#include <QCryptographicHash>
#include <QList>
#include <QRandomGenerator>
#include <QUuid>

namespace tempi {

QByteArray secureRandomBytes(qsizetype count) {
    // The division rounds down, so one more word covers the remainder: 10 bytes take 10 / 4 + 1 =
    // 3 words, and the 2 bytes left over are not copied.
    QList<quint32> words(count / qsizetype(sizeof(quint32)) + 1);
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return {reinterpret_cast<const char*>(words.constData()), count};
}

QString randomUuid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QByteArray sha256(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QString base64Url(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace tempi
