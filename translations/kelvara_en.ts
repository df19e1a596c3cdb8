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
    <message>
        <source>&amp;Urządzenia</source>
        <translation>De&amp;vices</translation>
    </message>
    <message>
        <source>&amp;Alarmy</source>
        <translation>&amp;Alarms</translation>
    </message>
    <message>
        <source>Ustawienia alarmów…</source>
        <translation>Alarm settings…</translation>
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
        <source>dolny</source>
        <extracomment>The lower threshold in &quot;Thresholds: lower 2 °C, upper 8 °C&quot;.</extracomment>
        <translation>lower</translation>
    </message>
    <message>
        <source>górny</source>
        <extracomment>The upper threshold in &quot;Thresholds: lower 2 °C, upper 8 °C&quot;.</extracomment>
        <translation>upper</translation>
    </message>
    <message>
        <source>Progi</source>
        <extracomment>The limits the excursion figures of a report were counted against.</extracomment>
        <translation>Thresholds</translation>
    </message>
    <message>
        <source>Pozostałe tabele (wiersze): %1</source>
        <translation>Other tables (rows): %1</translation>
    </message>
    <message>
        <source>Plik wyjściowy nie jest zwykłym plikiem (urządzenie, potok lub gniazdo); nic nie zapisano</source>
        <translation>The output file is not a regular file (a device, pipe or socket); nothing was written</translation>
    </message>
    <message>
        <source>Baza danych %1 jest niepełną kopią bazy %2: kopiowanie nie zostało ukończone, więc brak w niej części danych. Skopiuj ją od nowa poleceniem: kelvara-cli db copy --from %2 --to %1 --restart (opróżnia tę niepełną kopię), albo usuń tę bazę danych.</source>
        <translation>The database %1 is an incomplete copy of the database %2: the copy was not finished, so part of the data is missing. Copy it again with: kelvara-cli db copy --from %2 --to %1 --restart (empties this incomplete copy), or delete this database.</translation>
    </message>
    <message>
        <source>Nazwa kolumny %1.%2, której kopia nie umie zapisać</source>
        <translation>The column name %1.%2 cannot be written by the copy</translation>
    </message>
    <message>
        <source>Źródło zawiera tabelę %1, której ta wersja programu nie zna; kopia by jej nie przeniosła</source>
        <translation>The source contains the table %1, which this version of the program does not know; the copy would leave it behind</translation>
    </message>
    <message>
        <source>W bazie docelowej nie powstała tabela %1</source>
        <translation>The table %1 was not created in the target database</translation>
    </message>
    <message>
        <source>Baza docelowa nie ma kolumny %1.%2</source>
        <translation>The target database has no column %1.%2</translation>
    </message>
    <message>
        <source>Kopia niezgodna ze źródłem: tabela %1, wierszy w źródle: %2, w kopii: %3</source>
        <translation>The copy differs from the source: the table %1, rows in the source: %2, in the copy: %3</translation>
    </message>
    <message>
        <source>Kopia niezgodna ze źródłem: inne wartości w tabeli %1</source>
        <translation>The copy differs from the source: other values in the table %1</translation>
    </message>
    <message>
        <source>jest folderem, a nie plikiem bazy danych</source>
        <translation>is a folder, not a database file</translation>
    </message>
    <message>
        <source>Baza danych nie jest otwarta: nie udało się jej otworzyć. Wybierz bazę danych (Wczytaj bazę, w wierszu poleceń --db) albo usuń przyczynę podaną przy otwieraniu.</source>
        <translation>No database is open: it could not be opened. Choose a database (Open database; on the command line --db) or remove the cause given when it was opened.</translation>
    </message>
    <message>
        <source>Nie ma takiego pliku</source>
        <translation>No such file</translation>
    </message>
    <message>
        <source>Serwer wymaga hasła. Zapisz je w pliku ~/.pgpass (wiersz host:port:baza:użytkownik:hasło, prawa 0600) albo wpisz je w oknie „Wczytaj bazę” i sprawdź przyciskiem „Testuj połączenie”.</source>
        <translation>The server asks for a password. Store it in the file ~/.pgpass (a line host:port:database:user:password, permissions 0600), or type it in the window “Open database” and try it with “Test connection”.</translation>
    </message>
    <message>
        <source>Folder danych %1 jest już używany przez %2; oba programy zapisują w nim ustawienia i harmonogram.</source>
        <translation>The data folder %1 is in use by %2 already; both programs write their settings and the schedule there.</translation>
    </message>
    <message>
        <source>Baza danych nie została skompaktowana: %1</source>
        <translation>The database was not compacted: %1</translation>
    </message>
    <message>
        <source>ustawienie parametrów sesji</source>
        <translation>setting up the session</translation>
    </message>
    <message>
        <source>Serwer bazy danych nie odpowiada: po %1 s oczekiwania na %2 połączenie zostało zamknięte.</source>
        <translation>The database server does not answer: after waiting %1 s for %2 the connection was closed.</translation>
    </message>
    <message>
        <source>przyjęcie polecenia „%1”</source>
        <translation>the server to take “%1”</translation>
    </message>
    <message>
        <source>odpowiedź na „%1”</source>
        <translation>the answer to “%1”</translation>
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
    <message>
        <source>%1 przyjmuje numer portu od %2 do 65535</source>
        <extracomment>%1 is the option (--port), %2 the lowest port it takes</extracomment>
        <translation>%1 takes a port number from %2 to 65535</translation>
    </message>
    <message>
        <source>--reply-timeout przyjmuje milisekundy, od 10 do 3600000</source>
        <translation>--reply-timeout takes milliseconds, from 10 to 3600000</translation>
    </message>
    <message>
        <source>Pomoc: &quot;%1 --help&quot;.</source>
        <extracomment>%1 is the program and its command, &quot;kelvara-cli import&quot;</extracomment>
        <translation>Try &quot;%1 --help&quot;.</translation>
    </message>
    <message>
        <source>nieoczekiwany argument %1</source>
        <translation>unexpected argument %1</translation>
    </message>
    <message>
        <source>nie podano polecenia</source>
        <translation>no command given</translation>
    </message>
    <message>
        <source>--lang przyjmuje pl lub en</source>
        <translation>--lang takes pl or en</translation>
    </message>
    <message>
        <source>--data-dir wymaga folderu</source>
        <translation>--data-dir needs a folder</translation>
    </message>
    <message>
        <source>nieznane polecenie %1</source>
        <translation>unknown command %1</translation>
    </message>
    <message>
        <source>--%1 nie jest liczbą</source>
        <translation>--%1 is not a number</translation>
    </message>
    <message>
        <source>%1 przyjmuje datę i czas &quot;yyyy-MM-dd[ HH:mm[:ss]]&quot;, nie: %2</source>
        <extracomment>%1 is an option (--from), %2 what was given; the format is not translated</extracomment>
        <translation>%1 takes a date and time &quot;yyyy-MM-dd[ HH:mm[:ss]]&quot;, not: %2</translation>
    </message>
    <message>
        <source>wybierz jeden zakres: --all, --from i --to albo --last N jednostka</source>
        <translation>choose one range: --all, --from with --to, or --last N unit</translation>
    </message>
    <message>
        <source>--from i --to podaje się razem</source>
        <translation>--from and --to go together</translation>
    </message>
    <message>
        <source>--last przyjmuje liczbę całkowitą N, a po niej jednostkę: minutes, hours, days lub months</source>
        <translation>--last takes a whole number N followed by a unit: minutes, hours, days or months</translation>
    </message>
    <message>
        <source>Liczba jednostek zakresu czasu musi być od %1 do %2</source>
        <translation>The number of units of the time range must be from %1 to %2</translation>
    </message>
    <message>
        <source>Nie ma pliku urzędu certyfikacji: %1</source>
        <translation>There is no certificate authority file: %1</translation>
    </message>
    <message>
        <source>Import przerwany, zapisano %1 wartości z %2 rekordów (%3); reszty pliku nie wczytano</source>
        <translation>Import stopped, %1 values of %2 records stored (%3); the rest of the file was not read</translation>
    </message>
    <message>
        <source>nowe</source>
        <extracomment>the values an import stored for channels and times the database had no value for</extracomment>
        <translation>new</translation>
    </message>
    <message>
        <source>bez zmian</source>
        <extracomment>the values an import found stored already, the same</extracomment>
        <translation>unchanged</translation>
    </message>
    <message>
        <source>zmienione</source>
        <extracomment>the values an import stored in place of another value stored before</extracomment>
        <translation>changed</translation>
    </message>
    <message numerus="yes">
        <source>%n rekordów</source>
        <extracomment>A count of records, as in &quot;Imported 300 records&quot;</extracomment>
        <translation>
            <numerusform>%n record</numerusform>
            <numerusform>%n records</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n wartości</source>
        <extracomment>A count of values, as in &quot;300 records (600 values)&quot;</extracomment>
        <translation>
            <numerusform>%n value</numerusform>
            <numerusform>%n values</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Nie zapisano %n rekordów</source>
        <translation>
            <numerusform>%n record not stored</numerusform>
            <numerusform>%n records not stored</numerusform>
        </translation>
    </message>
    <message>
        <source>--silent-passes przyjmuje od 1 do %1</source>
        <translation>--silent-passes takes 1 to %1</translation>
    </message>
    <message>
        <source>--stale-minutes przyjmuje od 0 (wyłączone) do %1</source>
        <translation>--stale-minutes takes 0 (off) to %1</translation>
    </message>
    <message>
        <source>ack przyjmuje numer alarmu, liczbę dodatnią, a nie </source>
        <translation>ack takes an alarm's ID, a positive number, not </translation>
    </message>
    <message>
        <source>--silent-passes i --stale-minutes należą do settings</source>
        <translation>--silent-passes and --stale-minutes belong to settings</translation>
    </message>
    <message>
        <source>--open i --since należą do listy</source>
        <translation>--open and --since belong to the list</translation>
    </message>
    <message>
        <source>settings przyjmuje tylko --silent-passes i --stale-minutes</source>
        <translation>settings takes only --silent-passes and --stale-minutes</translation>
    </message>
    <message>
        <source>ack przyjmuje jeden numer alarmu</source>
        <translation>ack takes one alarm ID</translation>
    </message>
    <message>
        <source>oczekiwano niczego, ack, settings albo mail, a nie </source>
        <translation>expected nothing, ack, settings or mail, not </translation>
    </message>
    <message>
        <source>nieoczekiwany argument </source>
        <translation>unexpected argument </translation>
    </message>
    <message>
        <source>--tls musi być starttls, tls albo none</source>
        <translation>--tls must be starttls, tls or none</translation>
    </message>
    <message>
        <source>--server musi być HOST albo HOST:PORT z portem 1-65535</source>
        <translation>--server must be HOST or HOST:PORT with a port 1-65535</translation>
    </message>
    <message>
        <source>--password-file wymaga loginu (--user NAZWA)</source>
        <translation>--password-file needs a login (--user NAME)</translation>
    </message>
    <message>
        <source>plik z hasłem musi być zwykłym plikiem: </source>
        <translation>the password file must be a regular file: </translation>
    </message>
    <message>
        <source>plik z hasłem jest dłuższy niż %1 bajtów: </source>
        <translation>the password file is longer than %1 bytes: </translation>
    </message>
    <message>
        <source>pierwszy wiersz pliku z hasłem jest pusty</source>
        <translation>the first line of the password file is empty</translation>
    </message>
    <message>
        <source>nie ma pliku certyfikatu: </source>
        <translation>no such certificate file: </translation>
    </message>
    <message>
        <source>oczekiwano backup PLIK, compact, check albo copy</source>
        <translation>expected backup FILE, compact, check or copy</translation>
    </message>
    <message>
        <source>copy wymaga --from i --to</source>
        <translation>copy needs --from and --to</translation>
    </message>
    <message>
        <source>--name, --channel, --channel-name, --unit i --color należą do edit</source>
        <translation>--name, --channel, --channel-name, --unit and --color belong to edit</translation>
    </message>
    <message>
        <source>--lower, --upper i --delay należą do limits</source>
        <translation>--lower, --upper and --delay belong to limits</translation>
    </message>
    <message>
        <source>list nie przyjmuje numerów urządzeń</source>
        <translation>list takes no device IDs</translation>
    </message>
    <message>
        <source>edit przyjmuje jeden numer urządzenia</source>
        <translation>edit takes one device ID</translation>
    </message>
    <message>
        <source>--channel N wymaga --channel-name, --unit albo --color</source>
        <translation>--channel N goes with --channel-name, --unit or --color</translation>
    </message>
    <message>
        <source>edit wymaga --name albo --channel N z tym, co zmienić</source>
        <translation>edit needs --name or --channel N with what to change</translation>
    </message>
    <message>
        <source>--channel przyjmuje miejsce kanału, od 1</source>
        <translation>--channel takes a channel's place, 1 or more</translation>
    </message>
    <message>
        <source>--color przyjmuje $BBGGRR albo liczbę od 0 do 16777215</source>
        <translation>--color takes $BBGGRR or a number from 0 to 16777215</translation>
    </message>
    <message>
        <source>limits przyjmuje numer urządzenia i miejsce kanału (1 = pierwszy)</source>
        <translation>limits takes a device ID and a channel's place (1 = first)</translation>
    </message>
    <message>
        <source>--lower przyjmuje liczbę albo none</source>
        <translation>--lower takes a number or none</translation>
    </message>
    <message>
        <source>--upper przyjmuje liczbę albo none</source>
        <translation>--upper takes a number or none</translation>
    </message>
    <message>
        <source>--delay przyjmuje minuty od 0 do 10080 (tydzień)</source>
        <translation>--delay takes minutes from 0 to 10080 (a week)</translation>
    </message>
    <message>
        <source>delete przyjmuje numery urządzeń albo --all</source>
        <translation>delete takes device IDs or --all</translation>
    </message>
    <message>
        <source>to nie jest numer urządzenia: </source>
        <translation>not a device ID: </translation>
    </message>
    <message>
        <source>oczekiwano list, edit, limits albo delete</source>
        <translation>expected list, edit, limits or delete</translation>
    </message>
    <message>
        <source>nie podano pliku</source>
        <translation>no file given</translation>
    </message>
    <message>
        <source>oczekiwano jednej czynności: list, copy albo names</source>
        <translation>expected one action: list, copy or names</translation>
    </message>
    <message>
        <source>--db i --register wymagają --import</source>
        <translation>--db and --register go with --import</translation>
    </message>
    <message>
        <source>--files nie wskazuje żadnego pliku</source>
        <translation>--files names no file</translation>
    </message>
    <message>
        <source>--deadline przyjmuje milisekundy</source>
        <translation>--deadline takes milliseconds</translation>
    </message>
    <message>
        <source>oczekiwano delete</source>
        <translation>expected delete</translation>
    </message>
    <message>
        <source>brak --channels</source>
        <translation>--channels is required</translation>
    </message>
    <message>
        <source>--channels przyjmuje ticked, all albo ROWID,...</source>
        <translation>--channels takes ticked, all or ROWID,...</translation>
    </message>
    <message>
        <source>--channels nie wskazuje żadnego kanału</source>
        <translation>--channels names no channel</translation>
    </message>
    <message>
        <source>--%1 przyjmuje liczbę: </source>
        <translation>--%1 takes a number: </translation>
    </message>
    <message>
        <source>--excursions, --lower i --upper wymagają --stats</source>
        <translation>--excursions, --lower and --upper go with --stats</translation>
    </message>
    <message>
        <source>--lower i --upper wymagają --excursions</source>
        <translation>--lower and --upper go with --excursions</translation>
    </message>
    <message>
        <source>--alarms wymaga --pdf</source>
        <translation>--alarms goes with --pdf</translation>
    </message>
    <message>
        <source>--size przyjmuje SZERxWYS, każde od 100 do 10000 pikseli: </source>
        <translation>--size takes WxH, each from 100 to 10000 pixels: </translation>
    </message>
    <message>
        <source>--group przyjmuje none, avg, min albo max</source>
        <translation>--group takes none, avg, min or max</translation>
    </message>
    <message>
        <source>--per przyjmuje day, hour albo minute</source>
        <translation>--per takes day, hour or minute</translation>
    </message>
    <message>
        <source>--precision przyjmuje od 0 do 3</source>
        <translation>--precision takes 0 to 3</translation>
    </message>
    <message>
        <source>--channels przyjmuje ticked, all albo ROWID,...: </source>
        <translation>--channels takes ticked, all or ROWID,...: </translation>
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
<context>
    <name>lan::Scheduler</name>
    <message>
        <source>Import wstrzymany do następnego przebiegu; pliki czekają w folderze archiwum</source>
        <translation>Import held until the next pass; the files wait in the archive folder</translation>
    </message>
    <message>
        <source>Połączenie z bazą danych zostało przerwane; ponowne łączenie</source>
        <translation>The connection to the database was lost; connecting again</translation>
    </message>
    <message>
        <source>Połączono z bazą danych</source>
        <translation>Connected to the database</translation>
    </message>
    <message>
        <source>Pobieranie cykliczne tej bazy danych już działa (%1); drugie nie zostanie uruchomione, bo pobierałoby te same rejestratory.</source>
        <translation>The scheduled download of this database runs already (%1); a second one is not started, since it would download the same loggers.</translation>
    </message>
    <message>
        <source>drugie pobieranie cykliczne tej bazy danych</source>
        <translation>a second scheduled download of this database</translation>
    </message>
</context>
<context>
    <name>SecondStart</name>
    <message>
        <source>Folder danych %1 jest już używany przez %2. Dwa programy na jednym folderze zapisują nawzajem swoje ustawienia, harmonogram i połączenia.

Uruchomić mimo to?</source>
        <translation>The data folder %1 is in use by %2 already. Two programs on one data folder write over each other's settings, schedule and connections.

Start all the same?</translation>
    </message>
</context>
<context>
    <name>TfTimetable</name>
    <message>
        <source>Lp.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Pobieraj</source>
        <translation>Download</translation>
    </message>
</context>
<context>
    <name>AlarmListPane</name>
    <message>
        <source>Ustawienia alarmów…</source>
        <translation>Alarm settings…</translation>
    </message>
    <message>
        <source>Alarmy e-mailem, milczące rejestratory i kanały bez nowych wartości</source>
        <translation>Alarm e-mail, silent loggers and channels without new values</translation>
    </message>
    <message>
        <source>Brak otwartych alarmów.</source>
        <translation>No open alarms.</translation>
    </message>
    <message>
        <source>Brak alarmów.</source>
        <translation>No alarms.</translation>
    </message>
    <message>
        <source>Limity alarmowe kanałów ustawia się w kolumnach limitów okna edycji urządzenia (menu „Urządzenia” → „Edytuj dane”) albo poleceniem kelvara-cli device limits; e-mail i pozostałe ustawienia: przycisk „Ustawienia alarmów…”.</source>
        <translation>The channels' alarm limits are set in the limit columns of the device edit dialog (menu “Devices” → “Edit data”) or with the command kelvara-cli device limits; e-mail and the other settings: the button “Alarm settings…”.</translation>
    </message>
</context>
<context>
    <name>AlarmSettingsDialog</name>
    <message>
        <source>Ustawienia alarmów</source>
        <translation>Alarm settings</translation>
    </message>
    <message>
        <source>Po każdym pobraniu cyklicznym</source>
        <translation>After each scheduled download</translation>
    </message>
    <message>
        <source>Tyle nieudanych pobrań z rzędu, zanim rejestrator dostanie alarm</source>
        <translation>This many failed downloads in a row before a logger gets an alarm</translation>
    </message>
    <message>
        <source>Nieudane &amp;pobrania przed alarmem rejestratora</source>
        <translation>Failed &amp;downloads before a logger's alarm</translation>
    </message>
    <message>
        <source>wyłączony</source>
        <extracomment>The value 0 of &quot;minutes without a new value before an alarm&quot;: no such alarm.</extracomment>
        <translation>off</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>Kanał z limitami bez nowej wartości dłużej niż tyle minut dostaje alarm</source>
        <translation>A channel with limits that has had no new value for longer than this many minutes gets an alarm</translation>
    </message>
    <message>
        <source>Alarm po tylu minutach &amp;bez nowej wartości</source>
        <translation>Alarm after this many minutes &amp;without a new value</translation>
    </message>
    <message>
        <source>Alarmy e-mailem</source>
        <translation>Alarms by e-mail</translation>
    </message>
    <message>
        <source>np. smtp.example.com</source>
        <translation>e.g. smtp.example.com</translation>
    </message>
    <message>
        <source>&amp;Serwer SMTP</source>
        <translation>SMTP &amp;server</translation>
    </message>
    <message>
        <source>Po&amp;rt</source>
        <translation>Po&amp;rt</translation>
    </message>
    <message>
        <source>STARTTLS (serwer musi go oferować)</source>
        <translation>STARTTLS (the server must offer it)</translation>
    </message>
    <message>
        <source>TLS od pierwszego bajtu (smtps)</source>
        <translation>TLS from the first byte (smtps)</translation>
    </message>
    <message>
        <source>bez szyfrowania (tylko serwer na tym komputerze)</source>
        <translation>no encryption (only a server on this computer)</translation>
    </message>
    <message>
        <source>Sz&amp;yfrowanie</source>
        <translation>&amp;Encryption</translation>
    </message>
    <message>
        <source>puste: urzędy systemowe</source>
        <translation>empty: the system's authorities</translation>
    </message>
    <message>
        <source>Wybierz plik urzędu certyfikacji</source>
        <translation>Choose the certificate authority file</translation>
    </message>
    <message>
        <source>Plik urzędu &amp;certyfikacji</source>
        <translation>Certificate a&amp;uthority file</translation>
    </message>
    <message>
        <source>&amp;Nadawca</source>
        <translation>&amp;From</translation>
    </message>
    <message>
        <source>adresy oddzielone przecinkami</source>
        <translation>addresses separated by commas</translation>
    </message>
    <message>
        <source>Odb&amp;iorcy</source>
        <translation>Rec&amp;ipients</translation>
    </message>
    <message>
        <source>puste: bez logowania</source>
        <translation>empty: no login</translation>
    </message>
    <message>
        <source>&amp;Login</source>
        <translation>&amp;Login</translation>
    </message>
    <message>
        <source>&amp;Hasło</source>
        <translation>&amp;Password</translation>
    </message>
    <message>
        <source>&amp;Usuń zapisane hasło</source>
        <translation>Re&amp;move the stored password</translation>
    </message>
    <message>
        <source>Więcej wiadomości w ciągu godziny czeka na następną</source>
        <translation>More messages within an hour wait for the next one</translation>
    </message>
    <message>
        <source>Najwyżej wiadomości na &amp;godzinę</source>
        <translation>Messages per &amp;hour at most</translation>
    </message>
    <message>
        <source>&amp;Wyślij wiadomość próbną</source>
        <translation>Send a &amp;test message</translation>
    </message>
    <message>
        <source>Wyślij jedną wiadomość z ustawieniami jak w oknie, także niezapisanymi</source>
        <translation>Send one message with the settings as shown, also those not saved yet</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Anuluj</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Plik urzędu certyfikacji</source>
        <translation>Certificate authority file</translation>
    </message>
    <message>
        <source>Certyfikaty PEM (*.pem *.crt)</source>
        <translation>PEM certificates (*.pem *.crt)</translation>
    </message>
    <message>
        <source>Wszystkie pliki (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Wpisane hasło zastąpi zapisane przy zapisie ustawień.</source>
        <translation>The password typed replaces the stored one when the settings are saved.</translation>
    </message>
    <message>
        <source>Hasło jest zapisane (nie jest pokazywane); wpisz nowe, aby je zastąpić.</source>
        <translation>A password is stored (it is not shown); type a new one to replace it.</translation>
    </message>
    <message>
        <source>Nie zapisano hasła.</source>
        <translation>No password is stored.</translation>
    </message>
    <message>
        <source>Wysyłanie wiadomości próbnej…</source>
        <translation>Sending the test message…</translation>
    </message>
    <message>
        <source>Bez loginu hasło nie zostanie zapisane.</source>
        <translation>Without a login the password is not stored.</translation>
    </message>
</context>
<context>
    <name>AnswerLabel</name>
    <message>
        <source>Wynik</source>
        <translation>Result</translation>
    </message>
</context>
</TS>