<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AdminCommands</name>
    <message>
        <source>&amp;Tak</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Nie</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Usuń pomiary</source>
        <translation>Delete measurements</translation>
    </message>
    <message>
        <source>Usuń pomiary dla wybranych kanałów i zakresu czasu</source>
        <translation>Delete the measurements of the selected channels and time range</translation>
    </message>
    <message>
        <source>Wczytaj bazę</source>
        <translation>Open database</translation>
    </message>
    <message>
        <source>Kopia zapasowa</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>Wykonaj kopię zapasową bazy danych</source>
        <translation>Back up the database</translation>
    </message>
    <message>
        <source>Kompaktuj bazę</source>
        <translation>Compact database</translation>
    </message>
    <message>
        <source>Urządzenia</source>
        <translation>Devices</translation>
    </message>
    <message>
        <source>Edytuj dane urządzenia</source>
        <translation>Edit device data</translation>
    </message>
    <message>
        <source>Usuń wybrane urządzenie</source>
        <translation>Delete selected device</translation>
    </message>
    <message>
        <source>Usuń wszystkie</source>
        <translation>Delete all</translation>
    </message>
    <message>
        <source>Baza danych</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>Wczytaj bazę danych</source>
        <translation>Open database file</translation>
    </message>
    <message>
        <source>Otwórz bazę z pliku</source>
        <translation>Open a database from a file</translation>
    </message>
    <message>
        <source>Wykonaj kopię zapasową</source>
        <translation>Make a backup</translation>
    </message>
    <message>
        <source>Kompaktuj bazę danych</source>
        <translation>Compact the database</translation>
    </message>
    <message>
        <source>Ograniczenia dostępu</source>
        <translation>Access restrictions</translation>
    </message>
    <message>
        <source>Odblokuj zmiany</source>
        <translation>Unlock changes</translation>
    </message>
    <message>
        <source>Zmień hasło</source>
        <translation>Change password</translation>
    </message>
    <message>
        <source>Ustaw hasło</source>
        <translation>Set password</translation>
    </message>
    <message>
        <source>Zablokuj zmiany</source>
        <translation>Lock changes</translation>
    </message>
    <message>
        <source>Usunąć urządzenie</source>
        <translation>Delete device</translation>
    </message>
    <message>
        <source>Brak bazy</source>
        <translation>No database</translation>
    </message>
    <message>
        <source>Błąd usuwania</source>
        <translation>Deletion error</translation>
    </message>
    <message>
        <source>Zaznacz urządzenie do usunięcia</source>
        <translation>Tick a device to delete</translation>
    </message>
    <message>
        <source>UWAGA: nie można usuwać pojedynczych kanałów</source>
        <translation>NOTE: single channels cannot be deleted</translation>
    </message>
    <message>
        <source>Usunąć wszystkie urządzenia?</source>
        <translation>Delete all devices?</translation>
    </message>
    <message>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Wybierz punkty do raportu</source>
        <translation>Select channels for the report</translation>
    </message>
    <message>
        <source>Czy usunąć wszystkie dane pomiarowe dla wybranych kanałów?</source>
        <translation>Delete all measurement data of the selected channels?</translation>
    </message>
    <message>
        <source>Czy usunąć dane pomiarowe</source>
        <translation>Delete the measurement data</translation>
    </message>
    <message>
        <source>dla wybranych kanałów</source>
        <translation>of the selected channels</translation>
    </message>
    <message>
        <source>oraz dla zakresu czasu</source>
        <translation>and of the time range</translation>
    </message>
    <message>
        <source>od</source>
        <translation>from</translation>
    </message>
    <message>
        <source>do</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Potwierdź usunięcie danych pomiarowych dla wybranych kanałów</source>
        <translation>Confirm deleting the measurement data of the selected channels</translation>
    </message>
    <message>
        <source>Wszystkie pliki (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Błąd zmiany pliku bazy danych</source>
        <translation>Error changing the database file</translation>
    </message>
    <message>
        <source>Wpisz nazwę pliku kopii zapasowej</source>
        <translation>Enter the backup file name</translation>
    </message>
    <message>
        <source>Został wybrany aktualny plik bazy danych. Wpisz inną nazwę.</source>
        <translation>The current database file was chosen. Enter another name.</translation>
    </message>
    <message>
        <source>Potwierdź nadpisanie pliku</source>
        <translation>Confirm overwriting the file</translation>
    </message>
    <message>
        <source>Wybrany plik istnieje</source>
        <translation>The chosen file exists</translation>
    </message>
    <message>
        <source>Czy chcesz go nadpisać?</source>
        <translation>Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>Błąd kopii zapasowej</source>
        <translation>Backup error</translation>
    </message>
    <message>
        <source>Błąd sqlite</source>
        <translation>SQLite error</translation>
    </message>
</context>
<context>
    <name>Msg</name>
    <message>
        <source>Zapisano dane urządzenia ID=%1</source>
        <translation>Device ID=%1 saved</translation>
    </message>
    <message>
        <source>Brak kanału %1 urządzenia o numerze ID = %2</source>
        <translation>Device ID = %2 has no channel %1</translation>
    </message>
    <message>
        <source>Błąd odczytu ograniczeń</source>
        <translation>Error reading the restrictions</translation>
    </message>
    <message>
        <source>Nie można odczytać ustawień użytkownika: %1</source>
        <translation>The user settings cannot be read: %1</translation>
    </message>
    <message>
        <source>Nie można zapisać ustawień użytkownika: %1</source>
        <translation>The user settings cannot be saved: %1</translation>
    </message>
    <message>
        <source>Błąd kopii zapasowej</source>
        <translation>Backup error</translation>
    </message>
    <message>
        <source>Błąd usuwania</source>
        <translation>Deletion error</translation>
    </message>
    <message>
        <source>Usunięto urządzeń: %1, kanałów: %2, pomiarów: %3</source>
        <translation>Deleted devices: %1, channels: %2, measurements: %3</translation>
    </message>
    <message>
        <source>Brak urządzenia o numerze ID = %1</source>
        <translation>No device with ID = %1</translation>
    </message>
    <message>
        <source>Usunięto urządzenie ID=%1: kanałów %2, pomiarów %3</source>
        <translation>Deleted device ID=%1: %2 channels, %3 measurements</translation>
    </message>
    <message>
        <source>Usunięto pomiarów: %1</source>
        <translation>Measurements deleted: %1</translation>
    </message>
    <message>
        <source>Usuwanie pomiarów i urządzeń</source>
        <translation>Deleting measurements and devices</translation>
    </message>
    <message>
        <source>Wczytywanie z pliku</source>
        <translation>Importing from file</translation>
    </message>
    <message>
        <source>Pobieranie przez LAN</source>
        <translation>Downloading over LAN</translation>
    </message>
    <message>
        <source>Operacje na bazie danych</source>
        <translation>Database operations</translation>
    </message>
    <message>
        <source>Operacja zablokowana ograniczeniem dostępu &quot;%1&quot;.</source>
        <translation>The operation is locked by the access restriction &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Nie można zamknąć kopii bazy danych</source>
        <translation>Cannot close the database copy</translation>
    </message>
    <message>
        <source>Urządzenie ID=%1: liczba wierszy kanałów (%2) nie odpowiada numerom kanałów %3..%4</source>
        <translation>Device ID=%1: the number of channel rows (%2) does not match channel numbers %3..%4</translation>
    </message>
    <message>
        <source>Urządzenie ID=%1 nie ma kanałów</source>
        <translation>Device ID=%1 has no channels</translation>
    </message>
    <message>
        <source>Kanały bez urządzenia: %1</source>
        <translation>Channels without a device: %1</translation>
    </message>
    <message>
        <source>Pomiary bez kanału: %1</source>
        <translation>Measurements without a channel: %1</translation>
    </message>
</context>
<context>
    <name>TfDeletePoint</name>
    <message>
        <source>Usuwanie</source>
        <translation>Deleting</translation>
    </message>
    <message>
        <source>Uwaga: zostaną usunięte wszystkie wczytane pomiary</source>
        <translation>Note: all imported measurements will be deleted</translation>
    </message>
</context>
<context>
    <name>ChannelGrid</name>
    <message>
        <source>Kliknij i edytuj nazwę kanału lub jednostkę </source>
        <translation>Click and edit the channel name or unit </translation>
    </message>
    <message>
        <source>Lp</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Nazwa kanału</source>
        <translation>Channel name</translation>
    </message>
    <message>
        <source>Jednostka</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Kolor</source>
        <translation>Colour</translation>
    </message>
</context>
<context>
    <name>TfEditPoint</name>
    <message>
        <source>Edytuj</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Pobierz nazwy kanałów:</source>
        <translation>Get channel names:</translation>
    </message>
    <message>
        <source>Nazwy i jednostki kanałów z pliku nazw rejestratora</source>
        <translation>Channel names and units from the logger&apos;s names file</translation>
    </message>
    <message>
        <source>Nazwy i jednostki kanałów odczytane z rejestratora w sieci</source>
        <translation>Channel names and units read from the logger over the network</translation>
    </message>
    <message>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>TfPassCheck</name>
    <message>
        <source>Hasło</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Błąd odczytu hasła</source>
        <translation>Error reading the password</translation>
    </message>
    <message>
        <source>Błędne hasło</source>
        <translation>Wrong password</translation>
    </message>
</context>
<context>
    <name>TfSecure</name>
    <message>
        <source>Zmień hasło</source>
        <translation>Change password</translation>
    </message>
    <message>
        <source>Błędne hasło</source>
        <translation>Wrong password</translation>
    </message>
    <message>
        <source>Wpisane hasła nie są identyczne</source>
        <translation>The passwords entered are not the same</translation>
    </message>
</context>
</TS>
