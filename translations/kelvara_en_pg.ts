<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Msg</name>
    <message>
        <source>Baza danych na serwerze %1 pochodzi z nowszej wersji programu (schemat %2); ta wersja obsługuje schemat %3.</source>
        <translation>The database on server %1 comes from a newer version of the program (schema %2); this version supports schema %3.</translation>
    </message>
    <message>
        <source>Kopię bazy danych na serwerze wykonuje program pg_dump, którego nie znaleziono; zainstaluj pakiet postgresql-client albo poproś administratora serwera o kopię.</source>
        <translation>A backup of a server database is made by pg_dump, which was not found; install the postgresql-client package or ask the server&apos;s administrator for a backup.</translation>
    </message>
    <message>
        <source>Nie można połączyć się z serwerem bazy danych %1: %2</source>
        <translation>Cannot connect to the database server %1: %2</translation>
    </message>
    <message>
        <source>pg_dump nie wykonał kopii</source>
        <translation>pg_dump did not make the backup</translation>
    </message>
    <message>
        <source>Baza docelowa nie jest pusta: %1</source>
        <translation>The target database is not empty: %1</translation>
    </message>
    <message>
        <source>Błąd kopiowania bazy danych</source>
        <translation>Database copy error</translation>
    </message>
    <message>
        <source>Skopiowano i sprawdzono. Urządzenia: %1, kanały: %2, pomiary: %3</source>
        <translation>Copied and verified. Devices: %1, channels: %2, measurements: %3</translation>
    </message>
    <message>
        <source>kopiowanie bazy danych</source>
        <translation>copying the database</translation>
    </message>
    <message>
        <source>Źródło i cel kopii to ta sama baza danych</source>
        <translation>The source and the target of the copy are the same database</translation>
    </message>
</context>
<context>
    <name>AdminCommands</name>
    <message>
        <source>Archiwum pg_dump bazy na serwerze (*.dump)</source>
        <translation>pg_dump archive of the server database (*.dump)</translation>
    </message>
</context>
</TS>
