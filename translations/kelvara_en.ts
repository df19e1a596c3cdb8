<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>SettingsBinding</name>
    <message>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Błąd zapisu pliku INI</source>
        <translation>Error writing the INI file</translation>
    </message>
</context>
<context>
    <name>TfMain</name>
    <message>
        <source>Wczytaj pliki</source>
        <translation>Load files</translation>
    </message>
    <message>
        <source>Pobierz przez LAN</source>
        <translation>Download over LAN</translation>
    </message>
    <message>
        <source>Raporty</source>
        <translation>Reports</translation>
    </message>
    <message>
        <source>Baza pomiarów</source>
        <translation>Measurement database</translation>
    </message>
    <message>
        <source>Opcje i narzędzia</source>
        <translation>Options and tools</translation>
    </message>
    <message>
        <source>Nagłówek i stopka</source>
        <translation>Header and footer</translation>
    </message>
    <message>
        <source>Pomoc</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Język programu</source>
        <translation>Program language</translation>
    </message>
    <message>
        <source>Zapisuj log przy weryfikacji</source>
        <translation>Save the log when verifying</translation>
    </message>
    <message>
        <source>Pokazuj log po utworzeniu</source>
        <translation>Show the log after it is created</translation>
    </message>
    <message>
        <source>Weryfikuj CRC przy imporcie</source>
        <translation>Verify CRC when importing</translation>
    </message>
    <message>
        <source>Nie importuj błędnych</source>
        <translation>Do not import faulty files</translation>
    </message>
    <message>
        <source>Nagłówek</source>
        <translation>Header</translation>
    </message>
    <message>
        <source>Stopka</source>
        <translation>Footer</translation>
    </message>
    <message>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Błąd zapisu pliku INI</source>
        <translation>Error writing the INI file</translation>
    </message>
    <message>
        <source>Język zostanie zmieniony po restarcie programu</source>
        <translation>The language will change after the program is restarted</translation>
    </message>
    <message>
        <source>Wczytaj plik z danymi pomiarowymi</source>
        <translation>Load a file with measurement data</translation>
    </message>
    <message>
        <source>Weryfikacja sumy kontrolnej</source>
        <translation>Checksum verification</translation>
    </message>
    <message>
        <source>Weryfikuj plik</source>
        <translation>Verify file</translation>
    </message>
</context>
<context>
    <name>Msg</name>
    <message>
        <source>Nie podano pliku wyjściowego</source>
        <translation>No output file given</translation>
    </message>
    <message>
        <source>Plik wyjściowy jest folderem</source>
        <translation>The output file is a folder</translation>
    </message>
    <message>
        <source>Plik wyjściowy jest plikiem bazy danych; nic nie zapisano</source>
        <translation>The output file is the database file; nothing was written</translation>
    </message>
    <message>
        <source>Nie znaleziono pliku</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Nie można otworzyć pliku</source>
        <translation>The file cannot be opened</translation>
    </message>
    <message>
        <source>Brak programu, który wyświetla pliki tego rodzaju. Zainstaluj go albo otwórz plik samodzielnie z jego folderu.</source>
        <translation>No program that shows files of this kind is installed. Install one, or open the file yourself from its folder.</translation>
    </message>
    <message>
        <source>Zakończone alarmy: %1</source>
        <translation>Alarms ended: %1</translation>
    </message>
    <message>
        <source>usunięto urządzenie</source>
        <translation>device deleted</translation>
    </message>
    <message>
        <source>usunięto pomiary</source>
        <translation>measurements deleted</translation>
    </message>
    <message>
        <source>Alarmy Kelvara: zgłoszone %1, zakończone %2</source>
        <translation>Kelvara alarms: %1 raised, %2 ended</translation>
    </message>
    <message>
        <source>Pozostałe zmiany alarmów tego przebiegu, nie wymienione tutaj: %1 (pełna lista w dzienniku alarmów)</source>
        <translation>Further alarm changes of this pass, not listed here: %1 (the alarm log has them all)</translation>
    </message>
    <message>
        <source>Wstrzymano wiadomości o alarmach: %1 (najwyżej %2 na godzinę); pójdą, gdy pozwoli na to limit</source>
        <translation>Alarm messages held back: %1 (at most %2 an hour); they go when the limit allows</translation>
    </message>
    <message>
        <source>Serwer znów nie potwierdził wiadomości „%1”; mogła dotrzeć, nie będzie wysyłana ponownie</source>
        <translation>The server again did not confirm the message “%1”; it may have arrived and will not be sent again</translation>
    </message>
    <message>
        <source>Serwer nie potwierdził wiadomości „%1”; zostanie wysłana jeszcze raz, z tym samym Message-ID</source>
        <translation>The server did not confirm the message “%1”; it will be sent once more, with the same Message-ID</translation>
    </message>
    <message>
        <source>serwer nie odpowiedział w ciągu %1 s</source>
        <translation>the server did not answer within %1 s</translation>
    </message>
</context>
<context>
    <name>FirstStepsHint</name>
    <message>
        <source>Baza pomiarów nie zawiera jeszcze żadnego urządzenia.</source>
        <translation>The measurement database holds no logger yet.</translation>
    </message>
    <message>
        <source>1. Wczytaj pliki pomiarowe przyciskiem „%1” albo pobierz je z rejestratora w sieci przyciskiem „%2”.</source>
        <translation>1. Load measurement files with “%1”, or download them from a logger on the network with “%2”.</translation>
    </message>
    <message>
        <source>2. Zaznacz w drzewie urządzeń kanały, które mają się znaleźć w raporcie.</source>
        <translation>2. Tick the channels for the report in the device tree.</translation>
    </message>
    <message>
        <source>3. Utwórz raport przyciskiem „%1”.</source>
        <translation>3. Make the report with “%1”.</translation>
    </message>
</context>
</TS>