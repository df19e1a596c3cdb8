<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Msg</name>
    <message>
        <source>Brak alarmu o numerze %1</source>
        <translation>No alarm with the number %1</translation>
    </message>
    <message>
        <source>Alarm %1 został już potwierdzony</source>
        <translation>Alarm %1 has already been acknowledged</translation>
    </message>
    <message>
        <source>Potwierdzono alarm %1</source>
        <translation>Alarm %1 acknowledged</translation>
    </message>
    <message>
        <source>Brak pliku konfiguracji</source>
        <translation>No configuration file</translation>
    </message>
    <message>
        <source>Błąd zapisu konfiguracji</source>
        <translation>Error writing the configuration</translation>
    </message>
    <message>
        <source>Błąd bazy danych</source>
        <translation>Database error</translation>
    </message>
    <message>
        <source>Zapisano limity kanału %1 urządzenia ID=%2</source>
        <translation>Limits of channel %1 of device ID=%2 saved</translation>
    </message>
    <message>
        <source>Błąd oceny alarmów</source>
        <translation>Error evaluating the alarms</translation>
    </message>
    <message>
        <source>Nie wysłano wiadomości o alarmach: %1</source>
        <translation>Alarm e-mail not sent: %1</translation>
    </message>
    <message>
        <source>(czeka: %1)</source>
        <translation>(waiting: %1)</translation>
    </message>
    <message>
        <source>przekroczenie limitu</source>
        <translation>limit exceeded</translation>
    </message>
    <message>
        <source>brak odpowiedzi</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source>niski stan baterii</source>
        <translation>low battery</translation>
    </message>
    <message>
        <source>brak nowych pomiarów</source>
        <translation>no new measurements</translation>
    </message>
    <message>
        <source>kanał %1</source>
        <translation>channel %1</translation>
    </message>
    <message>
        <source>%1: powyżej limitu %2, najwyższa wartość %3, od %4</source>
        <translation>%1: above the limit %2, highest value %3, from %4</translation>
    </message>
    <message>
        <source>%1: poniżej limitu %2, najniższa wartość %3, od %4</source>
        <translation>%1: below the limit %2, lowest value %3, from %4</translation>
    </message>
    <message>
        <source>do %1</source>
        <translation>to %1</translation>
    </message>
    <message>
        <source>zadanie %1</source>
        <translation>task %1</translation>
    </message>
    <message>
        <source>%1: urządzenie nie odpowiada lub jego pliki nie przeszły importu</source>
        <translation>%1: the device does not answer or its files did not pass the import</translation>
    </message>
    <message>
        <source>%1: niski stan baterii</source>
        <translation>%1: low battery</translation>
    </message>
    <message>
        <source>%1: brak nowych pomiarów od %2</source>
        <translation>%1: no new measurements since %2</translation>
    </message>
    <message>
        <source>nowy pomiar z %1</source>
        <translation>new measurement of %1</translation>
    </message>
    <message>
        <source>Alarm: %1</source>
        <translation>Alarm: %1</translation>
    </message>
    <message>
        <source>Koniec alarmu: %1</source>
        <translation>Alarm ended: %1</translation>
    </message>
</context>
</TS>