<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>MainWindow</name>
    <message>
        <source>Tessarox</source>
        <translation>Tessarox</translation>
    </message>
    <message>
        <source>CH</source>
        <translation>CH</translation>
    </message>
    <message>
        <source>重新排列</source>
        <translation>重新排列</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The configuration file does not exist</source>
        <translation>找到不配置文件</translation>
    </message>
    <message>
        <source>定位信息</source>
        <translation>定位信息</translation>
    </message>
</context>
<context>
    <name>StatusBarWidget</name>
    <message>
        <source> 连接</source>
        <translation> 连接</translation>
    </message>
    <message>
        <source> 断开</source>
        <translation> 断开</translation>
    </message>
    <message>
        <source> 轨迹颜色</source>
        <translation> 轨迹颜色</translation>
    </message>
    <message>
        <source> 删除</source>
        <translation> 删除</translation>
    </message>
    <message>
        <source>冷启动</source>
        <translation>冷启动</translation>
    </message>
    <message>
        <source>温启动</source>
        <translation>温启动</translation>
    </message>
    <message>
        <source>热启动</source>
        <translation>热启动</translation>
    </message>
</context>
<context>
    <name>OutputSaveThread</name>
    <message>
        <source>Cannot open the record file %1: %2</source>
        <translation>无法打开记录文件 %1：%2</translation>
    </message>
    <message>
        <source>Cannot write the record file %1: %2</source>
        <translation>无法写入记录文件 %1：%2</translation>
    </message>
    <message>
        <source>The record file %1 was removed</source>
        <translation>记录文件 %1 已被删除</translation>
    </message>
</context>
</TS>
