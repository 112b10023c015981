<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>RunReport</name>
    <message numerus="yes">
        <source>Verify failed: %n file(s) differ(s)</source>
        <translation>
            <numerusform>Verify failed: %n file differs</numerusform>
            <numerusform>Verify failed: %n files differ</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SourceListCommands</name>
    <message numerus="yes">
        <source>%n line(s) name(s) files that do not exist:</source>
        <translation>
            <numerusform>%n line names a file that does not exist:</numerusform>
            <numerusform>%n lines name files that do not exist:</numerusform>
        </translation>
    </message>
</context>
</TS>