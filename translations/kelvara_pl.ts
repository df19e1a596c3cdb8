<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL" sourcelanguage="pl_PL">
<context>
    <name>Msg</name>
    <message numerus="yes">
        <source>... i %n kolejnych</source>
        <translation>
            <numerusform>... i %n kolejny</numerusform>
            <numerusform>... i %n kolejne</numerusform>
            <numerusform>... i %n kolejnych</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rekordów</source>
        <translation>
            <numerusform>%n rekord</numerusform>
            <numerusform>%n rekordy</numerusform>
            <numerusform>%n rekordów</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n wartości</source>
        <translation>
            <numerusform>%n wartość</numerusform>
            <numerusform>%n wartości</numerusform>
            <numerusform>%n wartości</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Nie zapisano %n rekordów</source>
        <translation>
            <numerusform>Nie zapisano %n rekordu</numerusform>
            <numerusform>Nie zapisano %n rekordów</numerusform>
            <numerusform>Nie zapisano %n rekordów</numerusform>
        </translation>
    </message>
</context>
</TS>
