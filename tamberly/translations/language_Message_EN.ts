<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AgricTable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>GNSS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>指令长度</source>
        <translation>Instruction length</translation>
    </message>
    <message>
        <source>Year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC 时间-年</source>
        <translation>UTC time-year</translation>
    </message>
    <message>
        <source>Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC 时间-月</source>
        <translation>UTC time-month</translation>
    </message>
    <message>
        <source>Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC 时间-日</source>
        <translation>UTC time-day</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC 时间-时</source>
        <translation>UTC time-hour</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC 时间-分</source>
        <translation>UTC time-minute</translation>
    </message>
    <message>
        <source>Second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC 时间-秒</source>
        <translation>UTC time-second</translation>
    </message>
    <message>
        <source>RTK Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>流动站定位状态,0：无效解；1：单点定位解；2：伪距差分；4：固定解；5：浮动解；</source>
        <translation>Rover position status:0:Invalid solution;1:Single point solution;2: Pseudorange differential solution;4:Fixed solution;5:Float solution</translation>
    </message>
    <message>
        <source>Heading Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>主从天线 Heading解状态:0：无效解；4：固定解；5：浮动解；</source>
        <translation>Heading solution status of master and slave antennas 0:Invalid solution;4:Fixed solution;5:Float solution</translation>
    </message>
    <message>
        <source>Num GPS Sta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参与解算 GPS 卫星数</source>
        <translation>Number of GPS satellites involved in the solution</translation>
    </message>
    <message>
        <source>Num BDS Sta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参与解算北斗卫星数</source>
        <translation>Number of BeiDou satellites involved in the solution</translation>
    </message>
    <message>
        <source>Num GLO Sta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参与解算 GLONASS卫星数</source>
        <translation>Number of GLO satellites involved in the solution</translation>
    </message>
    <message>
        <source>Baseline_N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>基站到流动站基线向量，北方向分量</source>
        <translation>Baseline vector from the base station to rover station,northern component</translation>
    </message>
    <message>
        <source>Baseline_E</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>基站到流动站基线向量，东方向分量</source>
        <translation>Baseline vector from the base station to rover station,eastern component</translation>
    </message>
    <message>
        <source>Baseline_U</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>基站到流动站基线向量，天顶方向分量</source>
        <translation>Baseline vector from the base station to rover station,vertical component</translation>
    </message>
    <message>
        <source>Baseline_NStd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>基站到流动站基线向量，北方向分量标准差</source>
        <translation>Baseline vector from the base station to rover station,northern component standard deviation</translation>
    </message>
    <message>
        <source>Baseline_EStd </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>基站到流动站基线向量，东方向分量标准差</source>
        <translation>Baseline vector from the base station to rover</translation>
    </message>
    <message>
        <source>Baseline_UStd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>基站到流动站基线向量，天顶方向分量标准差</source>
        <translation>Baseline vector from the base station to rover station,vertial component standard deviation</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>航向角</source>
        <translation>Heading angle</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>俯仰角</source>
        <translation>Pitch angle</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>横滚角</source>
        <translation>Roll angle</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>速度大小，标量</source>
        <translation>Speed,scalar</translation>
    </message>
    <message>
        <source>Velocity of
North </source>
        <translation>Velocity of North</translation>
    </message>
    <message>
        <source>北方向速度</source>
        <translation>Velocity of North</translation>
    </message>
    <message>
        <source>Velocity of East</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>东方向速度</source>
        <translation>Velocity of East</translation>
    </message>
    <message>
        <source>Velocity of Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>天顶方向速度</source>
        <translation>Velocity of Up</translation>
    </message>
    <message>
        <source>Xigema_Vx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>北方向速度标准差</source>
        <translation>North velocity standard deviation</translation>
    </message>
    <message>
        <source>Xigema_Vy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>东方向速度标准差</source>
        <translation>East velocity standard deviation</translation>
    </message>
    <message>
        <source>Xigema_Vz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>天顶方向速度标准差</source>
        <translation>Up velcity standard deviation</translation>
    </message>
    <message>
        <source>lat</source>
        <translation>Lat</translation>
    </message>
    <message>
        <source>流动站纬度：-90~90度</source>
        <translation>Latitude of the rover station: -90~90 degrees</translation>
    </message>
    <message>
        <source>lon</source>
        <translation>Lon</translation>
    </message>
    <message>
        <source>流动站经度：-180~180度</source>
        <translation>Longitude of the rover station: -180~180 degrees</translation>
    </message>
    <message>
        <source>alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>流动站高程</source>
        <translation>Height of the rover station</translation>
    </message>
    <message>
        <source>ECEF_X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ECEF 坐标系下的 X</source>
        <translation>X axis of the ECEF coordinate system</translation>
    </message>
    <message>
        <source>ECEF_Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ECEF 坐标系下的 Y</source>
        <translation>Y axis of the ECEF coordinate system</translation>
    </message>
    <message>
        <source>ECEF_Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ECEF 坐标系下的 Z</source>
        <translation>Z axis of the ECEF coordinate system</translation>
    </message>
    <message>
        <source>Xigema_lat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>纬度标准差</source>
        <translation>Latitude standard deviation</translation>
    </message>
    <message>
        <source>Xigema_lon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>经度标准差</source>
        <translation>Longitude standard deviation</translation>
    </message>
    <message>
        <source>Xigema_alt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高程标准差</source>
        <translation>Height standard deviation</translation>
    </message>
    <message>
        <source>Xigema_ECEF
_X</source>
        <translation>Xigema_ECEF_X</translation>
    </message>
    <message>
        <source>ECEF_X 标准差</source>
        <translation>Standard deviation of ECEF-X</translation>
    </message>
    <message>
        <source>Xigema_ECEF
_Y</source>
        <translation>Xigema_ECEF_Y</translation>
    </message>
    <message>
        <source>ECEF_Y 标准差</source>
        <translation>Standard deviation of ECEF-Y</translation>
    </message>
    <message>
        <source>Xigema_ECEF
_Z </source>
        <translation>Xigema_ECEF_Z</translation>
    </message>
    <message>
        <source>ECEF_Z 标准差</source>
        <translation>Standard deviation of ECEF-Z</translation>
    </message>
    <message>
        <source>BASE_lat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>基准站纬度：-90~90度</source>
        <translation>Reference station latitude: -90~90 degrees</translation>
    </message>
    <message>
        <source>BASE_lon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>基准站经度：-180~180 度</source>
        <translation>Reference station longitude: -180~180 degrees</translation>
    </message>
    <message>
        <source>BASE_alt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>基准站高程</source>
        <translation>Reference station altitude</translation>
    </message>
    <message>
        <source>SEC_lat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>副天线纬度：-90~90度</source>
        <translation> Latitude of the slave antenna:-90~90 degrees</translation>
    </message>
    <message>
        <source>SEC_lon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>副天线经度：-180~180 度</source>
        <translation>Longitude if the slave antenna:-180~180 degrees</translation>
    </message>
    <message>
        <source>SEC_alt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>副天线高程</source>
        <translation>Height of the slave antenna</translation>
    </message>
    <message>
        <source>GPS_WEEK_SECOND</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS 周内毫秒</source>
        <translation>Milliseconds of GPS week</translation>
    </message>
    <message>
        <source>Diffage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>差分龄期</source>
        <translation>Differential age</translation>
    </message>
    <message>
        <source>Speed_Headin
g</source>
        <translation>Speed_Heading</translation>
    </message>
    <message>
        <source>速度的方向</source>
        <translation>Direction of velocity</translation>
    </message>
    <message>
        <source>Undulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高程异常值</source>
        <translation>Undulation</translation>
    </message>
    <message>
        <source>Remain_float_3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留</source>
        <translation>Reserved</translation>
    </message>
    <message>
        <source>Remain_float_4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Num GAL Sta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Galileo 卫星数</source>
        <translation>Number of Galileo satellites</translation>
    </message>
    <message>
        <source>Remain_char_2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remain_char_3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remain_char_4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AntennaTable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>status1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>天线 1 的状态信息</source>
        <translation>Status information of antenna 1</translation>
    </message>
    <message>
        <source>status2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>天线 2 的状态信息</source>
        <translation>Status information of antenna 2</translation>
    </message>
    <message>
        <source>status3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>天线 3 的状态信息</source>
        <translation>Status information of antenna 3</translation>
    </message>
    <message>
        <source>reversed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留字段</source>
        <translation>Reserved fields</translation>
    </message>
</context>
<context>
    <name>BasicWidget</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>系统：</source>
        <translation>System:</translation>
    </message>
</context>
<context>
    <name>BDT</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>TimeQuality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间质量，精度级别如下：0：时间未知,1：粗略（毫秒级精度）,2：外推（微秒级精度）,3：精确（3D正常定位或定点授时模式，纳秒级精度）</source>
        <translation>Time quality, accuracy levels are as follows: 0: unknown time, 1: rough (millisecond accuracy), 2: extrapolation (microsecond accuracy), 3: accuracy (3D normal positioning or fixed-point timing mode, nanosecond accuracy)</translation>
    </message>
    <message>
        <source>Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>周数，无效则为空</source>
        <translation>Weeks, null if invalid</translation>
    </message>
    <message>
        <source>Sow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>周内秒（小数点后9位，ns精度），无效则为空</source>
        <translation>Seconds in the week (9 digits after the decimal point, NS precision), if it is invalid, it is empty</translation>
    </message>
    <message>
        <source>BdsTotalSec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BDS 系统总秒数</source>
        <translation>Total seconds of BDS system</translation>
    </message>
    <message>
        <source>GPSWeek</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS周数，无效则为空</source>
        <translation>GPS Weeks, null if invalid</translation>
    </message>
    <message>
        <source>GPSSow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS周内秒（小数点后9位，ns精度），无效则为空</source>
        <translation>GPS seconds in the week (9 digits after the decimal point, NS accuracy), if invalid, it is empty</translation>
    </message>
    <message>
        <source>Lsf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>闰秒</source>
        <translation>Leap second</translation>
    </message>
    <message>
        <source>lsfFlag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>闰秒有效标志0：未知,1：用户配置或默认值,2：由其它GNSS系统同步获得,3：本系统电文播发闰秒参数</source>
        <translation>Leap second valid flag 0: unknown, 1: user configuration or default value, 2: synchronously obtained by other GNSS systems, 3: leap second parameters advertised in messages of this system</translation>
    </message>
</context>
<context>
    <name>Bd3ionTable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>a1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电离层延迟改正模型参数1</source>
        <translation>Ionospheric delay correction model parameter 1</translation>
    </message>
    <message>
        <source>a2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电离层延迟改正模型参数2</source>
        <translation>Ionospheric delay correction model parameter 2</translation>
    </message>
    <message>
        <source>a3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电离层延迟改正模型参数3</source>
        <translation>Ionospheric delay correction model parameter 3</translation>
    </message>
    <message>
        <source>a4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电离层延迟改正模型参数4</source>
        <translation>Ionospheric delay correction model parameter 4</translation>
    </message>
    <message>
        <source>a5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电离层延迟改正模型参数5</source>
        <translation>Ionospheric delay correction model parameter 5</translation>
    </message>
    <message>
        <source>a6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电离层延迟改正模型参数6</source>
        <translation>Ionospheric delay correction model parameter 6</translation>
    </message>
    <message>
        <source>a7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电离层延迟改正模型参数7</source>
        <translation>Ionospheric delay correction model parameter 7</translation>
    </message>
    <message>
        <source>a8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电离层延迟改正模型参数8</source>
        <translation>Ionospheric delay correction model parameter 8</translation>
    </message>
    <message>
        <source>a9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电离层延迟改正模型参数9</source>
        <translation>Ionospheric delay correction model parameter 9</translation>
    </message>
    <message>
        <source>reserved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留</source>
        <translation>Reserved</translation>
    </message>
</context>
<context>
    <name>BdsionTable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>a0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alpha 参数常数项</source>
        <translation>Constant term of alpha parameter</translation>
    </message>
    <message>
        <source>a1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alpha 参数的 1 阶项</source>
        <translation>1st order term of alpha parameter</translation>
    </message>
    <message>
        <source>a2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alpha 参数的2 阶项</source>
        <translation>2st order term of alpha parameter</translation>
    </message>
    <message>
        <source>a3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alpha 参数的 3 阶项</source>
        <translation>3st order term of alpha parameter</translation>
    </message>
    <message>
        <source>b0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beta 参数的常数项</source>
        <translation>Constant term of beta parameter</translation>
    </message>
    <message>
        <source>b1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beta 参数的 1 阶项</source>
        <translation>1st order term of beta parameter</translation>
    </message>
    <message>
        <source>b2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beta 参数的 2 阶项</source>
        <translation>2st order term of beta parameter</translation>
    </message>
    <message>
        <source>b3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beta 参数的 3 阶项</source>
        <translation>3st order term of beta parameter</translation>
    </message>
    <message>
        <source>usSVID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解出电离层参数的卫星号</source>
        <translation>ID of satellites used to calculate ionosphere parameters</translation>
    </message>
    <message>
        <source>usWeek</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解出电离层参数时的时间对应的GPS 周</source>
        <translation>GPS week when calculating the ionosphere parameters</translation>
    </message>
    <message>
        <source>ulSec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解除电离层参数时的时间对应的GPS 秒</source>
        <translation>GPS second when calculating the ionosphere parameters,milliseconds</translation>
    </message>
    <message>
        <source>reserved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留</source>
        <translation>Reserved</translation>
    </message>
</context>
<context>
    <name>BdsutcTable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>utc wn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC 参考周数</source>
        <translation>UTC reference week number</translation>
    </message>
    <message>
        <source>tot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC 参数的参考时间</source>
        <translation>UTC parameters reference time</translation>
    </message>
    <message>
        <source>A0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPST 相对于 UTC 的钟差</source>
        <translation>Clock bias of GPST relative to UTC</translation>
    </message>
    <message>
        <source>A1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPST 相对于 UTC 的钟速</source>
        <translation>Clock rate of GPST relative to UTC</translation>
    </message>
    <message>
        <source>wn lsf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新的闰秒生效的周计数</source>
        <translation>Future week number when a new leap second occurs</translation>
    </message>
    <message>
        <source>dn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新的闰秒生效的周内日计数</source>
        <translation>Future day number in the week when a new leap second occurs</translation>
    </message>
    <message>
        <source>deltat ls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新的闰秒生效前 GPST 相对于UTC 的累积闰秒改正数</source>
        <translation>Existing leap seconds of GPST relative to UTC before the next leap second occurs</translation>
    </message>
    <message>
        <source>deltat lsf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新的闰秒生效后 GPST 相对于UTC 的累积闰秒改正数</source>
        <translation>Future leap seconds of GPST relative to UTC after the new leap second is added</translation>
    </message>
    <message>
        <source>deltat utc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPST 相对于 UTC 时间差</source>
        <translation>Time offset of GPST relative to UTC</translation>
    </message>
    <message>
        <source>reserved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留</source>
        <translation>Reserved</translation>
    </message>
</context>
<context>
    <name>BestnavTable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>sol status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pos type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>纬度</source>
        <translation>Latitude,degrees</translation>
    </message>
    <message>
        <source>lon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>经度</source>
        <translation>Longitude,degrees</translation>
    </message>
    <message>
        <source>hgt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>海拔高</source>
        <translation>Altitude</translation>
    </message>
    <message>
        <source>undulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>大地水准面差距- 大地水准面和WGS84 椭球面之间的距离</source>
        <translation>Geoid undulation,the distance between the geoid and the WGS84 ellipsoid,meters</translation>
    </message>
    <message>
        <source>datum id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>坐标系 ID 号，当前仅支持WGS84</source>
        <translation>Datum ID,only WGS84(binary = 61) is supported for now</translation>
    </message>
    <message>
        <source>lat σ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>纬度标准差</source>
        <translation>Standard deviation of latitude</translation>
    </message>
    <message>
        <source>lon σ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>经度标准差</source>
        <translation>Standard deviation of longitude</translation>
    </message>
    <message>
        <source>hgt σ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高度标准差</source>
        <translation>Height standard deviation</translation>
    </message>
    <message>
        <source>stn id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>基站 ID</source>
        <translation>Base station ID</translation>
    </message>
    <message>
        <source>diff_age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>差分龄期</source>
        <translation>Differential age</translation>
    </message>
    <message>
        <source>sol_age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解的龄期</source>
        <translation>Solution age</translation>
    </message>
    <message>
        <source>SVs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>跟踪的卫星数</source>
        <translation>Number of satellites tracked</translation>
    </message>
    <message>
        <source>solnSVs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在解中使用的卫星数</source>
        <translation>Number of satellites used in solution</translation>
    </message>
    <message>
        <source>Reserved1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留</source>
        <translation>Reserved</translation>
    </message>
    <message>
        <source>Reserved2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reserved3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ext sol stat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>扩展解的状态</source>
        <translation>Extended solution status</translation>
    </message>
    <message>
        <source>Galileo sig mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Galileo 使用的信号掩码</source>
        <translation>Galileo signal mask,refer to Table 6-45 Galileo Signal Mask</translation>
    </message>
    <message>
        <source>GPS, GLONASS and BDS sig mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS, GLONASS 和 BDS 使用的信号掩码</source>
        <translation>GPS,GLONASS and BDS signal mask</translation>
    </message>
    <message>
        <source>V-sol status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解状态</source>
        <translation>Solution Status</translation>
    </message>
    <message>
        <source>vel type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>速度类型</source>
        <translation>Velocity type</translation>
    </message>
    <message>
        <source>latency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>延迟值</source>
        <translation>A measure of latency in the velocity time tag,in seconds.Subtracting latency from epoch time gives accurate velocity.</translation>
    </message>
    <message>
        <source>age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hor spd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>对地水平速度</source>
        <translation>Horizontal speed over ground</translation>
    </message>
    <message>
        <source>trk gnd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>运动方向(真北)</source>
        <translation>Actual direction of motion over ground(track over ground) with respect to True North</translation>
    </message>
    <message>
        <source>vert spd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>垂直速度 </source>
        <translation>Vertical speed,m/s</translation>
    </message>
    <message>
        <source>verspd std</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高程速度标准差</source>
        <translation>Standard deviation of elevation and velocity</translation>
    </message>
    <message>
        <source>Horspd std</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>水平速度标准差</source>
        <translation>Standard deviation of horizontal speed</translation>
    </message>
</context>
<context>
    <name>BestposTable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>sol status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pos type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>纬度</source>
        <translation>Latitude,degrees</translation>
    </message>
    <message>
        <source>lon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>经度</source>
        <translation>Longitude,degrees</translation>
    </message>
    <message>
        <source>hgt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>海拔高</source>
        <translation>Altitude</translation>
    </message>
    <message>
        <source>undulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>大地水准面差距- 大地水准面和WGS84 椭球面之间的距离</source>
        <translation>Geoid undulation,the distance between the geoid and the WGS84 ellipsoid,meters</translation>
    </message>
    <message>
        <source>datum id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>坐标系 ID 号，当前仅支持WGS84</source>
        <translation>Datum ID,only WGS84(binary = 61) is supported for now</translation>
    </message>
    <message>
        <source>lat σ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>纬度标准差</source>
        <translation>Standard deviation of latitude</translation>
    </message>
    <message>
        <source>lon σ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>经度标准差</source>
        <translation>Standard deviation of longitude</translation>
    </message>
    <message>
        <source>hgt σ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高度标准差</source>
        <translation>Height standard deviation</translation>
    </message>
    <message>
        <source>stn id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>基站 ID</source>
        <translation>Base station ID</translation>
    </message>
    <message>
        <source>diff_age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>差分龄期</source>
        <translation>Differential age</translation>
    </message>
    <message>
        <source>sol_age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解的龄期</source>
        <translation>Solution age</translation>
    </message>
    <message>
        <source>SVs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>跟踪的卫星数</source>
        <translation>Number of satellites tracked</translation>
    </message>
    <message>
        <source>solnSVs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在解中使用的卫星数</source>
        <translation>Number of satellites used in solution</translation>
    </message>
    <message>
        <source>Reserved1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留</source>
        <translation>Reserved</translation>
    </message>
    <message>
        <source>Reserved2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reserved3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ext sol stat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>扩展解的状态</source>
        <translation>Extended solution status</translation>
    </message>
    <message>
        <source>Galileo sig mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Galileo 使用的信号掩码</source>
        <translation>Galileo signal mask,refer to Table 6-45 Galileo Signal Mask</translation>
    </message>
    <message>
        <source>GPS, GLONASS and BDS sig mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS, GLONASS 和 BDS 使用的信号掩码</source>
        <translation>GPS,GLONASS and BDS signal mask</translation>
    </message>
</context>
<context>
    <name>BestsatsTable</name>
    <message>
        <source>总数</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>卫星系统</source>
        <translation>Satellite System</translation>
    </message>
    <message>
        <source>卫星ID号</source>
        <translation>Satellite ID</translation>
    </message>
</context>
<context>
    <name>BestvelTable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>sol status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解的状态</source>
        <translation>Solution Status</translation>
    </message>
    <message>
        <source>vel type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>速度类型</source>
        <translation>Velocity type</translation>
    </message>
    <message>
        <source>latency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>根据速度时标计算的延迟值，以秒为单位。用历元时间减去延迟可得到更准确的速度结果。</source>
        <translation>A measure of latency in the velocity time tag,in seconds.Subtracting latency from epoch time gives accurate velocity.</translation>
    </message>
    <message>
        <source>age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>差分龄期</source>
        <translation>Differential age</translation>
    </message>
    <message>
        <source>hor spd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>对地水平速度</source>
        <translation>Horizontal speed over ground</translation>
    </message>
    <message>
        <source>trk gnd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相对于真北的实际对地运动方向</source>
        <translation>Actual direction of motion over ground(track over ground) with respect to True North</translation>
    </message>
    <message>
        <source>vert spd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>垂直速度，m/s，正值表示高度增加（向上），负值表示高度下降
（向下）</source>
        <translation>Vertical speed,m/s,positive indicates increasing altitude(up) and negative indicates decreasing altitude(down)</translation>
    </message>
    <message>
        <source>Reserved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留位</source>
        <translation>Reserved</translation>
    </message>
</context>
<context>
    <name>BestxyzTable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>sol status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解状态</source>
        <translation>Solution Status</translation>
    </message>
    <message>
        <source>pos type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>位置类型</source>
        <translation>Position type</translation>
    </message>
    <message>
        <source>P-X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X 轴坐标</source>
        <translation>X-coordinate of position</translation>
    </message>
    <message>
        <source>P-Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y 轴坐标</source>
        <translation>Y-coordinate of position</translation>
    </message>
    <message>
        <source>P-Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z 轴坐标</source>
        <translation>Z-coordinate of position</translation>
    </message>
    <message>
        <source>P-X σ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X 轴坐标标准差</source>
        <translation>Standard deviation of P-X</translation>
    </message>
    <message>
        <source>P-Y σ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y 轴坐标标准差</source>
        <translation>Standard deviation of P-Y</translation>
    </message>
    <message>
        <source>P-Z σ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z 轴坐标标准差</source>
        <translation>Standard deviation of P-Z</translation>
    </message>
    <message>
        <source>V-sol status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解的状态</source>
        <translation>Solution status</translation>
    </message>
    <message>
        <source>vel type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>速度类型</source>
        <translation>Velocity type</translation>
    </message>
    <message>
        <source>V-X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X 轴速度</source>
        <translation>Velocity along X-axis</translation>
    </message>
    <message>
        <source>V-Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y 轴速度</source>
        <translation>Velocity along Y-axis</translation>
    </message>
    <message>
        <source>V-Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z 轴速度</source>
        <translation>Velocity along Z-axis</translation>
    </message>
    <message>
        <source>V-X σ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X 轴速度标准差</source>
        <translation>Standard deviation of V-X</translation>
    </message>
    <message>
        <source>V-Y σ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y 轴速度标准差</source>
        <translation>Standard deviation of V-Y</translation>
    </message>
    <message>
        <source>V-Z σ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z 轴速度标准差</source>
        <translation>Standard deviation of V-Z</translation>
    </message>
    <message>
        <source>stn ID </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>基站 ID</source>
        <translation>Base station ID</translation>
    </message>
    <message>
        <source>V-latency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>根据速度时标计算的延迟值，以秒为单位。用历元时间减去延迟可得到更准确的速度结果。</source>
        <translation>A measure of latency in the velocity time tag,in seconds.Subtracting latency from epoch time gives accurate velocity.</translation>
    </message>
    <message>
        <source>diff_age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>差分龄期</source>
        <translation>Differential age</translation>
    </message>
    <message>
        <source>sol_age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解的龄期</source>
        <translation>Solution age</translation>
    </message>
    <message>
        <source>#SVs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>跟踪的卫星数</source>
        <translation>Number of satellites tracked</translation>
    </message>
    <message>
        <source>#solnSVs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在解中使用的卫星数</source>
        <translation>Number of satellites used in solution</translation>
    </message>
    <message>
        <source>#ggL1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L1/G1/B1 信号参与解算的卫星数</source>
        <translation>Number of satellites with L1/G1/B1 signals used in solution</translation>
    </message>
    <message>
        <source>#solnMultiSVs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L1/G1/B1/E1 信号参与解算的卫星
数</source>
        <translation>Number of satellites with L1/G1/B1/E1 signals used in solution</translation>
    </message>
    <message>
        <source>Reserved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留</source>
        <translation>Reserved</translation>
    </message>
    <message>
        <source>ext sol stat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>扩展解的状态</source>
        <translation>Extended solution status</translation>
    </message>
    <message>
        <source>Galileo sig mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Galileo 使用的信号掩码</source>
        <translation>Galileo signal mask</translation>
    </message>
    <message>
        <source>GPS,GLONASS and BDS sig mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS, GLONASS 和 BDS 使用的信号掩码</source>
        <translation>GPS,GLONASS and BDS signal mask</translation>
    </message>
</context>
<context>
    <name>FwinfoTable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source># comp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>接收机或板卡等信息数目</source>
        <translation>Number of receiver or board information</translation>
    </message>
    <message>
        <source>type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>产品类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>接收机型号</source>
        <translation>Receiver model</translation>
    </message>
    <message>
        <source>psn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>产品 PN 号和序列号</source>
        <translation>PN and Serial Number</translation>
    </message>
    <message>
        <source>hw version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>硬件版本</source>
        <translation>Hardware version</translation>
    </message>
    <message>
        <source>sw version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>固件版本</source>
        <translation>Firmware version</translation>
    </message>
    <message>
        <source>boot version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boot 和 BB 版本</source>
        <translation>Boot and BB version</translation>
    </message>
    <message>
        <source>efuse ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>板卡 ID</source>
        <translation>Efuse ID</translation>
    </message>
    <message>
        <source>comp time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>固件编译日期</source>
        <translation>compile time</translation>
    </message>
</context>
<context>
    <name>GAT</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>TimeQuality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间质量，精度级别如下：0：时间未知,1：粗略（毫秒级精度）,2：外推（微秒级精度）,3：精确（3D正常定位或定点授时模式，纳秒级精度）</source>
        <translation>Time quality, accuracy levels are as follows: 0: unknown time, 1: rough (millisecond accuracy), 2: extrapolation (microsecond accuracy), 3: accuracy (3D normal positioning or fixed-point timing mode, nanosecond accuracy)</translation>
    </message>
    <message>
        <source>Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>周数，无效则为空</source>
        <translation>Weeks, null if invalid</translation>
    </message>
    <message>
        <source>Sow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>周内秒（小数点后9位，ns精度），无效则为空</source>
        <translation>Seconds in the week (9 digits after the decimal point, NS precision), if it is invalid, it is empty</translation>
    </message>
    <message>
        <source>GalTotalSec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Galileo 系统总秒数</source>
        <translation>Total seconds of Galileo System</translation>
    </message>
    <message>
        <source>GPSWeek</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS周数，无效则为空</source>
        <translation>GPS weeks, null if invalid</translation>
    </message>
    <message>
        <source>GPSSow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS周内秒（小数点后9位，ns精度），无效则为空</source>
        <translation>GPS seconds in the week (9 digits after the decimal point, NS accuracy), if invalid, it is empty</translation>
    </message>
    <message>
        <source>Lsf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>闰秒</source>
        <translation>Leap second</translation>
    </message>
    <message>
        <source>lsfFlag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>闰秒有效标志0：未知,1：用户配置或默认值,2：由其它GNSS系统同步获得,3：本系统电文播发闰秒参数</source>
        <translation>Leap second valid flag 0: unknown, 1: user configuration or default value, 2: synchronously obtained by other GNSS systems, 3: leap second parameters advertised in messages of this system</translation>
    </message>
</context>
<context>
    <name>GGATable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>utc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hhmmss.ss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协调世界时</source>
        <translation>Coordinated Universal Time (UTC)</translation>
    </message>
    <message>
        <source>lat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ddmm.mmmmmmmm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lat dir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N-北纬，S-南纬</source>
        <translation>N-North latitude, S-South latitude</translation>
    </message>
    <message>
        <source>lon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dddmm.mmmmmmmm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lon dir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E-东经，W-西经</source>
        <translation>E-East longitude, W-West longitude</translation>
    </message>
    <message>
        <source>qual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0-无效,1-定位有效,2-差分定位有效,3-PPS模式,定位有效,4-RTK模式,5-浮动RTK,6-估算模式,7-手动输入模式,8-模拟器模式</source>
        <translation>0-Invalid 1-Fix valid 2-Differential mode, fix valid 3-PPS mode, fix valid 4 RTK mode 5 Float RTK 6-Estimated mode 7-Manual input mode 8-Simulator mode</translation>
    </message>
    <message>
        <source># sats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用于解算的卫星数</source>
        <translation>Number of satellites in use</translation>
    </message>
    <message>
        <source>hdop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>水平精度因子</source>
        <translation>Horizontal Dilution of Precision</translation>
    </message>
    <message>
        <source>alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>基于参考海拔高度</source>
        <translation>Altitude re: mean-sea-level</translation>
    </message>
    <message>
        <source>a-units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M=Meters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>undulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>等于椭球高-海平面高程</source>
        <translation>Geoidal separation = ellipsoidal height - height above mean-sea-level</translation>
    </message>
    <message>
        <source>u-units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>差分数据龄期</source>
        <translation>Age of differential data</translation>
    </message>
    <message>
        <source>stn ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>差分基站ID</source>
        <translation>Differential reference station ID</translation>
    </message>
</context>
<context>
    <name>GLLTable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>lat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ddmm.mmmmmmmm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lat dir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N-北纬，S-南纬</source>
        <translation>N-North latitude, S-South latitude</translation>
    </message>
    <message>
        <source>lon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dddmm.mmmmmmmm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lon dir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E-东经，W-西经</source>
        <translation>E-East longitude, W-West longitude</translation>
    </message>
    <message>
        <source>Utc </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hhmmss.ss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协调世界时</source>
        <translation>Coordinated Universal Time (UTC)</translation>
    </message>
    <message>
        <source>Valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A-数据有效，V-数据无效</source>
        <translation>A-Data valid; V-Data invalid</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A-单点模式，D-差分模式，N-数据无效</source>
        <translation>A-Single point positioning, D-Differential mode, N-Data not valid</translation>
    </message>
</context>
<context>
    <name>GLT</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>TimeQuality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间质量，精度级别如下：0：时间未知,1：粗略（毫秒级精度）,2：外推（微秒级精度）,3：精确（3D正常定位或定点授时模式，纳秒级精度）</source>
        <translation>Time quality, accuracy levels are as follows: 0: unknown time, 1: rough (millisecond accuracy), 2: extrapolation (microsecond accuracy), 3: accuracy (3D normal positioning or fixed-point timing mode, nanosecond accuracy)</translation>
    </message>
    <message>
        <source>day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>天数，无效则为空</source>
        <translation>Days, null if invalid</translation>
    </message>
    <message>
        <source>tod</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>天内秒（小数点后9位，ns精度），无效则为空</source>
        <translation>Seconds within days (9 digits after the decimal point, NS precision), if it is invalid, it is empty</translation>
    </message>
    <message>
        <source>GloTotalSec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GlONASS 总秒数</source>
        <translation>GLONASS total seconds</translation>
    </message>
    <message>
        <source>GPSWeek</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS周数，无效则为空</source>
        <translation>GPS weeks, null if invalid</translation>
    </message>
    <message>
        <source>GPSSow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS周内秒（小数点后9位，ns精度），无效则为空</source>
        <translation>GPS seconds in the week (9 digits after the decimal point, NS accuracy), if invalid, it is empty</translation>
    </message>
    <message>
        <source>Lsf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>闰秒</source>
        <translation>leap second</translation>
    </message>
    <message>
        <source>lsfFlag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>闰秒有效标志0：未知,1：用户配置或默认值,2：由其它GNSS系统同步获得,3：本系统电文播发闰秒参数</source>
        <translation>Leap second valid flag 0: unknown, 1: user configuration or default value, 2: synchronously obtained by other GNSS systems, 3: leap second parameters advertised in messages of this system</translation>
    </message>
</context>
<context>
    <name>GPT</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>TimeQuality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间质量，精度级别如下：0：时间未知,1：粗略（毫秒级精度）,2：外推（微秒级精度）,3：精确（3D正常定位或定点授时模式，纳秒级精度）</source>
        <translation>Time quality, accuracy levels are as follows: 0: unknown time, 1: rough (millisecond accuracy), 2: extrapolation (microsecond accuracy), 3: accuracy (3D normal positioning or fixed-point timing mode, nanosecond accuracy)</translation>
    </message>
    <message>
        <source>Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>周数，无效则为空</source>
        <translation>Weeks, null if invalid</translation>
    </message>
    <message>
        <source>Sow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>周内秒（小数点后9位，ns精度），无效则为空</source>
        <translation>Seconds in the week (9 digits after the decimal point, NS precision), if it is invalid, it is empty</translation>
    </message>
    <message>
        <source>GpsTotalSec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS 总秒数，从 GPS 的 1980 年开始的总秒数</source>
        <translation>GPS total seconds, total seconds since 1980</translation>
    </message>
    <message>
        <source>Lsf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>闰秒</source>
        <translation>Leap second</translation>
    </message>
    <message>
        <source>LsfFlag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>闰秒有效标志0：未知,1：用户配置或默认值,2：由其它GNSS系统同步获得,3：本系统电文播发闰秒参数</source>
        <translation>Leap second valid flag 0: unknown, 1: user configuration or default value, 2: synchronously obtained by other GNSS systems, 3: leap second parameters advertised in messages of this system</translation>
    </message>
</context>
<context>
    <name>GSTtable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>utc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hhmmss.ss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>位置对应的 UTC 时间</source>
        <translation>UTC time of the position</translation>
    </message>
    <message>
        <source>rms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用于定位计算的伪距标准差，RMS</source>
        <translation>Standard deviation of pseudoranges and DGNSS corrections inputs to the navigation process (RMS value)</translation>
    </message>
    <message>
        <source>smjr std</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>误差椭圆的长半轴</source>
        <translation>Standard deviation of semi-major axis of error ellipse</translation>
    </message>
    <message>
        <source>smnr std</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>误差椭圆的短半轴</source>
        <translation>Standard deviation of semi-minor axis of error ellipse</translation>
    </message>
    <message>
        <source>orient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>误差椭圆的方向</source>
        <translation>Orientation of semi-major axis of error ellipse</translation>
    </message>
    <message>
        <source>lat std</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>纬度误差的标准差</source>
        <translation>Standard deviation of latitude error</translation>
    </message>
    <message>
        <source>lon std </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>经度误差的标准差</source>
        <translation>Standard deviation of longitude error</translation>
    </message>
    <message>
        <source>alt std</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高度误差的标准差</source>
        <translation>Standard deviation of altitude error</translation>
    </message>
</context>
<context>
    <name>GSVTable</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;每次传送最多为4颗卫星，传送的语句总数和传送的语句号在前两个字段中显示&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>Each message contains up to four satellites. The total number of sentences transmitted and the number of sentences transmitted are displayed in the first two fields</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;可视卫星总数：&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>Total number of satellites in view:</translation>
    </message>
    <message>
        <source>卫星系统</source>
        <translation>Satellite system</translation>
    </message>
    <message>
        <source>卫星号</source>
        <translation>Satellite ID</translation>
    </message>
    <message>
        <source>高度角[deg]</source>
        <translation>Elevation[deg]</translation>
    </message>
    <message>
        <source>方位角[deg]</source>
        <translation>Azimuth[deg]</translation>
    </message>
</context>
<context>
    <name>Galiontable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>a0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alpha 参数的 1 阶项</source>
        <translation>1st order term of alpha parameter</translation>
    </message>
    <message>
        <source>a1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alpha 参数的 2 阶项</source>
        <translation>2st order term of alpha parameter</translation>
    </message>
    <message>
        <source>a2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alpha 参数的 3 阶项</source>
        <translation>3st order term of alpha parameter</translation>
    </message>
    <message>
        <source>SF1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Region 1 的电离层干扰标志</source>
        <translation>Ionospheric disturbance flag for Region 1</translation>
    </message>
    <message>
        <source>SF2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Region 2 的电离层干扰标志</source>
        <translation>Ionospheric disturbance flag for Region 2</translation>
    </message>
    <message>
        <source>SF3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Region 3 的电离层干扰标志</source>
        <translation>Ionospheric disturbance flag for Region 3</translation>
    </message>
    <message>
        <source>SF4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Region 4 的电离层干扰标志</source>
        <translation>Ionospheric disturbance flag for Region 4</translation>
    </message>
    <message>
        <source>SF5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Region 5 的电离层干扰标志</source>
        <translation>Ionospheric disturbance flag for Region 5</translation>
    </message>
</context>
<context>
    <name>GalutcTable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>A0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Galileo 时相对于 UTC 的钟差</source>
        <translation>Clock bias of Galileo time relative to UTC</translation>
    </message>
    <message>
        <source>A1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Galileo 时相对于 UTC 的钟速 D</source>
        <translation>Clock rate of Galileo time relative to UTC</translation>
    </message>
    <message>
        <source>deltat ls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新的闰秒生效前 Galileo 时相对于UTC 的累积闰秒改正数</source>
        <translation>Existing leap seconds of Galileo time relative to UTC before the next leap second occurs</translation>
    </message>
    <message>
        <source>tot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC 参数的参考时间</source>
        <translation>UTC parameters reference time</translation>
    </message>
    <message>
        <source>utc wn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC 参考周数</source>
        <translation>UTC reference week number</translation>
    </message>
    <message>
        <source>ulWNlsf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新的闰秒值生效 Galileo 周计数</source>
        <translation>Future week number when a new leap second occurs </translation>
    </message>
    <message>
        <source>dn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新的闰秒生效的周内日计数</source>
        <translation>Future day number in the week when a new leap second occurs</translation>
    </message>
    <message>
        <source>deltat lsf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新的闰秒生效后 Galileo 时相对于UTC 的累积闰秒改正数</source>
        <translation>Future leap seconds of Galileo time relative to UTC after the new leap second is added.</translation>
    </message>
    <message>
        <source>dA0g</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Galileo时间系统与GPST系统转换参数常数项</source>
        <translation>The constant term of the conversion parameter between Galileo time and GPS time</translation>
    </message>
    <message>
        <source>dA1g</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Galileo时间系统与GPST系统转换参数的1阶项</source>
        <translation>The first order term of the conversion parameter between Galileo time and GPS time</translation>
    </message>
    <message>
        <source>ulT0g</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Galileo 时间系统与 GPST 系统转换参考周内秒</source>
        <translation>The reference second of week used to convert between Galileo time and GPS time.</translation>
    </message>
    <message>
        <source>ulWN0g</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Galileo 时间系统与 GPST 系统转换参考周计数</source>
        <translation>The reference week number used to convert between Galileo time and GPS time.</translation>
    </message>
</context>
<context>
    <name>GnhprTable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>utc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC 时间</source>
        <translation>UTC time</translation>
    </message>
    <message>
        <source>heading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0～360°</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>航向角</source>
        <translation>Heading angle</translation>
    </message>
    <message>
        <source>pitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-90～90°</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>俯仰角</source>
        <translation>Pitch angle</translation>
    </message>
    <message>
        <source>roll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>横滚角</source>
        <translation>Roll angle</translation>
    </message>
    <message>
        <source>QF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解状态</source>
        <translation>Solution quality indicator</translation>
    </message>
    <message>
        <source>sat No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>卫星号</source>
        <translation>Satellite number</translation>
    </message>
    <message>
        <source>age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>差分龄期</source>
        <translation>Age of correction data</translation>
    </message>
    <message>
        <source>stn ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>基准站 ID</source>
        <translation>Base station ID</translation>
    </message>
</context>
<context>
    <name>GpsionTable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>a0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alpha 参数常数项</source>
        <translation>Constant term of alpha parameter</translation>
    </message>
    <message>
        <source>a1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alpha 参数的 1 阶项</source>
        <translation>1st order term of alpha parameter</translation>
    </message>
    <message>
        <source>a2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alpha 参数的2 阶项</source>
        <translation>2st order term of alpha parameter</translation>
    </message>
    <message>
        <source>a3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alpha 参数的 3 阶项</source>
        <translation>3st order term of alpha parameter</translation>
    </message>
    <message>
        <source>b0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beta 参数的常数项</source>
        <translation>Constant term of beta parameter</translation>
    </message>
    <message>
        <source>b1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beta 参数的 1 阶项</source>
        <translation>1st order term of beta parameter</translation>
    </message>
    <message>
        <source>b2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beta 参数的 2 阶项</source>
        <translation>2st order term of beta parameter</translation>
    </message>
    <message>
        <source>b3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beta 参数的 3 阶项</source>
        <translation>3st order term of beta parameter</translation>
    </message>
    <message>
        <source>usSVID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解出电离层参数的卫星号</source>
        <translation>ID of satellites used to calculate onosphere parameters</translation>
    </message>
    <message>
        <source>usWeek</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解出电离层参数时的时间对应的GPS 周</source>
        <translation>GPS week when calculating the ionosphere parameters</translation>
    </message>
    <message>
        <source>ulSec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解除电离层参数时的时间对应的GPS 秒</source>
        <translation>GPS second when calculating the ionosphere parameters,milliseconds</translation>
    </message>
    <message>
        <source>reserved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留</source>
        <translation>Reserved</translation>
    </message>
</context>
<context>
    <name>GpsutcTable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>utc wn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC 参考周数</source>
        <translation>UTC reference week number</translation>
    </message>
    <message>
        <source>tot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC 参数的参考时间</source>
        <translation>UTC parameters reference time</translation>
    </message>
    <message>
        <source>A0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPST 相对于 UTC 的钟差</source>
        <translation>Clock bias of GPST relative to UTC</translation>
    </message>
    <message>
        <source>A1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPST 相对于 UTC 的钟速</source>
        <translation>Clock rate of GPST relative to UTC</translation>
    </message>
    <message>
        <source>wn lsf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新的闰秒生效的周计数</source>
        <translation>Future week number when a new leap second occurs(based on GPST)</translation>
    </message>
    <message>
        <source>dn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新的闰秒生效的周内日计数</source>
        <translation>Future day number in the week when a new leap second occurs</translation>
    </message>
    <message>
        <source>deltat ls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新的闰秒生效前 GPST 相对于UTC 的累积闰秒改正数</source>
        <translation>Existing leap seconds of GPST relative to UTC before rhe next leap second occurs</translation>
    </message>
    <message>
        <source>deltat lsf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新的闰秒生效后 GPST 相对于UTC 的累积闰秒改正数</source>
        <translation>Future leap seconds of GPST relative to UTC after the new leap second is added.</translation>
    </message>
    <message>
        <source>deltat utc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPST 相对于 UTC 时间差</source>
        <translation>Time offset of GPST relative to UTC</translation>
    </message>
    <message>
        <source>reserved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留</source>
        <translation>Reserved</translation>
    </message>
</context>
<context>
    <name>HDT</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>heading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>航向角，deg</source>
        <translation>Heading, degrees</translation>
    </message>
    <message>
        <source>TRUE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>真北</source>
        <translation>True north</translation>
    </message>
</context>
<context>
    <name>HeadingTable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>sol stat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解状态</source>
        <translation>Solution Status</translation>
    </message>
    <message>
        <source>pos type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>位置类型</source>
        <translation>Position type</translation>
    </message>
    <message>
        <source>length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 - 3000 m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>基线长</source>
        <translation>Baseline length</translation>
    </message>
    <message>
        <source>heading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 - 360deg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>航向</source>
        <translation>Heading</translation>
    </message>
    <message>
        <source>pitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>±90 deg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>俯仰</source>
        <translation>Pitch</translation>
    </message>
    <message>
        <source>Reserved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留</source>
        <translation>Reserved</translation>
    </message>
    <message>
        <source>hdgstddev</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>航向标准偏差</source>
        <translation>Standard deviation of heading</translation>
    </message>
    <message>
        <source>ptchstddev</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>俯仰标准偏差</source>
        <translation>Standard deviation of pitch</translation>
    </message>
    <message>
        <source>stn id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>基站 ID</source>
        <translation>Base station ID</translation>
    </message>
    <message>
        <source>#SVs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>跟踪的卫星数</source>
        <translation>Number of satellites tracked</translation>
    </message>
    <message>
        <source>#solnSVs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用的卫星数</source>
        <translation>Number of satellites used in solution</translation>
    </message>
    <message>
        <source>#obs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>截止高度角以上的卫星数</source>
        <translation>Number of satellites above the elevation mask angle</translation>
    </message>
    <message>
        <source>#multi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>截止高度角以上有 L2 观测的卫星数</source>
        <translation>Number of satellites above the elevation mask angle with L2 signal</translation>
    </message>
    <message>
        <source>ext sol stat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>扩展解的状态</source>
        <translation>Extended solution status</translation>
    </message>
    <message>
        <source>Galileo sigmask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Galileo使用的信号掩码。</source>
        <translation>Galileo signal mask</translation>
    </message>
    <message>
        <source>GPS GLONASS and BDS sigmask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS, GLONASS 和 BDS 使用的信号掩码 </source>
        <translation>GPS,GLONASS and BDS signal mask</translation>
    </message>
</context>
<context>
    <name>HeadingTable2</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>sol stat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解状态</source>
        <translation>Solution status</translation>
    </message>
    <message>
        <source>pos type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>位置类型</source>
        <translation>Position type</translation>
    </message>
    <message>
        <source>length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 - 3000 m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>基线长</source>
        <translation>Baseline length</translation>
    </message>
    <message>
        <source>heading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 - 360deg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>航向</source>
        <translation>Heading</translation>
    </message>
    <message>
        <source>pitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>±90 deg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>俯仰</source>
        <translation>Pitch</translation>
    </message>
    <message>
        <source>Reserved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留</source>
        <translation>Reserved</translation>
    </message>
    <message>
        <source>hdgstddev</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>航向标准偏差</source>
        <translation>Standard deviation of heading</translation>
    </message>
    <message>
        <source>ptchstddev</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>俯仰标准偏差</source>
        <translation>Standard deviation of pitch</translation>
    </message>
    <message>
        <source>stn id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>基站 ID</source>
        <translation>Base station ID</translation>
    </message>
    <message>
        <source>#SVs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>跟踪的卫星数</source>
        <translation>Number of satellites tracked</translation>
    </message>
    <message>
        <source>#solnSVs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用的卫星数</source>
        <translation>Number of satellites used in solution</translation>
    </message>
    <message>
        <source>#obs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>截止高度角以上的卫星数</source>
        <translation>Number of satellites above the elevation mask angle</translation>
    </message>
    <message>
        <source>#multi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>截止高度角以上有 L2 观测的卫星数</source>
        <translation>Number of satellites above the elevation mask angle with L2 signal</translation>
    </message>
    <message>
        <source>ext sol stat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>扩展解的状态</source>
        <translation>Extended solution status</translation>
    </message>
    <message>
        <source>Galileo sigmask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Galileo使用的信号掩码。</source>
        <translation>Galileo signal mask</translation>
    </message>
    <message>
        <source>GPS GLONASS and
BDS sigmask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS, GLONASS 和 BDS 使用的信号掩码</source>
        <translation>GPS,GLONASS and BDS signal mask</translation>
    </message>
</context>
<context>
    <name>InspvaTable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GNSS 周</source>
        <translation>GNSS Week</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>周秒</source>
        <translation>Weekly seconds</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>纬度</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>经度</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>椭球高</source>
        <translation>Heignt</translation>
    </message>
    <message>
        <source>North Velocity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>北向速度</source>
        <translation>North velocity</translation>
    </message>
    <message>
        <source>East Velocity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>东向速度</source>
        <translation>East velocity</translation>
    </message>
    <message>
        <source>Up Velocity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>天向速度</source>
        <translation>Up velocity</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>横滚角</source>
        <translation>Roll angle</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>俯仰角</source>
        <translation>Pitch angle</translation>
    </message>
    <message>
        <source>Azimuth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>航向角</source>
        <translation>Heading angle</translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INS 状态</source>
        <translation>INS status</translation>
    </message>
</context>
<context>
    <name>JAM</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>GPS WeekNumber</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS Week number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS 周内秒，单位：s</source>
        <translation>GPS seconds of the week, unit: s</translation>
    </message>
    <message>
        <source>decpStatus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>欺骗信号检测状态 0：欺骗信号检测未被触发 1：轻微欺骗 2：严重欺骗</source>
        <translation>Spoofing detection status 0: spoofing detection not triggered 1: slight spoofing 2: serious spoofing</translation>
    </message>
    <message>
        <source>decpType</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>软件暂未实现</source>
        <translation>Reserved</translation>
    </message>
    <message>
        <source>Chan1Stat1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道1干扰检测状态1</source>
        <translation>Channel 1 interference detection status 1</translation>
    </message>
    <message>
        <source>Chan1Stat2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道1干扰检测状态2</source>
        <translation>Channel 1 interference detection status 2</translation>
    </message>
    <message>
        <source>Chan1Stat3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道1干扰检测状态3</source>
        <translation>Channel 1 interference detection status 3</translation>
    </message>
    <message>
        <source>Chan2Stat1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道2干扰检测状态1</source>
        <translation>Channel 2 interference detection status 1</translation>
    </message>
    <message>
        <source>Chan2Stat2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道2干扰检测状态2</source>
        <translation>Channel 2 interference detection status 2</translation>
    </message>
    <message>
        <source>Chan2Stat3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道2干扰检测状态3</source>
        <translation>Channel 2 interference detection status 3</translation>
    </message>
    <message>
        <source>Chan3Stat1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道3干扰检测状态1</source>
        <translation>Channel 3 interference detection status 1</translation>
    </message>
    <message>
        <source>Chan3Stat2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道3干扰检测状态2</source>
        <translation>Channel 3 interference detection status 2</translation>
    </message>
    <message>
        <source>Chan3Stat3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道3干扰检测状态3</source>
        <translation>Channel 3 interference detection status 3</translation>
    </message>
    <message>
        <source>Chan4Stat1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道4干扰检测状态1</source>
        <translation>Channel 4 interference detection status 1</translation>
    </message>
    <message>
        <source>Chan4Stat2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道4干扰检测状态2</source>
        <translation>Channel 4 interference detection status 2</translation>
    </message>
    <message>
        <source>Chan4Stat3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道4干扰检测状态3</source>
        <translation>Channel 4 interference detection status 3</translation>
    </message>
    <message>
        <source>Chan5Stat1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道5干扰检测状态1</source>
        <translation>Channel 5 interference detection status 1</translation>
    </message>
    <message>
        <source>Chan5Stat2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道5干扰检测状态2</source>
        <translation>Channel 5 interference detection status 2</translation>
    </message>
    <message>
        <source>Chan5Stat3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道5干扰检测状态3</source>
        <translation>Channel 5 interference detection status 3</translation>
    </message>
    <message>
        <source>Chan6Stat1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道6干扰检测状态1</source>
        <translation>Channel 6 interference detection status 1</translation>
    </message>
    <message>
        <source>Chan6Stat2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道6干扰检测状态2</source>
        <translation>Channel 6 interference detection status 2</translation>
    </message>
    <message>
        <source>Chan6Stat3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道6干扰检测状态3</source>
        <translation>Channel 6 interference detection status 3</translation>
    </message>
</context>
<context>
    <name>LSINFO</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输出闰秒信息所对应的系统 GPS 0 BDS:1 GAL:2 GLO:3</source>
        <translation>System corresponding to leap second information GPS 0 BDS:1 GAL:2 GLO:3</translation>
    </message>
    <message>
        <source>flag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>闰秒信息有效标志 0: 无效 1: 有效</source>
        <translation>Leap second information valid flag 0: invalid 1: valid</translation>
    </message>
    <message>
        <source>week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>周数</source>
        <translation>Week number</translation>
    </message>
    <message>
        <source>sow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>周内秒</source>
        <translation>Seconds of week</translation>
    </message>
    <message>
        <source>currLeapSec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前闰秒</source>
        <translation>Current leap second</translation>
    </message>
    <message>
        <source>leapSecAdj</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>发生闰秒调整之后的闰秒值</source>
        <translation>Leap second value after leap second adjustment</translation>
    </message>
</context>
<context>
    <name>MatchedposTable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>sol status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解算状态</source>
        <translation>Solution status</translation>
    </message>
    <message>
        <source>pos type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>位置类型</source>
        <translation>Position type</translation>
    </message>
    <message>
        <source>lat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>纬度</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>lon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>经度</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>hgt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>海拔高</source>
        <translation>Altitude</translation>
    </message>
    <message>
        <source>undulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>大地水准面差距-大地水准面和WGS84椭球（米之间的距离</source>
        <translation>Undulation-the distance between the geoid and the WGS84 ellipsoid </translation>
    </message>
    <message>
        <source>datum id#</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>坐标系 ID</source>
        <translation>Datum ID</translation>
    </message>
    <message>
        <source>lat σ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>纬度标准差</source>
        <translation>Standard deviation of latitude</translation>
    </message>
    <message>
        <source>lon σ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>经度标准差</source>
        <translation>Standard deviation of longitude</translation>
    </message>
    <message>
        <source>hgt σ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高度标准差</source>
        <translation>Standard deviation of height</translation>
    </message>
    <message>
        <source>stn id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>基站 ID</source>
        <translation>Base station ID</translation>
    </message>
    <message>
        <source>diff_age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>差分龄期</source>
        <translation>Differential age</translation>
    </message>
    <message>
        <source>sol_age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解的龄期</source>
        <translation>Solution age</translation>
    </message>
    <message>
        <source>#SVs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>跟踪的卫星数</source>
        <translation>Number of satellites tracked</translation>
    </message>
    <message>
        <source>#solnSVs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用的卫星数</source>
        <translation>Number of satellites used in solution</translation>
    </message>
    <message>
        <source>Reserved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留</source>
        <translation>Reserved</translation>
    </message>
    <message>
        <source>ext sol stat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>扩展解的状态</source>
        <translation>Extend solution status</translation>
    </message>
    <message>
        <source>Galileo sigmask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Galileo 使用的信号掩码</source>
        <translation>Galileo signal Mask</translation>
    </message>
    <message>
        <source>GPS GLONASS and
BDS sigmask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS, GLONASS 和 BDS 使用的信号掩码- 若为 0</source>
        <translation>GPS,GLONASS and BDS signal mask</translation>
    </message>
</context>
<context>
    <name>MatchedposTableh</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>sol status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解算状态</source>
        <translation>Solution status</translation>
    </message>
    <message>
        <source>pos type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>位置类型</source>
        <translation>Position type</translation>
    </message>
    <message>
        <source>lat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>纬度</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>lon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>经度</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>hgt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>海拔高</source>
        <translation>Altitude</translation>
    </message>
    <message>
        <source>undulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>大地水准面差距 - 大 地 水准 面 和
WGS84 椭球面之间的距离</source>
        <translation>Undulation-the distance between the geoid and the WGS84 ellipsoid </translation>
    </message>
    <message>
        <source>datum id#</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>坐标系 ID</source>
        <translation>Datum ID</translation>
    </message>
    <message>
        <source>lat σ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>纬度标准差</source>
        <translation>Standard deviation of latitude</translation>
    </message>
    <message>
        <source>lon σ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>经度标准差</source>
        <translation>Standard deviation of longitude</translation>
    </message>
    <message>
        <source>hgt σ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高度标准差</source>
        <translation>Standard deviation of height</translation>
    </message>
    <message>
        <source>stn id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>基站 ID</source>
        <translation>Base station ID</translation>
    </message>
    <message>
        <source>diff_age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>差分龄期</source>
        <translation>Differential age</translation>
    </message>
    <message>
        <source>sol_age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解的龄期</source>
        <translation>Solution age</translation>
    </message>
    <message>
        <source>#SVs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>跟踪的卫星数</source>
        <translation>Number of satellites tracked</translation>
    </message>
    <message>
        <source>#solnSVs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用的卫星数</source>
        <translation>Number of satellites used in solution</translation>
    </message>
    <message>
        <source>Reserved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留</source>
        <translation>Reserved</translation>
    </message>
    <message>
        <source>ext sol stat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>扩展解的状态</source>
        <translation>Extend solution status</translation>
    </message>
    <message>
        <source>Galileo sigmask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Galileo 使用的信号掩码</source>
        <translation>Galileo signal Mask</translation>
    </message>
    <message>
        <source>GPS GLONASS and
BDS sigmask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS, GLONASS 和 BDS 使用的信号掩码- 若为 0</source>
        <translation>GPS,GLONASS and BDS signal mask</translation>
    </message>
</context>
<context>
    <name>MsgBaseWidget</name>
    <message>
        <source>无解</source>
        <translation>No solution</translation>
    </message>
    <message>
        <source>位置由 FIX POSITION 命令指定</source>
        <translation>Position fixed by the FIX POSITION command</translation>
    </message>
    <message>
        <source>暂不支持</source>
        <translation>Not supported currently</translation>
    </message>
    <message>
        <source>速度由即时多普勒信息导出</source>
        <translation>Velocity computed using instantaneous Doppler</translation>
    </message>
    <message>
        <source>单点定位</source>
        <translation>Single point positioning</translation>
    </message>
    <message>
        <source>伪距差分解</source>
        <translation>Pseudorange differential solution</translation>
    </message>
    <message>
        <source>SBAS 定位</source>
        <translation>SBAS positioning</translation>
    </message>
    <message>
        <source>L1 浮点解</source>
        <translation>L1 float solution</translation>
    </message>
    <message>
        <source>消电离层浮点解</source>
        <translation>Ionosphere-free float solution</translation>
    </message>
    <message>
        <source>窄巷浮点解</source>
        <translation>Narrow-lane float solution</translation>
    </message>
    <message>
        <source>L1 固定解</source>
        <translation>L1 fixed solution</translation>
    </message>
    <message>
        <source>宽巷固定解</source>
        <translation>Wide-lane fixed solution</translation>
    </message>
    <message>
        <source>窄巷固定解</source>
        <translation>Narrow-lane fixed solution</translation>
    </message>
    <message>
        <source>惯导与单点定位组合解</source>
        <translation>Integrated solution of INS and single point positioning</translation>
    </message>
    <message>
        <source>惯导与伪距差分定位组合解</source>
        <translation>Integrated solution of INS and pseudorange differential positioning</translation>
    </message>
    <message>
        <source>惯导与载波相位差分浮点解组合解</source>
        <translation>Integrated solution of INS and RTK float</translation>
    </message>
    <message>
        <source>惯导与载波相位差分固定解组合解</source>
        <translation>Integrated solution of INS and RTK fix</translation>
    </message>
    <message>
        <source>纯惯导定位解</source>
        <translation>Inertial navigation solution</translation>
    </message>
    <message>
        <source>已解出</source>
        <translation>Solution computed</translation>
    </message>
    <message>
        <source>观测数据不足</source>
        <translation>Insufficient observation</translation>
    </message>
    <message>
        <source>无法收敛</source>
        <translation>No convergence, invalid solution</translation>
    </message>
    <message>
        <source>协方差矩阵的迹超过最大值</source>
        <translation>Covariance matrix trace exceeds maximum</translation>
    </message>
</context>
<context>
    <name>ObsvmTable</name>
    <message>
        <source>观测值总数：</source>
        <translation>Total number of observations:</translation>
    </message>
</context>
<context>
    <name>PPSTable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>timeRef</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内部评估 1PPS 相位误差的时间参考：0：无参考时间 1：时间参考由实时定位解算 2：时间参考由定点授时解算</source>
        <translation>Internal evaluation 1PPS phase error time reference: 0: no reference time 1: time reference is solved by real-time positioning 2: time reference is solved by fixed-point timing</translation>
    </message>
    <message>
        <source>phaseError</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>前一秒 1PPS 相位误差，单位 0.1ns</source>
        <translation>1PPS phase error in the previous second, unit: 0.1ns</translation>
    </message>
    <message>
        <source>clockError</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前使用系统与本地接收机时间的钟差，单位 0.1ns</source>
        <translation>Clock difference between the currently used system and the local receiver, unit: 0.1ns</translation>
    </message>
    <message>
        <source>clkDrift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时钟频偏，单位 0.1m/s</source>
        <translation>Clock frequency offset, unit: 0.1m/s</translation>
    </message>
</context>
<context>
    <name>PsrdopTable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>gdop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>几何精度因子</source>
        <translation>Geometric dilution of precision</translation>
    </message>
    <message>
        <source>pdop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>位置精度因子</source>
        <translation>Position dilution of precision</translation>
    </message>
    <message>
        <source>hdop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>水平精度因子</source>
        <translation>Horizontal Dilution of Precision</translation>
    </message>
    <message>
        <source>htdop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>水平位置和时间精度因子</source>
        <translation>Horizontal dilution of precision</translation>
    </message>
    <message>
        <source>tdop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间精度因子</source>
        <translation>Time dilution of precision</translation>
    </message>
    <message>
        <source>cutoff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>截止高度角</source>
        <translation>Elevation cutoff angle</translation>
    </message>
    <message>
        <source>#Prn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>跟踪卫星的总数</source>
        <translation>PRN number of tracked satellites</translation>
    </message>
</context>
<context>
    <name>PsrdopTable2</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>gdop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>几何精度因子</source>
        <translation>Geometric dilution of precision</translation>
    </message>
    <message>
        <source>pdop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>位置精度因子</source>
        <translation>Position dilution of precision</translation>
    </message>
    <message>
        <source>hdop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>水平精度因子</source>
        <translation>Horizontal Dilution of Precision</translation>
    </message>
    <message>
        <source>htdop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>水平位置和时间精度因子</source>
        <translation>Horizontal and time dilution of precision</translation>
    </message>
    <message>
        <source>tdop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间精度因子</source>
        <translation>Time dilution of precision</translation>
    </message>
    <message>
        <source>cutoff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>截止高度角</source>
        <translation>Elevation cutoff angle</translation>
    </message>
    <message>
        <source>#Prn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>跟踪卫星的总数</source>
        <translation>PRN number of tracked satellites</translation>
    </message>
</context>
<context>
    <name>PsrposTable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>sol status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pos type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>纬度</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>lon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>经度</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>hgt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>海拔高</source>
        <translation>Altitude</translation>
    </message>
    <message>
        <source>undulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>大地水准面差距- 大地水准面和WGS84 椭球面之间的距离</source>
        <translation>Geoid undulation,the distance between the geoid and the WGS84 ellipsoid,meters</translation>
    </message>
    <message>
        <source>datum id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>坐标系 ID 号，当前仅支持WGS84</source>
        <translation>Datum ID only for WGS84</translation>
    </message>
    <message>
        <source>lat σ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>纬度标准差</source>
        <translation>Standard deviation of latitude</translation>
    </message>
    <message>
        <source>lon σ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>经度标准差</source>
        <translation>Standard deviation of longitude</translation>
    </message>
    <message>
        <source>hgt σ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高度标准差</source>
        <translation>Height standard deviation</translation>
    </message>
    <message>
        <source>stn id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>基站 ID</source>
        <translation>Base station ID</translation>
    </message>
    <message>
        <source>diff_age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>差分龄期</source>
        <translation>Differential age</translation>
    </message>
    <message>
        <source>sol_age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解的龄期</source>
        <translation>Solution age</translation>
    </message>
    <message>
        <source>SVs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>跟踪的卫星数</source>
        <translation>Number of satellites tracked</translation>
    </message>
    <message>
        <source>solnSVs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在解中使用的卫星数</source>
        <translation>Number of sttellites used in solution</translation>
    </message>
    <message>
        <source>Reserved1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留</source>
        <translation>Reserved</translation>
    </message>
    <message>
        <source>Reserved2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reserved3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ext sol stat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>扩展解的状态</source>
        <translation>Extended solution status</translation>
    </message>
    <message>
        <source>Galileo sigmask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Galileo 使用的信号掩码</source>
        <translation>Galileo signal mask</translation>
    </message>
    <message>
        <source>GPS GLONASS and BDS sigmask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS, GLONASS 和 BDS 使用的信号掩码</source>
        <translation>GPS,GLONASS and BDS signal mask</translation>
    </message>
</context>
<context>
    <name>PsrvelTable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>sol status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解的状态</source>
        <translation>Solution status</translation>
    </message>
    <message>
        <source>vel type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>速度类型</source>
        <translation>Velocity type</translation>
    </message>
    <message>
        <source>latency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>根据速度时标计算的延迟值，以秒为单位。用历元时间减去延迟可得到更准确的速度结果。</source>
        <translation>A measure of latency in the velocity time tag,in seconds.Subtracting latency from epoch time gives accurate velocity</translation>
    </message>
    <message>
        <source>age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>差分龄期</source>
        <translation>Differential age</translation>
    </message>
    <message>
        <source>hor spd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>对地水平速度</source>
        <translation>Horizontal-speed over ground</translation>
    </message>
    <message>
        <source>trk gnd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相对于真北的实际对地运动方向</source>
        <translation>Actual direction of motion over ground with respect to True North</translation>
    </message>
    <message>
        <source>vert spd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>垂直速度，m/s，正值表示高度增加（向上），负值表示高度下降（向下）</source>
        <translation>Vertical speed m/s,positive indicates increasing altitude(up) and negative indicates decreasing altitude(down)</translation>
    </message>
    <message>
        <source>Reserved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留位</source>
        <translation>Reserved</translation>
    </message>
</context>
<context>
    <name>RMCTable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>utc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hhmmss.ss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协调世界时</source>
        <translation>Coordinated Universal Time (UTC)</translation>
    </message>
    <message>
        <source>pos status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A-有效，V-无效</source>
        <translation>A-Valid, V-Invalid</translation>
    </message>
    <message>
        <source>lat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ddmm.mmmmmmmm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lat dir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N-北纬，S-南纬</source>
        <translation>N-North latitude, S-South latitude</translation>
    </message>
    <message>
        <source>lon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dddmm.mmmmmmmm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lon dir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E-东经，W-西经</source>
        <translation>E-East longitude, W-West longitude</translation>
    </message>
    <message>
        <source>speed Kn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>knots（节）</source>
        <translation>knots</translation>
    </message>
    <message>
        <source>Speed Over Groud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>track true</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>度</source>
        <translation>degrees</translation>
    </message>
    <message>
        <source>以真北为参考标准，沿顺时针方向至航向的角度</source>
        <translation>Clockwise angle from True north to heading</translation>
    </message>
    <message>
        <source>date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ddmmyy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日月年</source>
        <translation>Day, month, year</translation>
    </message>
    <message>
        <source>mag var</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>var dir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E-东，W-西</source>
        <translation>E-East, W-West</translation>
    </message>
    <message>
        <source>mode ind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A-单点模式，D-差分模式，F-RTK Float,M-手动输入模式，N-无定位，P-高精度模式，R-RTK Int,S-模拟器模式，V-模式无效</source>
        <translation>A-Autonomous mode, D-Differential mode, E-Estimated mode, F-RTK Float, M-Manual input mode, N-No fix, P-High precision mode, R-RTK int, S-Simulator mode, V-Mode invalid</translation>
    </message>
    <message>
        <source>nav status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S-安全，C-注意，U-危险，V-定位状态不可用</source>
        <translation>S-Safe, C-Caution, U-Unsafe, V-Navigational status not valid</translation>
    </message>
</context>
<context>
    <name>RTCMTable_</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>主天线</source>
        <translation>Master Antenna</translation>
    </message>
    <message>
        <source>从天线</source>
        <translation>Slave Antenna</translation>
    </message>
    <message>
        <source>暂停滚动</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>清除回滚</source>
        <translation>Clear</translation>
    </message>
</context>
<context>
    <name>RangeTable</name>
    <message>
        <source>观测值总数:</source>
        <translation>Total number of observations:</translation>
    </message>
</context>
<context>
    <name>RangehTable</name>
    <message>
        <source>观测值总数:</source>
        <translation>Total number of observations:</translation>
    </message>
</context>
<context>
    <name>RawimuxTable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>IMU 错误</source>
        <translation>IMU error</translation>
    </message>
    <message>
        <source>简化的 IMU 错误标志01-IMU 错误,00-IMU 正常
如果出现了 IMU 错误，检查 IMU
状态数据域查看详情，此数据域输出为十六进制</source>
        <translation>Normalized IMU error flag 01-imu error, 00-imu normal
If an IMU error occurs, check the IMU
Check the details in the status data field. The output of this data field is hexadecimal</translation>
    </message>
    <message>
        <source>IMU 类型</source>
        <translation>IMU type</translation>
    </message>
    <message>
        <source>IMU 类型标志，</source>
        <translation>IMU type mark</translation>
    </message>
    <message>
        <source>Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GNSS 周</source>
        <translation>GNSS Week</translation>
    </message>
    <message>
        <source>Seconds Into Week </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>周秒</source>
        <translation>Weekly seconds</translation>
    </message>
    <message>
        <source>IMU Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IMU状态</source>
        <translation>IMU Status</translation>
    </message>
    <message>
        <source>Z Accel Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>速度沿 Z 轴变化</source>
        <translation>The speed changes along the Z axis</translation>
    </message>
    <message>
        <source>- (Y Accel Output)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- (速度沿 Y 轴变化) </source>
        <translation>The speed changes along the Y axis</translation>
    </message>
    <message>
        <source>X Accel Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>速度沿X轴变化</source>
        <translation>The speed changes along the X axis</translation>
    </message>
    <message>
        <source>Z Gyro Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>沿 Z 轴右手螺旋的角度变化量</source>
        <translation>Angle change of right-hand spiral along Z axis</translation>
    </message>
    <message>
        <source>- (Y Gyro Output)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- (沿 Y 轴右手螺旋的角度变化量)</source>
        <translation>Angle change of right-hand spiral along Y axis</translation>
    </message>
    <message>
        <source>X Gyro Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>沿 X 轴右手螺旋的角度变化量。</source>
        <translation>Angle change of right-hand spiral along X axis</translation>
    </message>
</context>
<context>
    <name>RtkdatTable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>sol status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解的状态</source>
        <translation>Solution status</translation>
    </message>
    <message>
        <source>pos type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>位置类型</source>
        <translation>Position type</translation>
    </message>
    <message>
        <source>rtk info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTK 信息</source>
        <translation>RTK information</translation>
    </message>
    <message>
        <source>#SVs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>跟踪的卫星数</source>
        <translation>Number of tracked satellites</translation>
    </message>
    <message>
        <source>#solnSVs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用的卫星数</source>
        <translation>Number of satellites used</translation>
    </message>
    <message>
        <source>#gbL1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用单频解算的卫星数</source>
        <translation>Number of satellites of L1 frequency used in solution</translation>
    </message>
    <message>
        <source>#gbL1L2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用双频或三频解算的卫星数 </source>
        <translation>Number of satellites of L1 L2 frequencies used in solution</translation>
    </message>
    <message>
        <source>Reserved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留</source>
        <translation>Reserved</translation>
    </message>
    <message>
        <source>ext sol stat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>扩展解的状态</source>
        <translation>Extended solution status</translation>
    </message>
    <message>
        <source>Galileo sig
mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Galileo 使用的信号掩码</source>
        <translation>Galileo signal mask</translation>
    </message>
    <message>
        <source>GPS,
GLONASS and
BDS sig mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS, GLONASS 和 BDS 使用的
信号掩码</source>
        <translation>GPS, GLONASS and BDS signal mask</translation>
    </message>
    <message>
        <source>Cxx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ECEF 位置协方差矩阵</source>
        <translation>ECEF position covariance matrix</translation>
    </message>
    <message>
        <source>Cxy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cxz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cyx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cyy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cyz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Czx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Czy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Czz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ref PR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参考卫星 PRN</source>
        <translation>Reference satellite PRN</translation>
    </message>
    <message>
        <source># SV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>其余卫星总数</source>
        <translation>Total number of other satellites</translation>
    </message>
</context>
<context>
    <name>SATVISTable</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;卫星总数：&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Satelite Number：&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>高度角[deg]</source>
        <translation>Height angle[deg]</translation>
    </message>
    <message>
        <source>方位角[deg]</source>
        <translation>Azimuth[deg]</translation>
    </message>
    <message>
        <source>卫星号</source>
        <translation>sat No.</translation>
    </message>
</context>
<context>
    <name>SATVISTable2</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;卫星总数：&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Satelite Number：&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>高度角[deg]</source>
        <translation>Height angle[deg]</translation>
    </message>
    <message>
        <source>方位角[deg]</source>
        <translation>Azimuth[deg]</translation>
    </message>
</context>
<context>
    <name>Satxyz2Table</name>
    <message>
        <source>总卫星数</source>
        <translation>Sat Number</translation>
    </message>
    <message>
        <source>卫星号</source>
        <translation>Sat No.</translation>
    </message>
</context>
<context>
    <name>TRAtable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>utc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hhmmss.ss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC 时间</source>
        <translation>UTC time</translation>
    </message>
    <message>
        <source>heading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hhh.hh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>方向角，0~360 度</source>
        <translation>Heading, 0~360°</translation>
    </message>
    <message>
        <source>pitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ppp.pp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>俯仰角：-90~90 度</source>
        <translation>Pitch, -90~90°</translation>
    </message>
    <message>
        <source>roll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rrr.rr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>横滚角：-90~90 度</source>
        <translation>Roll, -90~90°</translation>
    </message>
    <message>
        <source>Sol status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>q</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS 质量指示符0 = 定位不可用或无效 1 = 单点定位 2 = 伪距差分或 SBAS 定位 4 = RTK 固定解 5 =RTK 浮点解 6 = 惯导定位</source>
        <translation>GPS quality indicator 0=Fix not available or invalid 1=Single point positioning 2=Differential GPS or SBAS 4=RTK fix 5=RTK float 6=Dead reckoning mode</translation>
    </message>
    <message>
        <source>Sat num</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>n</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>卫星数</source>
        <translation>Satellite number</translation>
    </message>
    <message>
        <source>Age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dd.dd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>差分延迟</source>
        <translation>Age of correction data</translation>
    </message>
    <message>
        <source>Station ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>基站号</source>
        <translation>Base station ID</translation>
    </message>
</context>
<context>
    <name>TdifposTable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>sol status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pos type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>纬度</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>lon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>经度</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>hgt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>海拔高</source>
        <translation>Altitude</translation>
    </message>
    <message>
        <source>undulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>大地水准面差距- 大地水准面和WGS84 椭球面之间的距离</source>
        <translation>Geoid undulation,the distance between the geoid and the WGS84 ellipsoid</translation>
    </message>
    <message>
        <source>datum id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>坐标系 ID 号，当前仅支持WGS84</source>
        <translation>Datum ID only for WGS84</translation>
    </message>
    <message>
        <source>lat σ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>纬度标准差</source>
        <translation>Standard deviation of latitude</translation>
    </message>
    <message>
        <source>lon σ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>经度标准差</source>
        <translation>Standard deviation of longitude</translation>
    </message>
    <message>
        <source>hgt σ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高度标准差</source>
        <translation>Height standard deviation</translation>
    </message>
    <message>
        <source>stn id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>基站 ID</source>
        <translation>Base station ID</translation>
    </message>
    <message>
        <source>diff_age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>差分龄期</source>
        <translation>Differential age</translation>
    </message>
    <message>
        <source>sol_age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解的龄期</source>
        <translation>Solution age</translation>
    </message>
    <message>
        <source>SVs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>跟踪的卫星数</source>
        <translation>Number of satellites tracked</translation>
    </message>
    <message>
        <source>solnSVs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在解中使用的卫星数</source>
        <translation>Number of satellites used in solution</translation>
    </message>
    <message>
        <source>Reserved1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留</source>
        <translation>Reserved</translation>
    </message>
    <message>
        <source>Reserved2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reserved3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ext sol stat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>扩展解的状态</source>
        <translation>Extended solution status</translation>
    </message>
    <message>
        <source>Galileo sigmask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Galileo 使用的信号掩码</source>
        <translation>Galileo signal mask</translation>
    </message>
    <message>
        <source>GPS GLONASS
and BDS sigmask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS, GLONASS 和 BDS 使用的信号掩码</source>
        <translation>GPS,GLONASS and BDS signal mask</translation>
    </message>
</context>
<context>
    <name>TdifvelTable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>sol status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解的状态</source>
        <translation>Solution status</translation>
    </message>
    <message>
        <source>vel type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>速度类型</source>
        <translation>Velocity type</translation>
    </message>
    <message>
        <source>latency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>根据速度时标计算的延迟值，以秒为单位。用历元时间减去延迟可得到更准确的速度结果。</source>
        <translation>A measure of latency in the velocity time tag,in seconds.Subtracting latency from epoch time gives accurate velocity</translation>
    </message>
    <message>
        <source>age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>差分龄期</source>
        <translation>Differential age</translation>
    </message>
    <message>
        <source>hor spd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>对地水平速度</source>
        <translation>Horizontal speed over ground</translation>
    </message>
    <message>
        <source>trk gnd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相对于真北的实际对地运动方向</source>
        <translation>Actual direction of motion over ground with respect to True North,in degrees</translation>
    </message>
    <message>
        <source>vert spd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>垂直速度，m/s，正值表示高度增加（向上），负值表示高度下降（向下）</source>
        <translation>Vertical speed m/s,positive indicates increasing altitude(up) and negative indicates decreasing altitude(down)</translation>
    </message>
    <message>
        <source>Reserved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留位</source>
        <translation>Reserved</translation>
    </message>
</context>
<context>
    <name>TimeTable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>clock status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时钟模型状态</source>
        <translation>Clock model status</translation>
    </message>
    <message>
        <source>offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相对于 GPS 时的接收机钟差</source>
        <translation>Receiver clock error relative to GPS</translation>
    </message>
    <message>
        <source>Offset std </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>接收机钟差的标准差</source>
        <translation>Standard deviation of receiver clock error</translation>
    </message>
    <message>
        <source>utc offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS 时间到 UTC 时间的偏差</source>
        <translation>Deviation from GPS time to UTC time</translation>
    </message>
    <message>
        <source>utc year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC 年</source>
        <translation>UTC year</translation>
    </message>
    <message>
        <source>utc month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC 月</source>
        <translation>UTC month</translation>
    </message>
    <message>
        <source>utc day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC 天</source>
        <translation>UTC day</translation>
    </message>
    <message>
        <source>utc hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC 小时</source>
        <translation>UTC hour</translation>
    </message>
    <message>
        <source>utc min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC 分钟</source>
        <translation>UTC minues</translation>
    </message>
    <message>
        <source>utc ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC 毫秒</source>
        <translation>UTC millisecond</translation>
    </message>
    <message>
        <source>utc status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC 状态</source>
        <translation>UTC status</translation>
    </message>
</context>
<context>
    <name>UTC</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>TimeQuality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间质量，精度级别如下: 0：时间未知 1：粗略（毫秒级精度） 2：外推(微秒级精度) 3：精确(3D正常定位或定点授时模式,纳秒级精度)</source>
        <translation>Time quality, accuracy level is as follows: 0: time unknown 1: rough (millisecond accuracy) 2: extrapolation (microsecond accuracy) 3: accuracy (3D normal positioning or fixed-point timing mode, nanosecond accuracy)</translation>
    </message>
    <message>
        <source>year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>年</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>月</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时</source>
        <translation>Hour</translation>
    </message>
    <message>
        <source>min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>分</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>秒</source>
        <translation>Second</translation>
    </message>
    <message>
        <source>utcstd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC标准0：USNO（GPS） 1：NTSC（BDS） 2：TBD（GAL） 3：SU（GLO）</source>
        <translation>UTC standard 0: USNO (GPS) 1: NTSC (BDS) 2: TBD (GAL) 3: SU (GLO)</translation>
    </message>
</context>
<context>
    <name>VTGTable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Heading true</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>度</source>
        <translation>degrees</translation>
    </message>
    <message>
        <source>TRUE NORTH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T-参考真北方向</source>
        <translation>T-True north</translation>
    </message>
    <message>
        <source>Heading mag
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAGNETIC NORTH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M-参考磁北方向</source>
        <translation>M-Magnetic north</translation>
    </message>
    <message>
        <source>speed Kn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>knots(节)</source>
        <translation>knots</translation>
    </message>
    <message>
        <source>N-knots(节)</source>
        <translation>N-knots</translation>
    </message>
    <message>
        <source>speed Km</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Km/h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>K-Km/h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode ind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A-单点模式，D-差分模式，N-数据无效</source>
        <translation>A-Single point positioning, D-Differential mode, N-Data not valid</translation>
    </message>
</context>
<context>
    <name>ZDATable</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Utc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC 时间</source>
        <translation>UTC</translation>
    </message>
    <message>
        <source>Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>月</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>年</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Local zone description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当地时区描述，00 to +/- 13 小时</source>
        <translation>Local zone hours, 00 to +/- 13 hours</translation>
    </message>
    <message>
        <source>Local zone minutes description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本地区分钟描述（00 to +59）</source>
        <translation>Local zone minutes, 00 to +59 minutes</translation>
    </message>
</context>
<context>
    <name>svnum</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>gpsSvNum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gps系统搜星数</source>
        <translation>GPS System Number of search satellite</translation>
    </message>
    <message>
        <source>bdsSvNum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bds系统搜星数</source>
        <translation>BDS System Number of search satellite</translation>
    </message>
    <message>
        <source>galSvNum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gal系统搜星数</source>
        <translation>GAL System Number of search satellite</translation>
    </message>
    <message>
        <source>gloSvNum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>glo系统搜星数</source>
        <translation>GLO System Number of search satellite</translation>
    </message>
    <message>
        <source>qzsSvNum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>qzs系统搜星数</source>
        <translation>qzs System Number of search satellite</translation>
    </message>
</context>
<context>
    <name>timepos</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>定位模式:1：未定位（位置无效）,2：2D定位,3：3D定位</source>
        <translation>Positioning mode: 1: no positioning (invalid position), 2:2D positioning, 3:3D positioning</translation>
    </message>
    <message>
        <source>Lat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>接收机实时纬度，北纬为正，南纬为负，单位为度</source>
        <translation>The real-time latitude of the receiver is positive in north latitude and negative in south latitude, and the unit is degrees</translation>
    </message>
    <message>
        <source>Lon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>接收机实时经度，东经为正，西经为负，单位为度</source>
        <translation>Real time longitude of the receiver, positive east longitude and negative west longitude, in degrees</translation>
    </message>
    <message>
        <source>Hae</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>接收机实时椭球高，单位为米</source>
        <translation>Receiver real-time ellipsoid height, in meters</translation>
    </message>
    <message>
        <source>fixLat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>接收机固定纬度，北纬为正，南纬为负，单位为度</source>
        <translation>The receiver has a fixed latitude. The north latitude is positive and the south latitude is negative. The unit is degrees</translation>
    </message>
    <message>
        <source>fixLon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>接收机固定经度，东经为正，西经为负，单位为度</source>
        <translation>The receiver has a fixed longitude. The east longitude is positive and the west longitude is negative. The unit is degrees</translation>
    </message>
    <message>
        <source>fixHae</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>接收机固定椭球高，单位为米</source>
        <translation>Receiver fixed ellipsoid height, in meters</translation>
    </message>
    <message>
        <source>pdop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>位置精度因子</source>
        <translation>Position dilution of precision</translation>
    </message>
</context>
<context>
    <name>tpfinfo</name>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前的授时模式，包含位置优化状态
0：当前配置为单点实时定位模式
1：外部配置为定点模式，定点位置是外部输入
2：正在优化
3：已完成，进入定点授时模式
</source>
        <translation>Current timing mode, including the position optimisation state
0: configured for single-point real-time positioning
1: configured for fixed-position mode, the fixed position is an external input
2: optimising
3: completed, fixed-position timing mode entered
</translation>
    </message>
    <message>
        <source>posOptTime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已经过去的优化收敛时间，单位秒</source>
        <translation>Optimization convergence time that has passed, in seconds</translation>
    </message>
    <message>
        <source>meanV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前优化位置的3D标准差，单位厘米</source>
        <translation>3D standard deviation of the current optimized position, in cm</translation>
    </message>
    <message>
        <source>meanLat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>°</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前优化位置纬度，北纬为正，南纬为负</source>
        <translation>The latitude of the current optimized location is positive in north latitude and negative in south latitude</translation>
    </message>
    <message>
        <source>meanLon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前优化位置经度，东经为正，西经为负</source>
        <translation>The longitude of the current optimized location is positive in east longitude and negative in west longitude</translation>
    </message>
    <message>
        <source>meanHae</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前优化位置高程</source>
        <translation>Current optimization location elevation</translation>
    </message>
</context>
</TS>
