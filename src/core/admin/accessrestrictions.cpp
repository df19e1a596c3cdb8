/*
 * Keeps four access restrictions as one number in the per-user store and turns that number into
 * check box states and back. Reading goes from the stored number through
 * RestrictionCodec::decode() to a mask of digits and on to a RestrictionSet; saving takes the same
 * path backwards. kPositions is the table both directions share, which keeps them in step. A
 * refusal is worked out from a fresh load(), and a save can also leave an entry in the audit log
 * of a database.
 */
#include "core/admin/accessrestrictions.h"

#include "core/app/restrictioncodec.h"
#include "core/app/userstore.h"
#include "core/audit/auditlog.h"

#include <QStringList>

namespace admin {

namespace {

// The mask positions (1-based) that belong to each check box; position 8 belongs to none.
struct Positions
{
    Restriction restriction;
    // Counted from 1, so 0 marks an unused slot; both loops over the table skip it with pos > 0
    // before they subtract 1.
    int positions[3];
};
constexpr Positions kPositions[] = {
    {Restriction::DeleteData, {1, 2, 3}},
    {Restriction::ImportFile, {4, 0, 0}},
    {Restriction::DatabaseFile, {5, 7, 9}},
    {Restriction::LanDownload, {6, 0, 0}},
};
constexpr int kAlwaysSetPosition = 8;

const QString kSec = QStringLiteral("sec");

} // namespace

bool RestrictionSet::isOn(Restriction r) const
{
    switch (r) {
    case Restriction::DeleteData:
        return deleteData;
    case Restriction::ImportFile:
        return importFile;
    case Restriction::LanDownload:
        return lanDownload;
    case Restriction::DatabaseFile:
        return databaseFile;
    }
    // Reached only by a value outside the enumeration, which counts as restricted.
    return true;
}

void RestrictionSet::set(Restriction r, bool on)
{
    switch (r) {
    case Restriction::DeleteData:
        deleteData = on;
        break;
    case Restriction::ImportFile:
        importFile = on;
        break;
    case Restriction::LanDownload:
        lanDownload = on;
        break;
    case Restriction::DatabaseFile:
        databaseFile = on;
        break;
    }
}

RestrictionSet RestrictionSet::all()
{
    return RestrictionSet{true, true, true, true};
}

RestrictionSet RestrictionSet::fromMask(const QString &mask)
{
    // The length check also keeps mask.at(pos - 1) in range for positions up to 9.
    if (mask.size() != RestrictionCodec::MaskDigits)
        return all();
    RestrictionSet set;
    // A single "1" among a box's positions is enough: "000000100" holds it at position 7 and turns
    // databaseFile on. toMask() writes all positions of a ticked box, so the same set goes back as
    // "000010111".
    for (const Positions &p : kPositions) {
        bool on = false;
        for (int pos : p.positions)
            if (pos > 0 && mask.at(pos - 1) == QLatin1Char('1'))
                on = true;
        set.set(p.restriction, on);
    }
    return set;
}

QString RestrictionSet::toMask() const
{
    QString mask(RestrictionCodec::MaskDigits, QLatin1Char('0'));
    for (const Positions &p : kPositions)
        for (int pos : p.positions)
            if (pos > 0 && isOn(p.restriction))
                mask[pos - 1] = QLatin1Char('1');
    mask[kAlwaysSetPosition - 1] = QLatin1Char('1');
    return mask;
}

QString restrictionCaption(Restriction r)
{
    switch (r) {
    case Restriction::DeleteData:
        return AccessRestrictions::tr("Usuwanie pomiarów i urządzeń");
    case Restriction::ImportFile:
        return AccessRestrictions::tr("Wczytywanie z pliku");
    case Restriction::LanDownload:
        return AccessRestrictions::tr("Pobieranie przez LAN");
    case Restriction::DatabaseFile:
        return AccessRestrictions::tr("Operacje na bazie danych");
    }
    return QString();
}

RestrictionSet AccessRestrictions::load(QString *problem)
{
    QString why;
    const auto unreadable = [&](const QString &text) {
        if (problem)
            *problem = text;
        return RestrictionSet::all();
    };
    if (problem)
        problem->clear();
    // Asked before contains(), since a store that cannot be read must not pass for one without a
    // value, which would mean no restrictions.
    if (!UserStore::readable(&why))
        return unreadable(tr("Błąd odczytu ograniczeń") + QLatin1Char('\n') + why);
    if (!UserStore::contains(kSec))
        return RestrictionSet{};
    // The store keeps the number as text on some platforms: a text of digits is the number.
    bool ok = false;
    const qint64 stored = UserStore::value(kSec).toString().trimmed().toLongLong(&ok);
    // Text that is no valid number, an empty one included, ends here instead of being decoded as
    // 0.
    if (!ok)
        return unreadable(tr("Błąd odczytu ograniczeń"));
    return RestrictionSet::fromMask(RestrictionCodec::decode(stored));
}

namespace {

// "deleteData, databaseFile": the restrictions that are on, by their keys; "none" for none.
QString restrictionsOn(const RestrictionSet &set)
{
    QStringList on;
    const std::pair<Restriction, const char *> keys[] = {{Restriction::DeleteData, "deleteData"},
                                                         {Restriction::ImportFile, "importFile"},
                                                         {Restriction::LanDownload, "lanDownload"},
                                                         {Restriction::DatabaseFile, "databaseFile"}};
    for (const auto &[r, key] : keys)
        if (set.isOn(r))
            on << QLatin1String(key);
    return on.isEmpty() ? QStringLiteral("none") : on.join(QStringLiteral(", "));
}

} // namespace

bool AccessRestrictions::save(const RestrictionSet &set, db::Connection *record, const std::optional<QString> &reason)
{
    // Read before setValue() overwrites it; afterwards the old state could be neither compared nor
    // recorded. A value that cannot be read comes back as all four restrictions and enters the
    // record as such.
    const RestrictionSet was = load();
    if (!UserStore::setValue(kSec, RestrictionCodec::encode(set.toMask())))
        return false;
    if (record && !(was == set)) {
        try {
            db::Transaction t(*record);
            audit::AuditLog(*record).append({QStringLiteral("restrictions.change"), QStringLiteral("restrictions"),
                                             restrictionsOn(was), restrictionsOn(set), reason});
            t.commit();
        } catch (const std::exception &) {
        }
    }
    return true;
}

QString AccessRestrictions::refusal(Restriction r)
{
    QString problem;
    // When load() reports a problem every restriction is on, so the command is refused and the
    // cause follows on the next line.
    if (!load(&problem).isOn(r))
        return QString();
    QString text = tr("Operacja zablokowana ograniczeniem dostępu \"%1\".").arg(restrictionCaption(r));
    if (!problem.isEmpty())
        text += QLatin1Char('\n') + problem;
    return text;
}

} // namespace admin
