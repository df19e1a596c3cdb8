#pragma once
#include <QCoreApplication>
#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace admin {

// The four kinds of change the access password can lock. Every front end asks the per-user
// store afresh before it runs one of them, so that a lock set in the window also binds a
// command-line run on the same account, and the other way round.
enum class Restriction { DeleteData, ImportFile, LanDownload, DatabaseFile };

struct RestrictionSet
{
    bool deleteData = false;   // "Usuwanie pomiarów i urządzeń"
    bool importFile = false;   // "Wczytywanie z pliku"
    bool lanDownload = false;  // "Pobieranie przez LAN"
    bool databaseFile = false; // "Operacje na bazie danych"

    bool isOn(Restriction r) const;
    void set(Restriction r, bool on);
    bool operator==(const RestrictionSet &) const = default;

    static RestrictionSet all();
    // A box is ticked when any of its mask positions holds "1"; position 8 is never read.
    // A mask that is not nine characters restricts everything.
    static RestrictionSet fromMask(const QString &mask);
    // Every position of a ticked box "1", of an unticked box "0", position 8 always "1".
    QString toMask() const;
};

// The check box caption that names a restriction (translated).
QString restrictionCaption(Restriction r);

// The restriction state in the per-user store ("sec").
class AccessRestrictions
{
    Q_DECLARE_TR_FUNCTIONS(AccessRestrictions)

public:
    // What the store holds now. A missing value means nothing is restricted (a new account).
    // Everything is restricted when the value is not a valid encoding, and when the value or the
    // store itself cannot be read: a lock never falls open. problem is set, for the user, when
    // the value or the store could not be read.
    static RestrictionSet load(QString *problem = nullptr);
    // False when the store could not be written. With a database, a change goes on its record
    // in a transaction of its own once it is stored (the restrictions live in the per-user
    // store, which no transaction of the database reaches), with the restrictions that were on
    // and those that are; a save that changes nothing writes none.
    static bool save(const RestrictionSet &set, db::Connection *record = nullptr,
                     const std::optional<QString> &reason = std::nullopt);
    // The refusal text for a command that restriction r switches off (with the reason when the
    // store cannot be read), or empty when r is off.
    static QString refusal(Restriction r);
};

} // namespace admin
