/*
 * Remembers the first device ID of a file and the first one that differs from it, then words the
 * result as a problem text, empty when there is none.
 */
#include "core/logfile/fileidentity.h"

namespace logfile {

bool FileIdentity::add(qint64 id, qint64 line)
{
    if (m_id < 0) {
        m_id = id;
        return true;
    }
    if (id == m_id)
        return true;
    // Later conflicts don't replace the first: IDs 5, 7, 8 report 5 and 7.
    if (m_otherLine < 0) {
        m_otherId = id;
        m_otherLine = line;
    }
    return false;
}

QString FileIdentity::problem() const
{
    if (!found())
        return tr("Brak rekordu identyfikacyjnego urządzenia (ID)");
    if (conflicting())
        return tr("Rekordy identyfikacyjne dwóch urządzeń w pliku: ID = %1 i ID = %2 (wiersz %3)")
            .arg(m_id)
            .arg(m_otherId)
            .arg(m_otherLine);
    return QString();
}

} // namespace logfile
