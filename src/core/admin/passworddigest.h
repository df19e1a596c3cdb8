#pragma once
#include <QString>

#include <cstddef>
#include <optional>

namespace db {
class Connection;
}

namespace admin {

// The access password. Only a salted Argon2id digest of it is kept ("sap" in the per-user
// store, in the encoded form that carries its salt and cost); the password itself is never
// stored, logged or printed. A digest written by earlier versions (32 hexadecimal digits) is
// still accepted once and replaced by the new form at that moment.
class PasswordDigest
{
public:
    // The work one digest takes. Verifying takes the cost the stored digest names.
    struct Cost
    {
        unsigned long long operations;
        std::size_t memoryBytes;
    };
    // What the program uses: the library's interactive level.
    static Cost standardCost();
    // Tests lower the cost to keep their runs fast; the program never calls this.
    static void setCost(const Cost &cost);

    // A new digest with a fresh random salt: two digests of one password differ.
    static QString HashPass(const QString &password);
    // Whether digest (new form) is the digest of password.
    static bool matches(const QString &digest, const QString &password);

    enum class Check { Accepted, Rejected, ReadError };
    // Whether the text is the stored password. No store, or no digest, rejects; a store that
    // cannot be read gives ReadError.
    static Check CheckPass(const QString &password);
    static bool hasPassword();
    // False when the digest could not be stored. With a database, the change goes on its record
    // in a transaction of its own once the digest is stored (the digest lives in the per-user
    // store, which no transaction of the database reaches): the entry says the password changed,
    // never what it is. A database that cannot take the entry leaves the password changed.
    static bool SavePass(const QString &password, db::Connection *record = nullptr,
                         const std::optional<QString> &reason = std::nullopt);

    // The digest earlier versions stored. It covered only about half of the password, so it is
    // read, never written.
    static QString legacyDigest(const QString &password);
};

} // namespace admin
