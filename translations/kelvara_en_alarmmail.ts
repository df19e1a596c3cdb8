<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Msg</name>
    <message>
        <source>(brak)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>(hasło nie zapisane)</source>
        <translation>(no password stored)</translation>
    </message>
    <message>
        <source>(hasło zapisane)</source>
        <translation>(password stored)</translation>
    </message>
    <message>
        <source>(systemowe)</source>
        <translation>(the system's)</translation>
    </message>
    <message>
        <source>Kelvara: wiadomość próbna</source>
        <translation>Kelvara: test message</translation>
    </message>
    <message>
        <source>Logowanie: %1</source>
        <translation>Login: %1</translation>
    </message>
    <message>
        <source>Nadawca: %1</source>
        <translation>Sender: %1</translation>
    </message>
    <message>
        <source>Nie można odczytać pliku: %1</source>
        <translation>Cannot read the file: %1</translation>
    </message>
    <message>
        <source>Nie można wysłać e-maila przez %1:%2: %3</source>
        <translation>Cannot send e-mail through %1:%2: %3</translation>
    </message>
    <message>
        <source>Nie można wysłać e-maila: %1</source>
        <translation>Cannot send e-mail: %1</translation>
    </message>
    <message>
        <source>Nie można zapisać pliku: %1</source>
        <translation>Cannot write the file: %1</translation>
    </message>
    <message>
        <source>Nieprawidłowa nazwa serwera: %1</source>
        <translation>Invalid server name: %1</translation>
    </message>
    <message>
        <source>Nieprawidłowy adres e-mail: %1</source>
        <translation>Invalid e-mail address: %1</translation>
    </message>
    <message>
        <source>Nieprawidłowy port serwera: %1</source>
        <translation>Invalid server port: %1</translation>
    </message>
    <message>
        <source>Odbiorcy: %1</source>
        <translation>Recipients: %1</translation>
    </message>
    <message>
        <source>Plik urzędu certyfikacji: %1</source>
        <translation>Certificate authority file: %1</translation>
    </message>
    <message>
        <source>Poczta bez szyfrowania (none) może iść tylko do serwera na tym komputerze (localhost, 127.0.0.1, ::1); dla innego serwera wybierz starttls lub tls</source>
        <translation>Mail without encryption (none) may only go to a server on this machine (localhost, 127.0.0.1, ::1); for another server choose starttls or tls</translation>
    </message>
    <message>
        <source>Serwer: %1</source>
        <translation>Server: %1</translation>
    </message>
    <message>
        <source>Szyfrowanie: %1</source>
        <translation>Encryption: %1</translation>
    </message>
    <message>
        <source>Wiadomość próbna alarmów Kelvara z komputera %1. Alarmy przyjdą na ten adres.</source>
        <translation>A test message of Kelvara's alarms from the computer %1. Alarms will come to this address.</translation>
    </message>
    <message>
        <source>Wiadomość próbna nie została wysłana: %1</source>
        <translation>The test message was not sent: %1</translation>
    </message>
    <message>
        <source>Wiadomość próbna wysłana do: %1</source>
        <translation>Test message sent to: %1</translation>
    </message>
    <message>
        <source>Wysyłanie alarmów e-mailem nie jest ustawione (serwer, nadawca, odbiorcy)</source>
        <translation>Alarm e-mail is not set up (server, sender, recipients)</translation>
    </message>
    <message>
        <source>Zakończony: %1</source>
        <translation>Ended: %1</translation>
    </message>
    <message>
        <source>Zapisano ustawienia poczty alarmów</source>
        <translation>Alarm e-mail settings stored</translation>
    </message>
    <message>
        <source>Zgłoszony: %1</source>
        <translation>Raised: %1</translation>
    </message>
</context>
</TS>
