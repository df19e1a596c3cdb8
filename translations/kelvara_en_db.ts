<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ChannelOverviewModel</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Kanał</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>Nazwa urządzenia</source>
        <translation>Device name</translation>
    </message>
    <message>
        <source>Nazwa kanału</source>
        <translation>Channel name</translation>
    </message>
    <message>
        <source>Typ urządzenia</source>
        <translation>Device type</translation>
    </message>
    <message>
        <source>Jednostka</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Pomiarów</source>
        <translation>Measurements</translation>
    </message>
    <message>
        <source>Pierwszy pomiar</source>
        <translation>First measurement</translation>
    </message>
    <message>
        <source>Ostatni pomiar</source>
        <translation>Last measurement</translation>
    </message>
</context>
<context>
    <name>DatabasePage</name>
    <message>
        <source>Odśwież</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Błąd sqlite</source>
        <translation>SQLite error</translation>
    </message>
    <message>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>DeviceTree</name>
    <message>
        <source>Edytuj dane</source>
        <translation>Edit data</translation>
    </message>
    <message>
        <source>Usuń urządzenie</source>
        <translation>Delete device</translation>
    </message>
    <message>
        <source>Usuń wszystkie urządzenia</source>
        <translation>Delete all devices</translation>
    </message>
    <message>
        <source>Dodaj do pobierania cyklicznego</source>
        <translation>Add to scheduled download</translation>
    </message>
    <message>
        <source>Lista urządzeń</source>
        <translation>Device list</translation>
    </message>
    <message>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>Msg</name>
    <message>
        <source>Błąd sqlite</source>
        <translation>SQLite error</translation>
    </message>
    <message>
        <source>Brak bazy</source>
        <translation>No database</translation>
    </message>
    <message>
        <source>Brak pliku bazy danych</source>
        <translation>Database file missing</translation>
    </message>
    <message>
        <source>Został utworzony nowy pusty plik.</source>
        <translation>A new empty file has been created.</translation>
    </message>
    <message>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Nie można utworzyć nowego pliku:</source>
        <translation>A new file could not be created:</translation>
    </message>
    <message>
        <source>folder nie istnieje</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>Baza danych jest zajęta przez inny program; operacja „%1” nie doczekała się dostępu i została przerwana.</source>
        <translation>The database is busy with another program; the operation "%1" could not get access in time and gave up.</translation>
    </message>
    <message>
        <source>Błąd bazy danych podczas operacji „%1”: %2</source>
        <translation>Database error during "%1": %2</translation>
    </message>
    <message>
        <source>Baza danych jest uszkodzona. Sprawdź ją poleceniem: kelvara-cli db check</source>
        <translation>The database is damaged. Check it with: kelvara-cli db check</translation>
    </message>
    <message>
        <source>otwarcie bazy danych</source>
        <translation>opening the database</translation>
    </message>
    <message>
        <source>odczyt pomiarów z bazy danych</source>
        <translation>reading measurements from the database</translation>
    </message>
</context>
</TS>
