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
<context>
    <name>PlatformLockDialog</name>
    <message>
        <source>平台锁定</source>
        <translation>Platform locked</translation>
    </message>
    <message>
        <source>请输入解锁密码</source>
        <translation>Please input the unlock password.</translation>
    </message>
    <message>
        <source>密码错误！</source>
        <translation>Wrong password!</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>PlatformSettingsView</name>
    <message>
        <source>平台锁定时间</source>
        <translation>Lock-up Time</translation>
    </message>
    <message>
        <source>从不</source>
        <translation>Never</translation>
    </message>
    <message>
        <source>5分钟</source>
        <translation>5min</translation>
    </message>
    <message>
        <source>30分钟</source>
        <translation>30min</translation>
    </message>
    <message>
        <source>1小时</source>
        <translation>1h</translation>
    </message>
    <message>
        <source>2小时</source>
        <translation>2h</translation>
    </message>
    <message>
        <source>4小时</source>
        <translation>4h</translation>
    </message>
    <message>
        <source>锁定密码：</source>
        <translation>Password：</translation>
    </message>
    <message>
        <source>操作日志记录</source>
        <translation>Operation logging</translation>
    </message>
    <message>
        <source>日志文件：</source>
        <translation>Log File：</translation>
    </message>
    <message>
        <source>更改路径</source>
        <translation>Change file path</translation>
    </message>
    <message>
        <source>确认更改</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:16px;&quot;&gt;关于：&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:16px;&quot;&gt;About：&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:16px; font-family:SimHei;&quot;&gt;使用过程中如遇任何问题请联系：&lt;/span&gt;&lt;span style=&quot; font-size:16px; font-family:SimHei; color:#3461b6;&quot;&gt;support@tessarox.example&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:16px; font-family:SimHei;&quot;&gt;Any issues, please contact &lt;/span&gt;&lt;span style=&quot; font-size:16px; font-family:SimHei; color:#3461b6;&quot;&gt;support@tessarox.example&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>平台设置</source>
        <translation>Platform Settings</translation>
    </message>
    <message>
        <source>密码不能为空，请设置密码或取消平台锁定设置！</source>
        <translation>The password cannot be empty. Please set the password or cancel the platform lock setting！</translation>
    </message>
    <message>
        <source>保存数据</source>
        <translation>Save Date</translation>
    </message>
    <message>
        <source>版本号：</source>
        <translation>Version: </translation>
    </message>
</context>
<context>
    <name>RTCMDecode</name>
    <message>
        <source>打开文件失败</source>
        <translation>Fail to open file</translation>
    </message>
    <message>
        <source>文件回放完成</source>
        <translation>End of the replay.</translation>
    </message>
</context>
<context>
    <name>OutputThread</name>
    <message>
        <source>[本批次另有 %1 行未显示]</source>
        <translation>[%1 more lines of this batch not shown]</translation>
    </message>
</context>
</TS>
