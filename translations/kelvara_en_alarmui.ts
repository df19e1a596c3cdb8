<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AlarmListPane</name>
    <message>
        <source>Pokaż alarmy</source>
        <translation>Show alarms</translation>
    </message>
    <message>
        <source>Pokaż:</source>
        <translation>Show:</translation>
    </message>
    <message>
        <source>Otwarte</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Wszystkie</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Potwierdź</source>
        <translation>Acknowledge</translation>
    </message>
    <message>
        <source>Zapisz, że zaznaczone alarmy zostały zauważone</source>
        <translation>Record that the selected alarms have been seen</translation>
    </message>
    <message>
        <source>Alarmy</source>
        <translation>Alarms</translation>
    </message>
    <message>
        <source>Zgłoszony</source>
        <translation>Raised</translation>
    </message>
    <message>
        <source>Rejestrator</source>
        <translation>Logger</translation>
    </message>
    <message>
        <source>Kanał</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>Rodzaj</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Opis</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Ustąpił</source>
        <translation>Cleared</translation>
    </message>
    <message>
        <source>Potwierdzony</source>
        <translation>Acknowledged</translation>
    </message>
    <message>
        <source>Odczyt alarmów</source>
        <translation>Reading the alarms</translation>
    </message>
    <message>
        <source>trwa</source>
        <translation>ongoing</translation>
    </message>
    <message>
        <source>Potwierdzenie alarmu</source>
        <translation>Acknowledging an alarm</translation>
    </message>
    <message>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>ChannelLimitsColumns</name>
    <message>
        <source>Limit dolny</source>
        <translation>Lower limit</translation>
    </message>
    <message>
        <source>Limit górny</source>
        <translation>Upper limit</translation>
    </message>
    <message>
        <source>Zwłoka [min]</source>
        <translation>Delay [min]</translation>
    </message>
    <message>
        <source>Alarm dopiero po tylu minutach poza limitem</source>
        <translation>An alarm only after this many minutes outside a limit</translation>
    </message>
    <message>
        <source>Puste: bez limitu</source>
        <translation>Empty: no limit</translation>
    </message>
    <message>
        <source>Odczyt limitów alarmowych</source>
        <translation>Reading the alarm limits</translation>
    </message>
    <message>
        <source>Kanał %1: %2</source>
        <translation>Channel %1: %2</translation>
    </message>
    <message>
        <source>limit musi być liczbą</source>
        <translation>a limit must be a number</translation>
    </message>
    <message>
        <source>zwłoka musi być liczbą całkowitą minut</source>
        <translation>the delay must be a whole number of minutes</translation>
    </message>
    <message>
        <source>Zapis limitów alarmowych</source>
        <translation>Saving the alarm limits</translation>
    </message>
</context>
<context>
    <name>Msg</name>
    <message>
        <source>Limit musi być liczbą</source>
        <translation>A limit must be a number</translation>
    </message>
    <message>
        <source>Dolny limit musi być mniejszy od górnego</source>
        <translation>The lower limit must be below the upper one</translation>
    </message>
    <message>
        <source>Zwłoka musi mieścić się w przedziale od 0 do %1 minut</source>
        <translation>The delay must be from 0 to %1 minutes</translation>
    </message>
    <message>
        <source>Alarmy w okresie raportu</source>
        <translation>Alarms in the report&apos;s period</translation>
    </message>
    <message>
        <source>Brak alarmów w okresie raportu</source>
        <translation>No alarms in the report&apos;s period</translation>
    </message>
    <message>
        <source>trwa</source>
        <translation>ongoing</translation>
    </message>
    <message>
        <source>potwierdził: %1, %2</source>
        <translation>acknowledged by %1, %2</translation>
    </message>
    <message>
        <source>Powiadomienia na pulpicie niedostępne: brak magistrali sesji D-Bus</source>
        <translation>Desktop notifications unavailable: no D-Bus session bus</translation>
    </message>
    <message>
        <source>Powiadomienia na pulpicie niedostępne:</source>
        <translation>Desktop notifications unavailable:</translation>
    </message>
</context>
<context>
    <name>ReportOptionsBox</name>
    <message>
        <source>Dołącz alarmy okresu do raportu PDF</source>
        <translation>Add the period&apos;s alarms to the PDF report</translation>
    </message>
</context>
<context>
    <name>ReportOutputs</name>
    <message>
        <source>Odczyt alarmów</source>
        <translation>Reading the alarms</translation>
    </message>
</context>
<context>
    <name>TfMain</name>
    <message>
        <source>Alarmy</source>
        <translation>Alarms</translation>
    </message>
    <message>
        <source>Alarmy (%1)</source>
        <translation>Alarms (%1)</translation>
    </message>
</context>
</TS>
