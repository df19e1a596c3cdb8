#pragma once
#include <QString>

namespace admin {

// The access password. Only a salted, repeated MD5 digest of it is kept ("sap" in the per-user
// store); the password itself is never stored, logged or printed.
class PasswordDigest
{
public:
    // Five rounds of the MD5 text of "z8" + t + "~k", starting from the password.
    static QString HashPass(const QString &password);
    enum class Check { Accepted, Rejected, ReadError };
    // Whether the text is the stored password. No store, or no digest, rejects; a store that
    // cannot be read gives ReadError.
    static Check CheckPass(const QString &password);
    static bool hasPassword();
    static void SavePass(const QString &password);
};

} // namespace admin
