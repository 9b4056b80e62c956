<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>MainWindow</name>
    <message>
        <source>RX服务</source>
        <translation>RX Service</translation>
    </message>
    <message>
        <source>自建Ntrip服务</source>
        <translation>Self-Built Ntrip Service</translation>
    </message>
    <message>
        <source>导入本地星历</source>
        <translation>Import Local Ephemeris Files</translation>
    </message>
    <message>
        <source>当前测试次数：</source>
        <translation>Current Test Number:</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看：</source>
        <translation>View:</translation>
    </message>
    <message>
        <source>平均时间：</source>
        <translation>Average Time:</translation>
    </message>
    <message>
        <source>次数</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>首点定位时间</source>
        <translation>TTFF</translation>
    </message>
    <message>
        <source>RTK时间</source>
        <translation>RTK Time</translation>
    </message>
    <message>
        <source>星历接收:</source>
        <translation>Ephemeris Receiving</translation>
    </message>
    <message>
        <source>单行输入</source>
        <translation>Single line input</translation>
    </message>
    <message>
        <source>网址(URL)：</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>供应商(mid)：</source>
        <translation>Supplier ID</translation>
    </message>
    <message>
        <source>设备ID(did)：</source>
        <translation>Device ID:</translation>
    </message>
    <message>
        <source>用户名(cid)：</source>
        <translation>User ID:</translation>
    </message>
    <message>
        <source>密码(pw)：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>导入星历文件</source>
        <translation>Import ephemeris files</translation>
    </message>
    <message>
        <source>导入RX文件</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>选中串口：</source>
        <translation>Selected Port:</translation>
    </message>
    <message>
        <source>波特率：</source>
        <translation>Baud Rate:</translation>
    </message>
    <message>
        <source>测试次数：</source>
        <translation>Test Number:</translation>
    </message>
    <message>
        <source>精度阙值：</source>
        <translation>Accuracy Threshould:</translation>
    </message>
    <message>
        <source>真值经度：</source>
        <translation>True Lon:</translation>
    </message>
    <message>
        <source>水平偏移：</source>
        <translation>Horizontal Offset:</translation>
    </message>
    <message>
        <source>真值纬度：</source>
        <translation>True Lat:</translation>
    </message>
    <message>
        <source>时间偏移：</source>
        <translation>Time Offset:</translation>
    </message>
    <message>
        <source>真值高程：</source>
        <translation>True Height:</translation>
    </message>
    <message>
        <source>垂直偏移：</source>
        <translation>Vertical Offset:</translation>
    </message>
    <message>
        <source>闰秒：</source>
        <translation>Leap Second:</translation>
    </message>
    <message>
        <source>测试间隔：</source>
        <translation>Test Interval:</translation>
    </message>
    <message>
        <source>同时发送时间</source>
        <translation>Send time simultaneously</translation>
    </message>
    <message>
        <source>同时发送位置</source>
        <translation>Send location simultaneously</translation>
    </message>
    <message>
        <source>冷启动</source>
        <translation>Cold Start</translation>
    </message>
    <message>
        <source>热启动</source>
        <translation>Hot Start</translation>
    </message>
    <message>
        <source>温启动</source>
        <translation>Warm Start</translation>
    </message>
    <message>
        <source>保存路径</source>
        <translation>Save Path</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>无法连接RX服务：%1</source>
        <translation>Cannot reach the RX service: %1</translation>
    </message>
    <message>
        <source>RX服务的回复不是HTTP回复</source>
        <translation>The RX service&apos;s reply is not an HTTP reply</translation>
    </message>
    <message>
        <source>RX服务的回复头过长，已中止请求</source>
        <translation>The RX service&apos;s reply header is too long; request aborted</translation>
    </message>
    <message>
        <source>RX服务的回复超过%1 KB，已中止请求</source>
        <translation>The RX service&apos;s reply is larger than %1 KB; request aborted</translation>
    </message>
    <message>
        <source>RX服务未回复完整即断开连接</source>
        <translation>The RX service closed the connection before its reply was complete</translation>
    </message>
    <message>
        <source>RX服务回复了重定向（%1），不跟随，已中止请求</source>
        <translation>The RX service answered with a redirection (%1), which is not followed; request aborted</translation>
    </message>
    <message>
        <source>RX服务的回复超时（%1），已中止请求</source>
        <translation>The RX service&apos;s reply timed out (%1); request aborted</translation>
    </message>
    <message>
        <source>折线图</source>
        <translation>Line Chart</translation>
    </message>
    <message>
        <source>数值异常</source>
        <translation>Abnormal input value</translation>
    </message>
    <message>
        <source>最大测试次数不得超过设定值</source>
        <translation>Abnormal input value of test Number</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#888888;&quot;&gt;Tessarox AGNSS TTFF 测试工具 · 技术支持 / Support: &lt;/span&gt;&lt;a href=&quot;mailto:support@tessarox.example&quot;&gt;&lt;span style=&quot; color:#2e56a2;&quot;&gt;support@tessarox.example&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#888888;&quot;&gt;Tessarox AGNSS TTFF test tool · Support: &lt;/span&gt;&lt;a href=&quot;mailto:support@tessarox.example&quot;&gt;&lt;span style=&quot; color:#2e56a2;&quot;&gt;support@tessarox.example&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>Drawing</name>
    <message>
        <source>开机时间</source>
        <translation>Power-on time</translation>
    </message>
    <message>
        <source>首点定位时间reset</source>
        <translation>TTFF from reset</translation>
    </message>
    <message>
        <source>首点定位时间(from reset)</source>
        <translation>Time to first fix (from reset)</translation>
    </message>
    <message>
        <source>GGA首次定位device</source>
        <translation>TTFF from devicename</translation>
    </message>
    <message>
        <source>首点定位时间(from devicename)</source>
        <translation>Time to first fix (from devicename)</translation>
    </message>
    <message>
        <source>RTK FIX时间</source>
        <translation>RTK fix time</translation>
    </message>
    <message>
        <source>RTK首次FIX时间</source>
        <translation>Time to first RTK fix</translation>
    </message>
    <message>
        <source>选择文件</source>
        <translation>Choose File</translation>
    </message>
    <message>
        <source>导出图片</source>
        <translation>Export Picture</translation>
    </message>
    <message>
        <source>平均时间:%1</source>
        <translation>Average time: %1</translation>
    </message>
</context>
<context>
    <name>View</name>
    <message>
        <source>测试次数</source>
        <translation>Test number</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time (s)</translation>
    </message>
    <message>
        <source>开机时间图</source>
        <translation>Power-on time chart</translation>
    </message>
    <message>
        <source>平均时间：</source>
        <translation>Average time:</translation>
    </message>
</context>
</TS>
