<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>MenuWidget</name>
    <message>
        <source> 接收机连接</source>
        <translation> Connections</translation>
    </message>
    <message>
        <source> 原始数据交互</source>
        <translation> Data Stream</translation>
    </message>
    <message>
        <source> 卫星分布</source>
        <translation> Constellation</translation>
    </message>
    <message>
        <source> 卫星跟踪</source>
        <translation> Tracking Status</translation>
    </message>
    <message>
        <source> 地图跟踪</source>
        <translation> Map</translation>
    </message>
    <message>
        <source> 语句解析</source>
        <translation> Message</translation>
    </message>
    <message>
        <source> 离散轨迹</source>
        <translation> Discrete Trajectory</translation>
    </message>
    <message>
        <source> 姿态</source>
        <translation> Attitude</translation>
    </message>
    <message>
        <source> 接收机设置</source>
        <translation> Receiver Configurations</translation>
    </message>
    <message>
        <source> 位置信息</source>
        <translation> Data</translation>
    </message>
    <message>
        <source> 数据回放</source>
        <translation> Replay</translation>
    </message>
    <message>
        <source> 接收机升级</source>
        <translation> Receiver Upgrade</translation>
    </message>
    <message>
        <source> 工具</source>
        <translation> Tools</translation>
    </message>
    <message>
        <source> 平台锁定</source>
        <translation> Platform Lock</translation>
    </message>
    <message>
        <source> 平台设置</source>
        <translation> Platform Settings</translation>
    </message>
    <message>
        <source>接收机连接</source>
        <translation>Connections</translation>
    </message>
    <message>
        <source>原始数据交互</source>
        <translation>Data Stream</translation>
    </message>
    <message>
        <source>卫星分布</source>
        <translation>Constellation</translation>
    </message>
    <message>
        <source>卫星跟踪</source>
        <translation>Tracking Status</translation>
    </message>
    <message>
        <source>地图跟踪</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>语句解析</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>离散轨迹</source>
        <translation>Discrete trajectory</translation>
    </message>
    <message>
        <source>姿态</source>
        <translation>Attitude</translation>
    </message>
    <message>
        <source>接收机设置</source>
        <translation>Receiver Configurations</translation>
    </message>
    <message>
        <source>位置信息</source>
        <translation> Data</translation>
    </message>
    <message>
        <source>数据回放</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>接收机升级</source>
        <translation>Receiver Upgrade</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>平台锁定</source>
        <translation>Platform locked</translation>
    </message>
    <message>
        <source>平台设置</source>
        <translation>Platform Settings</translation>
    </message>
    <message>
        <source> 干扰检测</source>
        <translation>CWOUT</translation>
    </message>
    <message>
        <source>干扰检测</source>
        <translation>CWOUT</translation>
    </message>
    <message>
        <source> RTCM监测</source>
        <translation> RTCM</translation>
    </message>
    <message>
        <source> KMZ文件</source>
        <translation> KMZ</translation>
    </message>
    <message>
        <source> 数据转换</source>
        <translation> Trendal</translation>
    </message>
    <message>
        <source>无法启动 %1：%2</source>
        <translation>Cannot start %1: %2</translation>
    </message>
</context>
<context>
    <name>MessageView</name>
    <message>
        <source>语句解析</source>
        <translation>Message</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>原始数据交互</source>
        <translation>Data Stream</translation>
    </message>
    <message>
        <source>卫星分布</source>
        <translation>Constellation</translation>
    </message>
    <message>
        <source>卫星跟踪</source>
        <translation>Tracking Status</translation>
    </message>
    <message>
        <source>地图跟踪</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>平台设置</source>
        <translation>Platform Settings</translation>
    </message>
    <message>
        <source>接收机设置</source>
        <translation>Receiver Configurations</translation>
    </message>
    <message>
        <source>语句解析</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>离散轨迹跟踪</source>
        <translation>Discrete Trajectory</translation>
    </message>
    <message>
        <source>姿态</source>
        <translation>Attitude</translation>
    </message>
    <message>
        <source>数据回放</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>接收机升级</source>
        <translation>Receiver Upgrade</translation>
    </message>
    <message>
        <source>平台锁定</source>
        <translation>Platform Lock</translation>
    </message>
    <message>
        <source>请先在“平台设置”里设置密码再锁定！</source>
        <translation>Please set a password in "Platform Settings" before locking！</translation>
    </message>
    <message>
        <source>是否停止实时监控？</source>
        <translation>Do you want to stop real-time monitoring?</translation>
    </message>
    <message>
        <source>是否要关闭数据回放？</source>
        <translation>Do you want to close the data replay?</translation>
    </message>
    <message>
        <source>请先连接接收机再打开！</source>
        <translation>Please connect the receiver first.</translation>
    </message>
    <message>
        <source>不提供当前接收机的配置，请确认！</source>
        <translation>Configuration of this receiver is not supported. Please confirm！</translation>
    </message>
    <message>
        <source>向下还原</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Reboot application to effective</source>
        <translation>Reboot application to effective</translation>
    </message>
    <message>
        <source>Need to reboot, reboot to effective now?</source>
        <translation>Need to reboot, reboot to effective now?</translation>
    </message>
    <message>
        <source>Cannot write the language to the configuration file</source>
        <translation>Cannot write the language to the configuration file</translation>
    </message>
    <message>
        <source>Cannot restart the program</source>
        <translation>Cannot restart the program</translation>
    </message>
</context>
</TS>
