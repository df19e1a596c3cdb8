<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Msg</name>
    <message>
        <source>Czas rozpoczęcia pomiarów:</source>
        <translation>Start of measurements:</translation>
    </message>
    <message>
        <source>Czas zakończenia pomiarów:</source>
        <translation>End of measurements:</translation>
    </message>
    <message>
        <source>Ilość pomiarów</source>
        <translation>Number of measurements</translation>
    </message>
    <message>
        <source>Maksimum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Punkt pomiarowy</source>
        <translation>Measuring point</translation>
    </message>
    <message>
        <source>Raport</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Strona</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Suma</source>
        <translation>Sum</translation>
    </message>
    <message>
        <source>Wielkość mierzona</source>
        <translation>Measured quantity</translation>
    </message>
    <message>
        <source>Wydrukowano</source>
        <translation>Printed</translation>
    </message>
    <message>
        <source>Średnia</source>
        <translation>Average</translation>
    </message>
</context>
<context>
    <name>ReportPage</name>
    <message>
        <source>Cały raport w jednym pliku PDF: nagłówek, wykres, statystyki i tabele</source>
        <translation>The whole report in one PDF file: header, chart, statistics and tables</translation>
    </message>
    <message>
        <source>Drukuj tabelę</source>
        <translation>Print table</translation>
    </message>
    <message>
        <source>Drukuj wybraną tabelę</source>
        <translation>Print the selected table</translation>
    </message>
    <message>
        <source>Eksport do PNG</source>
        <translation>Export to PNG</translation>
    </message>
    <message>
        <source>Eksportuj raport do PDF</source>
        <translation>Export report to PDF</translation>
    </message>
    <message>
        <source>Nie można rozpocząć wydruku</source>
        <translation>Printing could not be started</translation>
    </message>
    <message>
        <source>Plik PDF (*.pdf)</source>
        <translation>PDF file (*.pdf)</translation>
    </message>
    <message>
        <source>Plik graficzny PNG (*.png)</source>
        <translation>PNG image file (*.png)</translation>
    </message>
    <message>
        <source>Plik graficzny WMF (*.wmf)</source>
        <translation>WMF image file (*.wmf)</translation>
    </message>
    <message>
        <source>Wybierz zakładkę z tabelą do wydruku</source>
        <translation>Choose the tab with the table to print</translation>
    </message>
</context>
</TS>
