<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Msg</name>
    <message>
        <source>Odpowiedź urządzenia</source>
        <translation>Device response</translation>
    </message>
    <message>
        <source>Odczyt listy plików</source>
        <translation>Reading the file list</translation>
    </message>
    <message>
        <source>Plik %1/%2 %3/%4</source>
        <translation>File %1/%2 %3/%4</translation>
    </message>
    <message>
        <source>Start pobierania plików</source>
        <translation>File download started</translation>
    </message>
    <message>
        <source>Koniec pobierania plików</source>
        <translation>File download finished</translation>
    </message>
    <message>
        <source>Wczytywanie plików do bazy</source>
        <translation>Loading files into the database</translation>
    </message>
    <message>
        <source>Usuwanie plików z urządzenia</source>
        <translation>Deleting files from the device</translation>
    </message>
</context>
<context>
    <name>lan::ProtocolEngine</name>
    <message>
        <source>Brak uprawnień do portu UDP %1. W systemie Linux pakiet programu nadaje to uprawnienie (cap_net_bind_service) programom kelvara i kelvara-cli; bez pakietu nadaj je poleceniem &quot;sudo setcap cap_net_bind_service=+ep %2&quot;. Można też wybrać port lokalny 1024 lub wyższy: ustawienie [LAN] LocalPort albo opcja --local-port programu kelvara-cli.</source>
        <translation>No permission to use UDP port %1. On Linux the program&apos;s package grants this right (cap_net_bind_service) to kelvara and kelvara-cli; without the package, grant it with &quot;sudo setcap cap_net_bind_service=+ep %2&quot;. You can also choose a local port of 1024 or above: the setting [LAN] LocalPort or the option --local-port of kelvara-cli.</translation>
    </message>
</context>
</TS>
