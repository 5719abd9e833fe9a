#pragma once
// The access-code cipher of the validation dialogs. The dialogs send the
// encoded access code to the database, which keeps only a salted slow hash of
// it, so no stored code can be decoded. Typed codes and their encodings are
// never logged or shown.

#include <QString>

namespace modEncryption {

// Mode "E" encodes text, mode "D" decodes it; any other mode gives "".
// Character codes are Windows-1252; the key is used cyclically from its first
// character; every step is (code + previous) modulo 255, then XOR with the
// key's character, written as two upper-case hex digits (a value below 16
// gets a leading blank). The encoded text starts with the initial offset
// (16..255) in two hex digits, so an empty text encodes to those alone.
// An empty key gives "" in both modes. Decoding reads the offset from the text.
QString EncryptCode(const QString &mode, const QString &key, const QString &text, int initialOffset);

// The site's cipher key (AccessCodeCipherKey, 13 upper-case letters) and its
// initial offset, kept in the station's settings in the database.
struct AccessCodeCipher {
    QString key;
    int offset = 0;
};

// Reads the site's cipher from the database. Throws core::DbError when the
// settings are missing or malformed (the validation then cannot work).
AccessCodeCipher LoadAccessCodeCipher();

// EncryptCode("E", key, accessCode) with the site's cipher, trimmed.
QString EncodeAccessCode(const QString &accessCode);

} // namespace modEncryption
