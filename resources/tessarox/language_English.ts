<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>MainWindow</name>
    <message>
        <source>Tessarox</source>
        <translation>Tessarox</translation>
    </message>
    <message>
        <source>CH</source>
        <translation>EN</translation>
    </message>
    <message>
        <source>重新排列</source>
        <translation>Layout Reset</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Maximize</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>warning</translation>
    </message>
    <message>
        <source>The configuration file does not exist</source>
        <translation>The configuration file does not exist</translation>
    </message>
    <message>
        <source>定位信息</source>
        <translation>Data</translation>
    </message>
</context>
<context>
    <name>StatusBarWidget</name>
    <message>
        <source> 连接</source>
        <translation> Connect</translation>
    </message>
    <message>
        <source> 断开</source>
        <translation> Disconnect</translation>
    </message>
    <message>
        <source> 轨迹颜色</source>
        <translation> Line Color</translation>
    </message>
    <message>
        <source> 删除</source>
        <translation> Delete</translation>
    </message>
    <message>
        <source>冷启动</source>
        <translation>Cold Start</translation>
    </message>
    <message>
        <source>温启动</source>
        <translation>Warm Start</translation>
    </message>
    <message>
        <source>热启动</source>
        <translation>Hot Start</translation>
    </message>
</context>
</TS>
