#include "core/lan/loggertarget.h"

#include <climits>

namespace lan {

ParsedTarget parseTarget(const QString &address, const QString &portText)
{
    ParsedTarget parsed;
    bool ok = false;
    const qlonglong portValue = portText.trimmed().toLongLong(&ok, 10);
    if (!ok || portValue < INT_MIN || portValue > INT_MAX) {
        parsed.error = TargetError::BadPort;
        return parsed;
    }
    parsed.target.host = address.trimmed();
    if (parsed.target.host.isEmpty()) {
        parsed.error = TargetError::NoAddress;
        return parsed;
    }
    parsed.target.port = quint16(portValue & 0xFFFF);
    return parsed;
}

} // namespace lan
