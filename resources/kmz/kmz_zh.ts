<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>KmzFileGeneration</name>
    <message>
        <source>Open Log</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>请先选择文件</source>
        <translation>请先选择文件</translation>
    </message>
    <message>
        <source>以下文件的轨迹生成失败：
%1</source>
        <translation>以下文件的轨迹生成失败：
%1</translation>
    </message>
</context>
</TS>
