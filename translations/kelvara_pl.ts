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
</context>
</TS>
