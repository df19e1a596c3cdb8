<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Msg</name>
    <message>
        <source>Czas powyżej progu górnego</source>
        <translation>Time above the upper threshold</translation>
    </message>
    <message>
        <source>Czas poniżej progu dolnego</source>
        <translation>Time below the lower threshold</translation>
    </message>
    <message>
        <source>Liczba przekroczeń</source>
        <translation>Number of excursions</translation>
    </message>
    <message>
        <source>Najdłuższe przekroczenie</source>
        <translation>Longest excursion</translation>
    </message>
    <message>
        <source>brak</source>
        <translation>none</translation>
    </message>
    <message>
        <source>powyżej</source>
        <translation>above</translation>
    </message>
    <message>
        <source>poniżej</source>
        <translation>below</translation>
    </message>
    <message>
        <source>Średnia temperatura kinetyczna (MKT)</source>
        <translation>Mean kinetic temperature (MKT)</translation>
    </message>
</context>
</TS>
