<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL" sourcelanguage="pl_PL">
<context>
    <name>Import</name>
    <message numerus="yes">
        <location filename="../src/core/logfile/importresult.cpp" line="+38"/>
        <source>Nie zapisano %n rekordów</source>
        <translation>
            <numerusform>Nie zapisano %n rekordu</numerusform>
            <numerusform>Nie zapisano %n rekordów</numerusform>
            <numerusform>Nie zapisano %n rekordów</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Importer</name>
    <message numerus="yes">
        <location filename="../src/core/logfile/recordimport.cpp" line="+41"/>
        <location line="+15"/>
        <source>%n rekordów</source>
        <extracomment>A count of records, as in &quot;Imported 300 records&quot;</extracomment>
        <translation>
            <numerusform>%n rekord</numerusform>
            <numerusform>%n rekordy</numerusform>
            <numerusform>%n rekordów</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="-12"/>
        <location line="+14"/>
        <source>%n wartości</source>
        <extracomment>A count of values, as in &quot;300 records (600 values)&quot;</extracomment>
        <translation>
            <numerusform>%n wartość</numerusform>
            <numerusform>%n wartości</numerusform>
            <numerusform>%n wartości</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+20"/>
        <source>... i %n kolejnych</source>
        <translation>
            <numerusform>... i %n kolejny</numerusform>
            <numerusform>... i %n kolejne</numerusform>
            <numerusform>... i %n kolejnych</numerusform>
        </translation>
    </message>
</context>
</TS>
