<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Msg</name>
    <message>
        <source>Nie można odczytać pliku %1</source>
        <translation>Cannot read the file %1</translation>
    </message>
    <message>
        <source>Błąd w pliku konfiguracyjnym: %1</source>
        <translation>Error in the configuration file: %1</translation>
    </message>
    <message>
        <source>Nieprawidłowa liczba kanałów typu %1 w pliku %2</source>
        <translation>Invalid channel count of type %1 in the file %2</translation>
    </message>
    <message>
        <source>Plik nazw kanałów</source>
        <translation>Channel names file</translation>
    </message>
    <message>
        <source>Wszystkie pliki (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Brak rekordu identyfikacyjnego urządzenia (ID)</source>
        <translation>No identification record of the device (ID)</translation>
    </message>
    <message>
        <source>Rekordy identyfikacyjne dwóch urządzeń w pliku: ID = %1 i ID = %2 (wiersz %3)</source>
        <translation>Identification records of two devices in the file: ID = %1 and ID = %2 (line %3)</translation>
    </message>
</context>
</TS>
