#include "core/lan/enginenotice.h"

namespace lan {

QString EngineNotice::text() const
{
    switch (kind) {
    case Kind::BadPort:
        return tr("Błędny port UDP");
    case Kind::NoAddress:
        return tr("Podaj IP urządzenia");
    case Kind::NotFound:
        return tr("Nie znaleziono urządzenia");
    case Kind::SystemError:
        return detail;
    case Kind::PortRight:
        return bindErrorText(QAbstractSocket::SocketAccessError, detail, port, QCoreApplication::applicationFilePath());
    case Kind::NoFiles:
        return tr("Brak plików z pomiarami");
    case Kind::Busy:
        return tr("Urządzenie zajęte - trwa kopiowanie plików. Spróbuj ponownie później.");
    case Kind::Usb:
        return tr("Brak dostępu do plików - urządzenie podłaczone poprzez USB");
    case Kind::ListTooLong:
        return tr("Lista plików urządzenia jest za długa");
    case Kind::ListTooSlow:
        return tr("Lista plików urządzenia nie nadeszła w wyznaczonym czasie");
    case Kind::NoReply:
        return tr("Brak odpowiedzi urządzenia. Sprawdź połączenie kablowe i konfigurację. Komunikacja może być "
                  "również blokowana przez firewall lub przerwana przez próbę połączenia urządzenia z innym "
                  "programem Varnek.");
    case Kind::ListAbandoned:
        return tr("Pobieranie listy plików przerwane.");
    case Kind::WriteFailed:
        return tr("Błąd zapisu pliku") + QLatin1Char(' ') + detail;
    case Kind::DriveAbsent:
        return tr("Pamięć niedostępna");
    case Kind::FileAbsent:
        return tr("Brak pliku do usunięcia");
    case Kind::DeleteNoAnswer:
        break;
    }
    return tr("Brak odpowiedzi urządzenia");
}

EngineNotice EngineNotice::of(TargetError error)
{
    return {error == TargetError::BadPort ? Kind::BadPort : Kind::NoAddress, {}, 0};
}

QString EngineNotice::bindErrorText(QAbstractSocket::SocketError error, const QString &socketText, quint16 localPort,
                                    const QString &program)
{
    // Ports below 1024 need a right on Linux: the package gives the programs that talk to loggers
    // the file capability for it and nothing more. Without the package the user grants it to the
    // program, lowers the machine's threshold to the port, or picks an unprivileged port.
    if (error != QAbstractSocket::SocketAccessError)
        return socketText;
    return tr("Brak uprawnień do portu UDP %1. W systemie Linux pakiet programu nadaje to uprawnienie "
              "(cap_net_bind_service) programom kelvara i kelvara-cli; bez pakietu nadaj je poleceniem "
              "\"sudo setcap cap_net_bind_service=+ep %2\" albo pozwól wszystkim programom na tym komputerze "
              "używać portów od %1 w górę poleceniem \"sudo sysctl net.ipv4.ip_unprivileged_port_start=%1\". "
              "Można też wybrać port lokalny 1024 lub wyższy: "
              "ustawienie [LAN] LocalPort albo opcja --local-port programu kelvara-cli.")
        .arg(localPort)
        .arg(program);
}

} // namespace lan
