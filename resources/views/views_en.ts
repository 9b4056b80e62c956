<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>MapTrackView</name>
    <message>
        <source>无法加载谷歌地图脚本，地图无法显示。地图需要网络连接和地图 API 密钥（设置见 README）。</source>
        <translation>The Google Maps script could not be loaded, so no map is shown. The map needs a network connection and the map API keys (settings in the README).</translation>
    </message>
    <message>
        <source>无法加载百度地图脚本，地图无法显示。地图需要网络连接和地图 API 密钥（设置见 README）。</source>
        <translation>The Baidu Maps script could not be loaded, so no map is shown. The map needs a network connection and the map API keys (settings in the README).</translation>
    </message>
    <message>
        <source>谷歌地图未能启动：地图 API 密钥缺失或被拒绝。地图需要有效的地图 API 密钥和网络连接（设置见 README）。</source>
        <translation>Google Maps did not start: the map API key is missing or was rejected. The map needs a valid map API key and a network connection (settings in the README).</translation>
    </message>
</context>
<context>
    <name>SatDistView</name>
    <message>
        <source>主天线</source>
        <translation>Master Antenna</translation>
    </message>
    <message>
        <source>从天线</source>
        <translation>Slave Antenna</translation>
    </message>
    <message>
        <source>BDS</source>
        <translation>BDS</translation>
    </message>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message>
        <source>GLO</source>
        <translation>GLO</translation>
    </message>
    <message>
        <source>GAL</source>
        <translation>GAL</translation>
    </message>
    <message>
        <source>QZSS</source>
        <translation>QZSS</translation>
    </message>
    <message>
        <source>SBAS</source>
        <translation>SBAS</translation>
    </message>
    <message>
        <source>NAVIC</source>
        <translation>NAVIC</translation>
    </message>
</context>
<context>
    <name>SatTrackView</name>
    <message>
        <source>BDS</source>
        <translation>BDS</translation>
    </message>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message>
        <source>GLO</source>
        <translation>GLO</translation>
    </message>
    <message>
        <source>GAL</source>
        <translation>GAL</translation>
    </message>
    <message>
        <source>QZSS</source>
        <translation>QZSS</translation>
    </message>
    <message>
        <source>SBAS</source>
        <translation>SBAS</translation>
    </message>
    <message>
        <source>NAVIC</source>
        <translation>NAVIC</translation>
    </message>
    <message>
        <source>总卫星个数：0</source>
        <translation>Total Satellite Count:0</translation>
    </message>
    <message>
        <source>总卫星个数:</source>
        <translation>Total Satellite Count:</translation>
    </message>
    <message>
        <source>收星数: </source>
        <translation> Satellites Received:</translation>
    </message>
    <message>
        <source>平均值：</source>
        <translation>Average：</translation>
    </message>
    <message>
        <source>Top4平均值：</source>
        <translation>Top4&#x27;s Average：</translation>
    </message>
</context>
<context>
    <name>AttitudeView</name>
    <message>
        <source>纬度：</source>
        <translation>Lattitude：</translation>
    </message>
    <message>
        <source>经度：</source>
        <translation>Longitude：</translation>
    </message>
    <message>
        <source>高程：</source>
        <translation>Altitude：</translation>
    </message>
    <message>
        <source>X轴速度变化：</source>
        <translation>Accel X：</translation>
    </message>
    <message>
        <source>Y轴速度变化：</source>
        <translation>Accel Y：</translation>
    </message>
    <message>
        <source>Z轴速度变化：</source>
        <translation>Accel Z：</translation>
    </message>
    <message>
        <source>横滚角：</source>
        <translation>Roll:</translation>
    </message>
    <message>
        <source>俯仰角：</source>
        <translation>Pitch：</translation>
    </message>
    <message>
        <source>航向角：</source>
        <translation>Azimuth：</translation>
    </message>
    <message>
        <source>X轴角度变化：</source>
        <translation>Gryo X：</translation>
    </message>
    <message>
        <source>Y轴角度变化：</source>
        <translation>Gryo Y：</translation>
    </message>
    <message>
        <source>Z轴角度变化：</source>
        <translation>Gryo Z：</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Velocity</translation>
    </message>
    <message>
        <source>北向速度：</source>
        <translation>North：</translation>
    </message>
    <message>
        <source>东向速度：</source>
        <translation>East：</translation>
    </message>
    <message>
        <source>天向速度：</source>
        <translation>Up：</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>定位类型：</source>
        <translation>Fix Type：</translation>
    </message>
    <message>
        <source>惯导类型：</source>
        <translation>Ins Type：</translation>
    </message>
</context>
<context>
    <name>RecTrajView</name>
    <message>
        <source>放大</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>以当前点为中心</source>
        <translation>Center on the current point</translation>
    </message>
    <message>
        <source>清除历史轨迹</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>拖拽</source>
        <translation>Drag</translation>
    </message>
    <message>
        <source>显示时长</source>
        <translation>Show duration</translation>
    </message>
    <message>
        <source>30min</source>
        <translation>30min</translation>
    </message>
    <message>
        <source>1h</source>
        <translation>1h</translation>
    </message>
    <message>
        <source>2h</source>
        <translation>2h</translation>
    </message>
</context>
<context>
    <name>FreqjamView</name>
    <message>
        <source>干扰检测</source>
        <translation>CWOUT</translation>
    </message>
    <message>
        <source>干扰指示</source>
        <translation>CWOUT Instruct</translation>
    </message>
    <message>
        <source>干扰指示说明：绿色-无干扰
             橙色-有干扰
               红色-有强干扰</source>
        <translation>Green - No CWOUT
Orange - Exist CWOUT
Red - Strong CWOUT</translation>
    </message>
    <message>
        <source>干扰强度</source>
        <translation>CWOUT strength</translation>
    </message>
</context>
<context>
    <name>LocateView</name>
    <message>
        <source>经度(°):</source>
        <translation>Lon(°):</translation>
    </message>
    <message>
        <source>纬度(°):</source>
        <translation>Lat(°):</translation>
    </message>
    <message>
        <source>高度:</source>
        <translation>Hgt(m):</translation>
    </message>
    <message>
        <source>速度:</source>
        <translation>Vel(m/s):</translation>
    </message>
    <message>
        <source>定位类型:</source>
        <translation>FixType:</translation>
    </message>
    <message>
        <source>可用卫星数:</source>
        <translation>Total Sat. in Use:</translation>
    </message>
</context>
</TS>
