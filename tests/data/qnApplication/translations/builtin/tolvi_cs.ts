<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs">
<context>
    <name>TranslationTest</name>
    <message>
        <source>Hello</source>
        <translation>Ahoj</translation>
    </message>
</context>
</TS>
