<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>MenuWidget</name>
    <message>
        <source> 接收机连接</source>
        <translation> 接收机连接</translation>
    </message>
    <message>
        <source> 原始数据交互</source>
        <translation> 原始数据交互</translation>
    </message>
    <message>
        <source> 卫星分布</source>
        <translation> 卫星分布</translation>
    </message>
    <message>
        <source> 卫星跟踪</source>
        <translation> 卫星跟踪</translation>
    </message>
    <message>
        <source> 地图跟踪</source>
        <translation> 地图跟踪</translation>
    </message>
    <message>
        <source> 语句解析</source>
        <translation> 语句解析</translation>
    </message>
    <message>
        <source> 离散轨迹</source>
        <translation> 离散轨迹</translation>
    </message>
    <message>
        <source> 姿态</source>
        <translation> 姿态</translation>
    </message>
    <message>
        <source> 接收机设置</source>
        <translation> 接收机设置</translation>
    </message>
    <message>
        <source> 位置信息</source>
        <translation> 位置信息</translation>
    </message>
    <message>
        <source> 数据回放</source>
        <translation> 数据回放</translation>
    </message>
    <message>
        <source> 接收机升级</source>
        <translation> 接收机升级</translation>
    </message>
    <message>
        <source> 工具</source>
        <translation> 工具</translation>
    </message>
    <message>
        <source> 平台锁定</source>
        <translation> 平台锁定</translation>
    </message>
    <message>
        <source> 平台设置</source>
        <translation> 平台设置</translation>
    </message>
    <message>
        <source>接收机连接</source>
        <translation>接收机连接</translation>
    </message>
    <message>
        <source>原始数据交互</source>
        <translation>原始数据交互</translation>
    </message>
    <message>
        <source>卫星分布</source>
        <translation>卫星分布</translation>
    </message>
    <message>
        <source>卫星跟踪</source>
        <translation>卫星跟踪</translation>
    </message>
    <message>
        <source>地图跟踪</source>
        <translation>地图跟踪</translation>
    </message>
    <message>
        <source>语句解析</source>
        <translation>语句解析</translation>
    </message>
    <message>
        <source>离散轨迹</source>
        <translation>离散轨迹</translation>
    </message>
    <message>
        <source>姿态</source>
        <translation>姿态</translation>
    </message>
    <message>
        <source>接收机设置</source>
        <translation>接收机设置</translation>
    </message>
    <message>
        <source>位置信息</source>
        <translation>位置信息</translation>
    </message>
    <message>
        <source>数据回放</source>
        <translation>数据回放</translation>
    </message>
    <message>
        <source>接收机升级</source>
        <translation>接收机升级</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>平台锁定</source>
        <translation>平台锁定</translation>
    </message>
    <message>
        <source>平台设置</source>
        <translation>平台设置</translation>
    </message>
    <message>
        <source> 干扰检测</source>
        <translation> 干扰检测</translation>
    </message>
    <message>
        <source>干扰检测</source>
        <translation>干扰检测</translation>
    </message>
    <message>
        <source> RTCM监测</source>
        <translation> RTCM监测</translation>
    </message>
    <message>
        <source> KMZ文件</source>
        <translation> KMZ文件</translation>
    </message>
    <message>
        <source> 数据转换</source>
        <translation> 数据转换</translation>
    </message>
    <message>
        <source>无法启动 %1：%2</source>
        <translation>无法启动 %1：%2</translation>
    </message>
</context>
<context>
    <name>MessageView</name>
    <message>
        <source>语句解析</source>
        <translation>语句解析</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>原始数据交互</source>
        <translation>原始数据交互</translation>
    </message>
    <message>
        <source>卫星分布</source>
        <translation>卫星分布</translation>
    </message>
    <message>
        <source>卫星跟踪</source>
        <translation>卫星跟踪</translation>
    </message>
    <message>
        <source>地图跟踪</source>
        <translation>地图跟踪</translation>
    </message>
    <message>
        <source>平台设置</source>
        <translation>平台设置</translation>
    </message>
    <message>
        <source>接收机设置</source>
        <translation>接收机设置</translation>
    </message>
    <message>
        <source>语句解析</source>
        <translation>语句解析</translation>
    </message>
    <message>
        <source>离散轨迹跟踪</source>
        <translation>离散轨迹跟踪</translation>
    </message>
    <message>
        <source>姿态</source>
        <translation>姿态</translation>
    </message>
    <message>
        <source>数据回放</source>
        <translation>数据回放</translation>
    </message>
    <message>
        <source>接收机升级</source>
        <translation>接收机升级</translation>
    </message>
    <message>
        <source>平台锁定</source>
        <translation>平台锁定</translation>
    </message>
    <message>
        <source>请先在“平台设置”里设置密码再锁定！</source>
        <translation>请先在“平台设置”里设置密码再锁定！</translation>
    </message>
    <message>
        <source>是否停止实时监控？</source>
        <translation>是否停止实时监控？</translation>
    </message>
    <message>
        <source>是否要关闭数据回放？</source>
        <translation>是否要关闭数据回放？</translation>
    </message>
    <message>
        <source>请先连接接收机再打开！</source>
        <translation>请先连接接收机再打开！</translation>
    </message>
    <message>
        <source>不提供当前接收机的配置，请确认！</source>
        <translation>不提供当前接收机的配置，请确认！</translation>
    </message>
    <message>
        <source>向下还原</source>
        <translation>向下还原</translation>
    </message>
    <message>
        <source>Reboot application to effective</source>
        <translation>重启生效</translation>
    </message>
    <message>
        <source>Need to reboot, reboot to effective now?</source>
        <translation>软件需要重启生效，现在重启?</translation>
    </message>
    <message>
        <source>Cannot write the language to the configuration file</source>
        <translation>无法把语言写入配置文件</translation>
    </message>
    <message>
        <source>Cannot restart the program</source>
        <translation>无法重启程序</translation>
    </message>
</context>
</TS>
