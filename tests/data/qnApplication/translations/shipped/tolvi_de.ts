<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>TranslationTest</name>
    <message>
        <source>Hello</source>
        <translation>Hallo</translation>
    </message>
    <message>
        <source>Error: %ts</source>
        <translation>Fehler: %ts %s</translation>
    </message>
    <message>
        <source>Importing %ts</source>
        <translation>Importiere %ts</translation>
    </message>
    <message>
        <source>%d of %ts</source>
        <translation>%ts von %d</translation>
    </message>
</context>
</TS>
