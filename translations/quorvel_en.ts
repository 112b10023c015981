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
</TS>