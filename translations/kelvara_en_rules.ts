<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>TfNewPoint</name>
    <message>
        <source>Nie udało się zaproponować nazw kanałów: %1</source>
        <translation>The channel names could not be proposed: %1</translation>
    </message>
</context>
</TS>
