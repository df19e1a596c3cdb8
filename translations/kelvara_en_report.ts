<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ChannelTableModel</name>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Wartość</source>
        <translation>Value</translation>
    </message>
</context>
<context>
    <name>CsvOptionsBox</name>
    <message>
        <source>Opcje eksportu CSV</source>
        <translation>CSV export options</translation>
    </message>
    <message>
        <source>Pola rozdzielone znakiem Tab</source>
        <translation>Fields separated by Tab</translation>
    </message>
    <message>
        <source>Separator pola</source>
        <translation>Field delimiter</translation>
    </message>
    <message>
        <source>Separator tekstu</source>
        <translation>Text delimiter</translation>
    </message>
    <message>
        <source>Symbol dziesiętny</source>
        <translation>Decimal separator</translation>
    </message>
</context>
<context>
    <name>Msg</name>
    <message>
        <source>Próg dolny nie może być wyższy od progu górnego</source>
        <translation>The lower threshold cannot be above the upper threshold</translation>
    </message>
    <message>
        <source>Błędna wartość progu dolnego</source>
        <translation>Invalid lower threshold value</translation>
    </message>
    <message>
        <source>Błędna wartość progu górnego</source>
        <translation>Invalid upper threshold value</translation>
    </message>
    <message>
        <source>Data początku zakresu czasu poźniejsza od daty końca</source>
        <translation>The start of the time range is later than its end</translation>
    </message>
    <message>
        <source>Błędna wartość zakresu dolnego</source>
        <translation>Invalid lower range value</translation>
    </message>
    <message>
        <source>Błędna wartość zakresu górnego</source>
        <translation>Invalid upper range value</translation>
    </message>
    <message>
        <source>Zakres górny musi byc wyższy od dolnego</source>
        <translation>The upper bound must be higher than the lower one</translation>
    </message>
    <message>
        <source>Błędna wartość offsetu</source>
        <translation>Invalid margin value</translation>
    </message>
    <message>
        <source>Offset musi być liczbą z zakresu 0-100</source>
        <translation>The margin must be a number from 0 to 100</translation>
    </message>
    <message>
        <source>Czas</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Zoom: wciśnij LPM i zaznacz obszar z lewej do prawej</source>
        <translation>Zoom: press LMB and mark an area from left to right</translation>
    </message>
    <message>
        <source>Scroll: wciśnij PPM i przesuń</source>
        <translation>Scroll: press RMB and drag</translation>
    </message>
    <message>
        <source>Anuluj Zoom i Scroll: podwójny klik LPM, klawisz ESC</source>
        <translation>Cancel zoom and scroll: double click LMB, ESC key</translation>
    </message>
    <message>
        <source>LPM = lewy klawisz myszy</source>
        <translation>LMB = left mouse button</translation>
    </message>
    <message>
        <source>PPM = prawy klawisz myszy</source>
        <translation>RMB = right mouse button</translation>
    </message>
    <message>
        <source>Początek</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Koniec</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Wybierz punkty do raportu</source>
        <translation>Choose the points for the report</translation>
    </message>
    <message>
        <source>Nie można utworzyć tabeli zbiorczej</source>
        <translation>The summary table cannot be built</translation>
    </message>
</context>
<context>
    <name>ReportOptionsBox</name>
    <message>
        <source>Raporty</source>
        <translation>Reports</translation>
    </message>
    <message>
        <source>Otwórz plik raportu po eksporcie</source>
        <translation>Open the report file after export</translation>
    </message>
    <message>
        <source>Generuj tabelę zbiorczą dla raportu </source>
        <translation>Generate a summary table for the report </translation>
    </message>
    <message>
        <source>Tabele domyślnie sortuj od najnowszych</source>
        <translation>Sort tables newest first by default</translation>
    </message>
    <message>
        <source>Przy raportach do nazwy kanału dodaj nazwę urządzenia</source>
        <translation>Add the device name to channel names in reports</translation>
    </message>
</context>
<context>
    <name>DateTimeField</name>
    <message>
        <source>Wybierz datę z kalendarza</source>
        <translation>Choose the date from a calendar</translation>
    </message>
    <message>
        <source>Błędna data i godzina: %1; wpisz ją jako rrrr-MM-dd GG:mm:ss</source>
        <translation>Invalid date and time: %1; type it as yyyy-MM-dd HH:mm:ss</translation>
    </message>
</context>
<context>
    <name>ReportPage</name>
    <message>
        <source>Ustawienia raportu</source>
        <translation>Report settings</translation>
    </message>
    <message>
        <source>Pokaż lub ukryj ustawienia raportu</source>
        <translation>Show or hide the report settings</translation>
    </message>
    <message>
        <source>Wykonaj</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Raporty</source>
        <translation>Reports</translation>
    </message>
    <message>
        <source>Brak pomiarów dla wybranego okresu</source>
        <translation>No measurements for the chosen period</translation>
    </message>
    <message>
        <source>Wykres</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Wybierz kanał</source>
        <translation>Choose channel</translation>
    </message>
    <message>
        <source>Statystyki</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Ilość pomiarów:</source>
        <translation>Number of measurements:</translation>
    </message>
    <message>
        <source>Minimum:</source>
        <translation>Minimum:</translation>
    </message>
    <message>
        <source>Maksimum:</source>
        <translation>Maximum:</translation>
    </message>
    <message>
        <source>Średnia:</source>
        <translation>Average:</translation>
    </message>
    <message>
        <source>Suma:</source>
        <translation>Sum:</translation>
    </message>
    <message>
        <source>Tabele</source>
        <translation>Tables</translation>
    </message>
    <message>
        <source>Tabela zbiorcza</source>
        <translation>Summary table</translation>
    </message>
    <message>
        <source>Wybierz punkty do raportu</source>
        <translation>Choose the points for the report</translation>
    </message>
    <message>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>TemplatesPage</name>
    <message>
        <source>Nagłówek</source>
        <translation>Header</translation>
    </message>
    <message>
        <source>Pokaż nagłówek</source>
        <translation>Show header</translation>
    </message>
    <message>
        <source>Stopka</source>
        <translation>Footer</translation>
    </message>
    <message>
        <source>Pokaż stopkę</source>
        <translation>Show footer</translation>
    </message>
    <message>
        <source>Potwierdź usunięcie szablonu</source>
        <translation>Confirm template deletion</translation>
    </message>
    <message>
        <source>Usunąć szablon</source>
        <translation>Delete template</translation>
    </message>
    <message>
        <source>&amp;Tak</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Nie</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Wybierz szablon</source>
        <translation>Choose a template</translation>
    </message>
    <message>
        <source>Zapisz</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Zapisz jako</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Usuń</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Nie można zapisać pliku</source>
        <translation>Cannot write the file</translation>
    </message>
</context>
<context>
    <name>TfChart</name>
    <message>
        <source>Wykres</source>
        <translation>Chart</translation>
    </message>
</context>
<context>
    <name>TfEditTemplate</name>
    <message>
        <source>Nazwa szablonu</source>
        <translation>Template name</translation>
    </message>
    <message>
        <source>Podaj nazwę szablonu</source>
        <translation>Enter the template name</translation>
    </message>
    <message>
        <source>Nazwa szablonu nie może być pusta</source>
        <translation>The template name cannot be empty</translation>
    </message>
</context>
<context>
    <name>ReportOutputs</name>
    <message>
        <source>Plik PDF (*.pdf)</source>
        <translation>PDF file (*.pdf)</translation>
    </message>
    <message>
        <source>Plik graficzny WMF (*.wmf)</source>
        <translation>WMF image file (*.wmf)</translation>
    </message>
    <message>
        <source>Plik graficzny PNG (*.png)</source>
        <translation>PNG image file (*.png)</translation>
    </message>
    <message>
        <source>Wybierz zakładkę z tabelą do wydruku</source>
        <translation>Choose the tab with the table to print</translation>
    </message>
    <message>
        <source>Nie można rozpocząć wydruku</source>
        <translation>Printing could not be started</translation>
    </message>
    <message>
        <source>Eksportuj do PNG</source>
        <translation>Export to PNG</translation>
    </message>
    <message>
        <source>Pokaż wykres w osobnym oknie</source>
        <translation>Show the chart in a separate window</translation>
    </message>
    <message>
        <source>Raport</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Cały raport w jednym pliku PDF: nagłówek, wykres, statystyki i tabele</source>
        <translation>The whole report in one PDF file: header, chart, statistics and tables</translation>
    </message>
    <message>
        <source>Eksportuj raport do PDF</source>
        <translation>Export report to PDF</translation>
    </message>
    <message>
        <source>Eksportuj do WMF</source>
        <translation>Export to WMF</translation>
    </message>
    <message>
        <source>Eksport do PNG</source>
        <translation>Export to PNG</translation>
    </message>
    <message>
        <source>Drukuj wybraną tabelę</source>
        <translation>Print the selected table</translation>
    </message>
    <message>
        <source>Drukuj tabelę</source>
        <translation>Print table</translation>
    </message>
    <message>
        <source>Drukuj wykres</source>
        <translation>Print chart</translation>
    </message>
    <message>
        <source>Eksportuj do CSV</source>
        <translation>Export to CSV</translation>
    </message>
    <message>
        <source>Wszystkie pliki (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>Plik CSV (*.csv)</source>
        <translation>CSV file (*.csv)</translation>
    </message>
    <message>
        <source>Nazwa pliku CSV</source>
        <translation>CSV file name</translation>
    </message>
</context>
<context>
    <name>ReportSettingsPanel</name>
    <message>
        <source>Zakres górny musi byc wyższy od dolnego</source>
        <translation>The upper bound must be higher than the lower one</translation>
    </message>
    <message>
        <source>Błędna wartość zakresu górnego</source>
        <translation>Invalid upper range value</translation>
    </message>
    <message>
        <source>Błędna wartość zakresu dolnego</source>
        <translation>Invalid lower range value</translation>
    </message>
    <message>
        <source>Offset musi być liczbą z zakresu 0-100</source>
        <translation>The margin must be a number from 0 to 100</translation>
    </message>
    <message>
        <source>Błędna wartość offsetu</source>
        <translation>Invalid margin value</translation>
    </message>
    <message>
        <source>Wilgotność [%RH]</source>
        <translation>Humidity [%RH]</translation>
    </message>
    <message>
        <source>Temperatura [°C]</source>
        <translation>Temperature [°C]</translation>
    </message>
    <message>
        <source>margines [%]</source>
        <translation>margin [%]</translation>
    </message>
    <message>
        <source>od</source>
        <translation>from</translation>
    </message>
    <message>
        <source>zakres</source>
        <translation>range</translation>
    </message>
    <message>
        <source>automatycznie</source>
        <translation>automatic</translation>
    </message>
    <message>
        <source>Zakres osi pionowej</source>
        <translation>Vertical axis range</translation>
    </message>
    <message>
        <source>Energia aktywacji MKT [kJ/mol]</source>
        <translation>MKT activation energy [kJ/mol]</translation>
    </message>
    <message>
        <source>Energia aktywacji do średniej temperatury kinetycznej (MKT), kJ/mol</source>
        <translation>Activation energy for the mean kinetic temperature (MKT), kJ/mol</translation>
    </message>
    <message>
        <source>Zacieniuj na wykresie części serii poza pokazanymi progami</source>
        <translation>Shade the parts of the series beyond the shown thresholds on the chart</translation>
    </message>
    <message>
        <source>Zaznacz przekroczenia</source>
        <translation>Mark excursions</translation>
    </message>
    <message>
        <source>Górny</source>
        <translation>Upper</translation>
    </message>
    <message>
        <source>Dolny</source>
        <translation>Lower</translation>
    </message>
    <message>
        <source>Pokaż alarm górny na wykresie</source>
        <translation>Show the upper alarm on the chart</translation>
    </message>
    <message>
        <source>Progi</source>
        <translation>Thresholds</translation>
    </message>
    <message>
        <source>Legenda</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>Kursor</source>
        <translation>Cursor</translation>
    </message>
    <message>
        <source>Pokaż wartości co</source>
        <translation>Show values every</translation>
    </message>
    <message>
        <source>Pokaż punkty</source>
        <translation>Show points</translation>
    </message>
    <message>
        <source>Jednostka</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Precyzja obliczenia średniej</source>
        <translation>Precision of the average</translation>
    </message>
    <message>
        <source>Zakres</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Rodzaj</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>minuta</source>
        <translation>minute</translation>
    </message>
    <message>
        <source>godzina</source>
        <translation>hour</translation>
    </message>
    <message>
        <source>doba</source>
        <translation>day</translation>
    </message>
    <message>
        <source>wartości maksymalnych</source>
        <translation>maximum values</translation>
    </message>
    <message>
        <source>wartości minimalnych</source>
        <translation>minimum values</translation>
    </message>
    <message>
        <source>wartości średnich</source>
        <translation>average values</translation>
    </message>
    <message>
        <source>brak grupowania</source>
        <translation>no grouping</translation>
    </message>
    <message>
        <source>Grupowanie pomiarów</source>
        <translation>Grouping of measurements</translation>
    </message>
    <message>
        <source>do</source>
        <translation>to</translation>
    </message>
    <message>
        <source>miesięcy</source>
        <translation>months</translation>
    </message>
    <message>
        <source>dni</source>
        <translation>days</translation>
    </message>
    <message>
        <source>godzin</source>
        <translation>hours</translation>
    </message>
    <message>
        <source>minut</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>ostatnich</source>
        <translation>last</translation>
    </message>
    <message>
        <source>zakres od</source>
        <translation>range from</translation>
    </message>
    <message>
        <source>wszystkie pomiary</source>
        <translation>all measurements</translation>
    </message>
    <message>
        <source>Zakres czasu</source>
        <translation>Time range</translation>
    </message>
</context>
</TS>
