<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>TranslationTest</name>
    <message>
        <source>Hello</source>
        <translation>Hallo (eingebaut)</translation>
    </message>
</context>
</TS>
