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
<context>
    <name>PlatformLockDialog</name>
    <message>
        <source>平台锁定</source>
        <translation>平台锁定</translation>
    </message>
    <message>
        <source>请输入解锁密码</source>
        <translation>请输入解锁密码</translation>
    </message>
    <message>
        <source>密码错误！</source>
        <translation>密码错误！</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>PlatformSettingsView</name>
    <message>
        <source>平台锁定时间</source>
        <translation>平台锁定时间</translation>
    </message>
    <message>
        <source>从不</source>
        <translation>从不</translation>
    </message>
    <message>
        <source>5分钟</source>
        <translation>5分钟</translation>
    </message>
    <message>
        <source>30分钟</source>
        <translation>30分钟</translation>
    </message>
    <message>
        <source>1小时</source>
        <translation>1小时</translation>
    </message>
    <message>
        <source>2小时</source>
        <translation>2小时</translation>
    </message>
    <message>
        <source>4小时</source>
        <translation>4小时</translation>
    </message>
    <message>
        <source>锁定密码：</source>
        <translation>锁定密码：</translation>
    </message>
    <message>
        <source>操作日志记录</source>
        <translation>操作日志记录</translation>
    </message>
    <message>
        <source>日志文件：</source>
        <translation>日志文件：</translation>
    </message>
    <message>
        <source>更改路径</source>
        <translation>更改路径</translation>
    </message>
    <message>
        <source>确认更改</source>
        <translation>确认更改</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:16px;&quot;&gt;关于：&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:16px;&quot;&gt;关于：&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:16px; font-family:SimHei;&quot;&gt;使用过程中如遇任何问题请联系：&lt;/span&gt;&lt;span style=&quot; font-size:16px; font-family:SimHei; color:#3461b6;&quot;&gt;support@tessarox.example&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:16px; font-family:SimHei;&quot;&gt;使用过程中如遇任何问题请联系：&lt;/span&gt;&lt;span style=&quot; font-size:16px; font-family:SimHei; color:#3461b6;&quot;&gt;support@tessarox.example&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>平台设置</source>
        <translation>平台设置</translation>
    </message>
    <message>
        <source>密码不能为空，请设置密码或取消平台锁定设置！</source>
        <translation>密码不能为空，请设置密码或取消平台锁定设置！</translation>
    </message>
    <message>
        <source>保存数据</source>
        <translation>保存数据</translation>
    </message>
    <message>
        <source>版本号：</source>
        <translation>版本号：</translation>
    </message>
</context>
<context>
    <name>RTCMDecode</name>
    <message>
        <source>打开文件失败</source>
        <translation>打开文件失败</translation>
    </message>
    <message>
        <source>文件回放完成</source>
        <translation>文件回放完成</translation>
    </message>
</context>
<context>
    <name>OutputThread</name>
    <message>
        <source>[本批次另有 %1 行未显示]</source>
        <translation>[本批次另有 %1 行未显示]</translation>
    </message>
</context>
</TS>
