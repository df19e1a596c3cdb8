<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Msg</name>
    <message>
        <source>%1, %2: brak nowych wartości</source>
        <translation>%1, %2: no new values</translation>
    </message>
    <message>
        <source>%1, %2: poniżej dolnej granicy</source>
        <translation>%1, %2: below the lower limit</translation>
    </message>
    <message>
        <source>%1, %2: powyżej górnej granicy</source>
        <translation>%1, %2: above the upper limit</translation>
    </message>
    <message>
        <source>%1: rejestrator nie odpowiada</source>
        <translation>%1: the logger does not answer</translation>
    </message>
    <message>
        <source>%1: słaba bateria</source>
        <translation>%1: low battery</translation>
    </message>
    <message>
        <source>Alarm: %1</source>
        <translation>Alarm: %1</translation>
    </message>
    <message>
        <source>Granica: %1</source>
        <translation>Limit: %1</translation>
    </message>
    <message>
        <source>Kanał: %1</source>
        <translation>Channel: %1</translation>
    </message>
    <message>
        <source>Koniec alarmu: %1</source>
        <translation>Alarm over: %1</translation>
    </message>
    <message>
        <source>Koniec: %1</source>
        <translation>End: %1</translation>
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
        <source>Ostatnia wartość: %1</source>
        <translation>Last value: %1</translation>
    </message>
    <message>
        <source>Poczta bez szyfrowania (none) może iść tylko do serwera na tym komputerze (localhost, 127.0.0.1, ::1); dla innego serwera wybierz starttls lub tls</source>
        <translation>Mail without encryption (none) may only go to a server on this machine (localhost, 127.0.0.1, ::1); for another server choose starttls or tls</translation>
    </message>
    <message>
        <source>Początek: %1</source>
        <translation>Start: %1</translation>
    </message>
    <message>
        <source>Przyczyna: %1</source>
        <translation>Reason: %1</translation>
    </message>
    <message>
        <source>Rejestrator: %1</source>
        <translation>Logger: %1</translation>
    </message>
    <message>
        <source>Wartość skrajna: %1</source>
        <translation>Extreme value: %1</translation>
    </message>
    <message>
        <source>Wysyłanie alarmów e-mailem nie jest ustawione (serwer, nadawca, odbiorcy)</source>
        <translation>Alarm e-mail is not set up (server, sender, recipients)</translation>
    </message>
    <message>
        <source>Zadanie: %1</source>
        <translation>Task: %1</translation>
    </message>
    <message>
        <source>Zakończony: %1</source>
        <translation>Ended: %1</translation>
    </message>
    <message>
        <source>Zgłoszony: %1</source>
        <translation>Raised: %1</translation>
    </message>
</context>
</TS>
