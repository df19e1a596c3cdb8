<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ImportCommands</name>
    <message>
        <source>Niezgodna liczba kanałów</source>
        <translation>Channel count mismatch</translation>
    </message>
    <message>
        <source>Kontynuuj</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Przerwij</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>UWAGA</source>
        <translation>WARNING</translation>
    </message>
    <message>
        <source>Importuj plik</source>
        <translation>Import file</translation>
    </message>
    <message>
        <source>Pliki danych (*.csv)</source>
        <translation>Data files (*.csv)</translation>
    </message>
    <message>
        <source>Wszystkie pliki (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Szczegóły w pliku crc_raport.txt</source>
        <translation>Details in the file crc_raport.txt</translation>
    </message>
    <message>
        <source>Sukces</source>
        <translation>Success</translation>
    </message>
    <message>
        <source>Plik poprawny</source>
        <translation>File is correct</translation>
    </message>
</context>
<context>
    <name>ImportProgressPanel</name>
    <message>
        <source>Przerwij</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Plik</source>
        <translation>File</translation>
    </message>
</context>
<context>
    <name>Msg</name>
    <message>
        <source>(wiersz dłuższy niż %1 bajtów)</source>
        <translation>(line longer than %1 bytes)</translation>
    </message>
    <message>
        <source>Błąd rejestracji urządzenia</source>
        <translation>Logger registration error</translation>
    </message>
    <message>
        <source>Błąd zapisu do bazy, zapisano %1 wartości</source>
        <translation>Database write error, %1 values stored</translation>
    </message>
    <message>
        <source>Import anulowany po błędach, zapisano %1 wartości</source>
        <translation>Import cancelled after errors, %1 values stored</translation>
    </message>
    <message>
        <source>Rejestracja urządzenia %1 o numerze ID = %2</source>
        <translation>Registering logger %1 with ID = %2</translation>
    </message>
    <message>
        <source>To nie jest zwykły plik</source>
        <translation>Not a regular file</translation>
    </message>
    <message>
        <source>Zapisano %1 wartości; nie zapisano %2 rekordów; nie wszystkie pliki zaimportowano w całości</source>
        <translation>%1 values stored; %2 records not stored; not every file was imported whole</translation>
    </message>
    <message>
        <source>błędny format</source>
        <translation>wrong format</translation>
    </message>
    <message>
        <source>nieciągłość numeracji</source>
        <translation>numbering gap</translation>
    </message>
    <message>
        <source>partia niezapisana</source>
        <translation>batch not stored</translation>
    </message>
    <message>
        <source>po wcześniejszym błędzie</source>
        <translation>after an earlier error</translation>
    </message>
    <message>
        <source>suma kontrolna</source>
        <translation>checksum</translation>
    </message>
    <message>
        <source>więcej wartości niż kanałów</source>
        <translation>more values than channels</translation>
    </message>
    <message>
        <source>więcej wartości niż kanałów urządzenia</source>
        <translation>more values than the logger has channels</translation>
    </message>
    <message numerus="yes">
        <source>... i %n kolejnych</source>
        <translation>
            <numerusform>... and %n more</numerusform>
            <numerusform>... and %n more</numerusform>
        </translation>
    </message>
    <message>
        <source>Anulowano</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>Przerwano import</source>
        <translation>Import stopped</translation>
    </message>
    <message>
        <source>UWAGA! W pliku znaleziono komunikat o niskim poziomie napięcia baterii.</source>
        <translation>WARNING! The file contains a low battery voltage message.</translation>
    </message>
    <message>
        <source>Proszę sprawdzić poziom napięcia baterii w rejestratorze.</source>
        <translation>Please check the battery voltage of the logger.</translation>
    </message>
    <message>
        <source>W przypadku napięcia mniejszego niż 3,3V baterię należy wymienić, dalsza praca grozi utratą danych.</source>
        <translation>If the voltage is below 3.3 V, replace the battery; further operation risks losing data.</translation>
    </message>
    <message>
        <source>Proszę sprawdzić poziom napięcia baterii w rejestratorze - jeśli jest mniejsze niż 3,3V baterię należy wymienić, dalsza praca grozi utratą danych.</source>
        <translation>Please check the battery voltage of the logger - if it is below 3.3 V, replace the battery; further operation risks losing data.</translation>
    </message>
    <message>
        <source>Szukanie numeru identyfikacyjnego urządzenia</source>
        <translation>Searching for the device's identification number</translation>
    </message>
    <message>
        <source>Błąd szukania ID</source>
        <translation>Error while searching for the ID</translation>
    </message>
    <message>
        <source>Błędny format pliku</source>
        <translation>Wrong file format</translation>
    </message>
    <message>
        <source>Niezgodna liczba kanałów pomiedzy importowanym plikiem</source>
        <translation>The number of channels differs between the imported file</translation>
    </message>
    <message>
        <source>a urządzeniem zapisanym w bazie danych dla numeru ID = </source>
        <translation>and the device stored in the database for ID = </translation>
    </message>
    <message>
        <source>Ilość kanałów w pliku</source>
        <translation>Number of channels in the file</translation>
    </message>
    <message>
        <source>Ilośc kanałów urządzenia</source>
        <translation>Number of channels of the device</translation>
    </message>
    <message>
        <source>Zmień numer ID w urządzeniu z którego importujesz dane.</source>
        <translation>Change the ID in the device you are importing data from.</translation>
    </message>
    <message>
        <source>Plik zostanie pominięty przy imporcie.</source>
        <translation>The file will be skipped.</translation>
    </message>
    <message>
        <source>Plik %1: urządzenie o numerze ID = %2 nie jest zarejestrowane w bazie danych. Zaimportuj ten plik ręcznie (Wczytaj pliki), aby je zarejestrować; plik pozostaje w archiwum.</source>
        <translation>File %1: the device with ID = %2 is not registered in the database. Import this file by hand (Load files) to register it; the file stays in the archive.</translation>
    </message>
    <message>
        <source>Błąd dodania kanału</source>
        <translation>Error adding channel</translation>
    </message>
    <message>
        <source>Import pomiarów do bazy</source>
        <translation>Importing measurements into the database</translation>
    </message>
    <message>
        <source>format</source>
        <translation>format</translation>
    </message>
    <message>
        <source>Wiersz</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Nieprawidłowy format</source>
        <translation>Incorrect format</translation>
    </message>
    <message>
        <source>Nieprawidłowa kolejność rekordów</source>
        <translation>Incorrect record order</translation>
    </message>
    <message>
        <source>Niepoprawna suma kontrolna</source>
        <translation>Incorrect checksum</translation>
    </message>
    <message>
        <source>bledy - </source>
        <translation>errors - </translation>
    </message>
    <message>
        <source>Błąd wstawiania do bazy</source>
        <translation>Error inserting into the database</translation>
    </message>
    <message>
        <source>Wiersze o błędnym formacie: %1</source>
        <translation>Lines with a wrong format: %1</translation>
    </message>
    <message>
        <source>Rekordy pominięte z powodu błędów: %1</source>
        <translation>Records skipped because of errors: %1</translation>
    </message>
    <message>
        <source>Znaleziono</source>
        <translation>Found</translation>
    </message>
    <message>
        <source>Wierszy z niepoprawną sumą kontrolną</source>
        <translation>Lines with an incorrect checksum</translation>
    </message>
    <message>
        <source>Ilość nieciągłości numeracji</source>
        <translation>Numbering gaps</translation>
    </message>
    <message>
        <source>Import anulowany</source>
        <translation>Import cancelled</translation>
    </message>
    <message>
        <source>Szczegóły w pliku</source>
        <translation>Details in the file</translation>
    </message>
    <message>
        <source>Błąd tworzenia raportu importu</source>
        <translation>Error creating the import report</translation>
    </message>
    <message>
        <source>Importowano</source>
        <translation>Imported</translation>
    </message>
    <message>
        <source>Błąd modułu tłumaczeń</source>
        <translation>Error in the translation module</translation>
    </message>
    <message>
        <source>Brak pliku tłumaczeń</source>
        <translation>Translation file missing</translation>
    </message>
    <message>
        <source>Kanał</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>Zdarzenie nr</source>
        <translation>Event no.</translation>
    </message>
    <message>
        <source>Raport sprawdzenia pliku</source>
        <translation>File check report</translation>
    </message>
    <message>
        <source>Wygenerowano</source>
        <translation>Generated</translation>
    </message>
    <message>
        <source>Znaleziono błędy:</source>
        <translation>Errors found:</translation>
    </message>
    <message>
        <source>Wierszy o błędnym formacie</source>
        <translation>Lines with a wrong format</translation>
    </message>
    <message>
        <source>Urządzenie %1 o numerze ID = %2 nie jest zarejestrowane; użyj --register, aby je zarejestrować.</source>
        <translation>Device %1 with ID = %2 is not registered; use --register to register it.</translation>
    </message>
    <message>
        <source>Błąd zapisu pliku</source>
        <translation>Error writing file</translation>
    </message>
    <message>
        <source>Nie można odczytać pliku</source>
        <translation>Cannot read file</translation>
    </message>
    <message>
        <source>Plik poprawny</source>
        <translation>File is correct</translation>
    </message>
    <message>
        <source>zapis pomiarów do bazy, partia %1</source>
        <translation>writing measurements to the database, batch %1</translation>
    </message>
    <message>
        <source>rejestracja urządzenia ID = %1</source>
        <translation>registering the device ID = %1</translation>
    </message>
    <message>
        <source>Czas taki sam jak we wcześniejszym rekordzie; jego wartości zastąpiono</source>
        <translation>Same time as an earlier record; its values were replaced</translation>
    </message>
    <message>
        <source>Rekordy z czasem wcześniejszego rekordu (zastąpiły jego wartości): %1</source>
        <translation>Records with the time of an earlier record (they replaced its values): %1</translation>
    </message>
    <message>
        <source>po błędzie zapisu</source>
        <translation>after the write error</translation>
    </message>
    <message>
        <source>import pliku %1</source>
        <translation>importing the file %1</translation>
    </message>
    <message>
        <source>Plik wyjściowy jest plikiem wejściowym polecenia; nic nie zapisano</source>
        <translation>The output file is an input file of the command; nothing was written</translation>
    </message>
</context>
<context>
    <name>TfNewPoint</name>
    <message>
        <source>Znaleziono nowy identyfikator</source>
        <translation>New identifier found</translation>
    </message>
    <message>
        <source>Pierwszy import danych pomiarowych dla urządzenia: </source>
        <translation>First import of measurement data for the device: </translation>
    </message>
    <message>
        <source>Nadaj kanałom własne nazwy i przypisz jednostki lub pozostaw domyślne</source>
        <translation>Give the channels your own names and units, or keep the defaults</translation>
    </message>
    <message>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Brak pliku konfiguracyjnego:</source>
        <translation>Configuration file missing:</translation>
    </message>
    <message>
        <source>Błąd w pliku konfiguracyjnym:</source>
        <translation>Error in the configuration file:</translation>
    </message>
    <message>
        <source>Przeinstaluj program lub sprawdź aktualizacje na </source>
        <translation>Reinstall the program or check for updates at </translation>
    </message>
    <message>
        <source>W pliku XML nie znaleziono informacji dla typu urządznia:</source>
        <translation>The XML file has no information for the device type:</translation>
    </message>
    <message>
        <source>Sprawdź aktualizacje programu na </source>
        <translation>Check for program updates at </translation>
    </message>
    <message>
        <source>Kanał</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>Wpisz nazwy nowych punktów pomiarowych.</source>
        <translation>Enter names for the new measuring points.</translation>
    </message>
</context>
</TS>