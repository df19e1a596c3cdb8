<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AdminCommands</name>
    <message>
        <source>Baza danych (*.sqlite *.db)</source>
        <translation>Database (*.sqlite *.db)</translation>
    </message>
</context>
<context>
    <name>ConnectionBox</name>
    <message>
        <source>&amp;Zapisz</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Zapisz &amp;jako</source>
        <translation>Save &amp;as</translation>
    </message>
    <message>
        <source>U&amp;suń</source>
        <translation>De&amp;lete</translation>
    </message>
    <message>
        <source>Usuń wybraną konfigurację</source>
        <translation>Delete the chosen configuration</translation>
    </message>
    <message>
        <source>&amp;Konfiguracja</source>
        <translation>Configuratio&amp;n</translation>
    </message>
    <message>
        <source>&amp;Adres IP / nazwa NETBIOS</source>
        <translation>IP a&amp;ddress / NETBIOS name</translation>
    </message>
    <message>
        <source>Po&amp;rt</source>
        <translation>&amp;Port</translation>
    </message>
    <message>
        <source>&amp;Podaj nazwę</source>
        <translation>&amp;Enter a name</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Anuluj</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>DatabasePage</name>
    <message>
        <source>Kanały z pomiarami</source>
        <translation>Channels with measurements</translation>
    </message>
</context>
<context>
    <name>DateTimeField</name>
    <message>
        <source>%1: wybierz datę z kalendarza</source>
        <translation>%1: choose the date from a calendar</translation>
    </message>
</context>
<context>
    <name>DialogPasswordPrompt</name>
    <message>
        <source>&amp;Podaj 4 cyfrowe hasło urządzenia</source>
        <translation>&amp;Enter the device&apos;s 4-digit password</translation>
    </message>
    <message>
        <source>(Domyślne hasło 8075, hasło można wyłączyć w urządzeniu)</source>
        <translation>(The default password is 8075; the password can be switched off in the device)</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Anuluj</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>ReportPage</name>
    <message>
        <source>Tabela pomiarów kanału</source>
        <translation>Table of the channel&apos;s measurements</translation>
    </message>
</context>
<context>
    <name>ReportSettingsPanel</name>
    <message>
        <source>Początek zakresu</source>
        <translation>Start of the range</translation>
    </message>
    <message>
        <source>Koniec zakresu</source>
        <translation>End of the range</translation>
    </message>
    <message>
        <source>Liczba ostatnich okresów</source>
        <translation>Number of recent periods</translation>
    </message>
    <message>
        <source>Jednostka okresu</source>
        <translation>Unit of the period</translation>
    </message>
    <message>
        <source>Rodzaj grupowania</source>
        <translation>Kind of grouping</translation>
    </message>
    <message>
        <source>Zakres grupowania</source>
        <translation>Grouping period</translation>
    </message>
    <message>
        <source>Co ile punktów pokazać wartość</source>
        <translation>Show a value every this many points</translation>
    </message>
    <message>
        <source>Pokaż alarm dolny na wykresie</source>
        <translation>Show the lower alarm on the chart</translation>
    </message>
    <message>
        <source>Kolor progu dolnego</source>
        <translation>Colour of the lower threshold</translation>
    </message>
    <message>
        <source>Kolor progu górnego</source>
        <translation>Colour of the upper threshold</translation>
    </message>
    <message>
        <source>Próg dolny</source>
        <translation>Lower threshold</translation>
    </message>
    <message>
        <source>Próg górny</source>
        <translation>Upper threshold</translation>
    </message>
    <message>
        <source>Dolna granica osi</source>
        <translation>Lower bound of the axis</translation>
    </message>
    <message>
        <source>Górna granica osi</source>
        <translation>Upper bound of the axis</translation>
    </message>
    <message>
        <source>Margines osi [%]</source>
        <translation>Axis margin [%]</translation>
    </message>
</context>
<context>
    <name>TemplatesPage</name>
    <message>
        <source>Treść nagłówka</source>
        <translation>Header text</translation>
    </message>
    <message>
        <source>Treść stopki</source>
        <translation>Footer text</translation>
    </message>
    <message>
        <source>Szablon nagłówka</source>
        <translation>Header template</translation>
    </message>
    <message>
        <source>Szablon stopki</source>
        <translation>Footer template</translation>
    </message>
</context>
<context>
    <name>TfDeletePoint</name>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Anuluj</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TfDownload</name>
    <message>
        <source>&amp;Zatrzymaj tryb pobierania cyklicznego</source>
        <translation>&amp;Stop the scheduled download mode</translation>
    </message>
    <message>
        <source>Dziennik pobierania</source>
        <translation>Download log</translation>
    </message>
</context>
<context>
    <name>TfEditPoint</name>
    <message>
        <source>&amp;Nazwa urządzenia</source>
        <translation>&amp;Device name</translation>
    </message>
    <message>
        <source>Kanały urządzenia</source>
        <translation>The device&apos;s channels</translation>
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
        <source>z &amp;pliku</source>
        <translation>from &amp;file</translation>
    </message>
    <message>
        <source>przez &amp;LAN</source>
        <translation>over &amp;LAN</translation>
    </message>
</context>
<context>
    <name>TfEditTemplate</name>
    <message>
        <source>&amp;Nowa nazwa szablonu</source>
        <translation>&amp;New template name</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Anuluj</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TfLAN</name>
    <message>
        <source>&amp;Połącz</source>
        <translation>&amp;Connect</translation>
    </message>
    <message>
        <source>&amp;Folder przechowywania plików archiwum</source>
        <translation>Archive file &amp;folder</translation>
    </message>
    <message>
        <source>&amp;Otwórz</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>Po kopiowaniu plików &amp;importuj pomiary do bazy</source>
        <translation>&amp;Import the measurements into the database after copying</translation>
    </message>
    <message>
        <source>&amp;Transmisja z potwierdzeniem (wolniejsza, zalecana przy problemach z komunikacją)</source>
        <translation>Acknowledged &amp;transfer (slower, recommended when communication is unreliable)</translation>
    </message>
    <message>
        <source>Pliki w urządzeniu</source>
        <translation>Files on the device</translation>
    </message>
    <message>
        <source>&amp;Wczytaj dane z plików</source>
        <translation>&amp;Read data from files</translation>
    </message>
    <message>
        <source>&amp;Usuń pliki z urządzenia</source>
        <translation>Delete files on the de&amp;vice</translation>
    </message>
    <message>
        <source>&amp;Dodaj do pobierania cyklicznego</source>
        <translation>Add to sc&amp;heduled download</translation>
    </message>
    <message>
        <source>Za&amp;mknij</source>
        <translation>Clos&amp;e</translation>
    </message>
</context>
<context>
    <name>TfMain</name>
    <message>
        <source>Pobierz pliki pomiarowe z rejestratora w sieci</source>
        <translation>Download measurement files from a logger on the network</translation>
    </message>
    <message>
        <source>Drzewo urządzeń</source>
        <translation>Device tree</translation>
    </message>
    <message>
        <source>&amp;Plik</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Zakończ</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>&amp;Raport</source>
        <translation>&amp;Report</translation>
    </message>
    <message>
        <source>&amp;Baza danych</source>
        <translation>&amp;Database</translation>
    </message>
    <message>
        <source>Po&amp;moc</source>
        <translation>&amp;Help</translation>
    </message>
</context>
<context>
    <name>TfNamesFromDevice</name>
    <message>
        <source>&amp;Pobierz nazwy</source>
        <translation>&amp;Get names</translation>
    </message>
    <message>
        <source>A&amp;nuluj</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TfNewPoint</name>
    <message>
        <source>&amp;Nazwa urządzenia</source>
        <translation>&amp;Device name</translation>
    </message>
    <message>
        <source>Kanały urządzenia</source>
        <translation>The device&apos;s channels</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Anuluj</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TfPassCheck</name>
    <message>
        <source>&amp;Podaj hasło</source>
        <translation>&amp;Enter the password</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Anuluj</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TfSecure</name>
    <message>
        <source>&amp;Stare hasło</source>
        <translation>O&amp;ld password</translation>
    </message>
    <message>
        <source>&amp;Nowe hasło</source>
        <translation>&amp;New password</translation>
    </message>
    <message>
        <source>&amp;Powtórz nowe hasło</source>
        <translation>&amp;Repeat new password</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Anuluj</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TfTimetable</name>
    <message>
        <source>Zadania pobierania</source>
        <translation>Download tasks</translation>
    </message>
    <message>
        <source>&amp;Interwał pobierania</source>
        <translation>Download &amp;interval</translation>
    </message>
    <message>
        <source>&amp;Zamknij</source>
        <translation>&amp;Close</translation>
    </message>
</context>
</TS>
