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
</TS>
