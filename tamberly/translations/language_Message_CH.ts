<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AgricTable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>GNSS</source>
        <translation>GNSS</translation>
    </message>
    <message>
        <source>length</source>
        <translation>length</translation>
    </message>
    <message>
        <source>指令长度</source>
        <translation>指令长度</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>UTC 时间-年</source>
        <translation>UTC 时间-年</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>UTC 时间-月</source>
        <translation>UTC 时间-月</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>UTC 时间-日</source>
        <translation>UTC 时间-日</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Hour</translation>
    </message>
    <message>
        <source>UTC 时间-时</source>
        <translation>UTC 时间-时</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>UTC 时间-分</source>
        <translation>UTC 时间-分</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Second</translation>
    </message>
    <message>
        <source>UTC 时间-秒</source>
        <translation>UTC 时间-秒</translation>
    </message>
    <message>
        <source>RTK Status</source>
        <translation>RTK Status</translation>
    </message>
    <message>
        <source>流动站定位状态,0：无效解；1：单点定位解；2：伪距差分；4：固定解；5：浮动解；</source>
        <translation>流动站定位状态,0：无效解；1：单点定位解；2：伪距差分；4：固定解；5：浮动解；</translation>
    </message>
    <message>
        <source>Heading Status</source>
        <translation>Heading Status</translation>
    </message>
    <message>
        <source>主从天线 Heading解状态:0：无效解；4：固定解；5：浮动解；</source>
        <translation>主从天线 Heading解状态:0：无效解；4：固定解；5：浮动解；</translation>
    </message>
    <message>
        <source>Num GPS Sta</source>
        <translation>Num GPS Sta</translation>
    </message>
    <message>
        <source>参与解算 GPS 卫星数</source>
        <translation>参与解算 GPS 卫星数</translation>
    </message>
    <message>
        <source>Num BDS Sta</source>
        <translation>Num BDS Sta</translation>
    </message>
    <message>
        <source>参与解算北斗卫星数</source>
        <translation>参与解算北斗卫星数</translation>
    </message>
    <message>
        <source>Num GLO Sta</source>
        <translation>Num GLO Sta</translation>
    </message>
    <message>
        <source>参与解算 GLONASS卫星数</source>
        <translation>参与解算 GLONASS卫星数</translation>
    </message>
    <message>
        <source>Baseline_N</source>
        <translation>Baseline_N</translation>
    </message>
    <message>
        <source>基站到流动站基线向量，北方向分量</source>
        <translation>基站到流动站基线向量，北方向分量</translation>
    </message>
    <message>
        <source>Baseline_E</source>
        <translation>Baseline_E</translation>
    </message>
    <message>
        <source>基站到流动站基线向量，东方向分量</source>
        <translation>基站到流动站基线向量，东方向分量</translation>
    </message>
    <message>
        <source>Baseline_U</source>
        <translation>Baseline_U</translation>
    </message>
    <message>
        <source>基站到流动站基线向量，天顶方向分量</source>
        <translation>基站到流动站基线向量，天顶方向分量</translation>
    </message>
    <message>
        <source>Baseline_NStd</source>
        <translation>Baseline_NStd</translation>
    </message>
    <message>
        <source>基站到流动站基线向量，北方向分量标准差</source>
        <translation>基站到流动站基线向量，北方向分量标准差</translation>
    </message>
    <message>
        <source>Baseline_EStd </source>
        <translation>Baseline_EStd </translation>
    </message>
    <message>
        <source>基站到流动站基线向量，东方向分量标准差</source>
        <translation>基站到流动站基线向量，东方向分量标准差</translation>
    </message>
    <message>
        <source>Baseline_UStd</source>
        <translation>Baseline_UStd</translation>
    </message>
    <message>
        <source>基站到流动站基线向量，天顶方向分量标准差</source>
        <translation>基站到流动站基线向量，天顶方向分量标准差</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>Heading</translation>
    </message>
    <message>
        <source>航向角</source>
        <translation>航向角</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Pitch</translation>
    </message>
    <message>
        <source>俯仰角</source>
        <translation>俯仰角</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>Roll</translation>
    </message>
    <message>
        <source>横滚角</source>
        <translation>横滚角</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>速度大小，标量</source>
        <translation>速度大小，标量</translation>
    </message>
    <message>
        <source>Velocity of
North </source>
        <translation>Velocity of
North </translation>
    </message>
    <message>
        <source>北方向速度</source>
        <translation>北方向速度</translation>
    </message>
    <message>
        <source>Velocity of East</source>
        <translation>Velocity of East</translation>
    </message>
    <message>
        <source>东方向速度</source>
        <translation>东方向速度</translation>
    </message>
    <message>
        <source>Velocity of Up</source>
        <translation>Velocity of Up</translation>
    </message>
    <message>
        <source>天顶方向速度</source>
        <translation>天顶方向速度</translation>
    </message>
    <message>
        <source>Xigema_Vx</source>
        <translation>Xigema_Vx</translation>
    </message>
    <message>
        <source>北方向速度标准差</source>
        <translation>北方向速度标准差</translation>
    </message>
    <message>
        <source>Xigema_Vy</source>
        <translation>Xigema_Vy</translation>
    </message>
    <message>
        <source>东方向速度标准差</source>
        <translation>东方向速度标准差</translation>
    </message>
    <message>
        <source>Xigema_Vz</source>
        <translation>Xigema_Vz</translation>
    </message>
    <message>
        <source>天顶方向速度标准差</source>
        <translation>天顶方向速度标准差</translation>
    </message>
    <message>
        <source>lat</source>
        <translation>lat</translation>
    </message>
    <message>
        <source>流动站纬度：-90~90度</source>
        <translation>流动站纬度：-90~90度</translation>
    </message>
    <message>
        <source>lon</source>
        <translation>lon</translation>
    </message>
    <message>
        <source>流动站经度：-180~180度</source>
        <translation>流动站经度：-180~180度</translation>
    </message>
    <message>
        <source>alt</source>
        <translation>alt</translation>
    </message>
    <message>
        <source>流动站高程</source>
        <translation>流动站高程</translation>
    </message>
    <message>
        <source>ECEF_X</source>
        <translation>ECEF_X</translation>
    </message>
    <message>
        <source>ECEF 坐标系下的 X</source>
        <translation>ECEF 坐标系下的 X</translation>
    </message>
    <message>
        <source>ECEF_Y</source>
        <translation>ECEF_Y</translation>
    </message>
    <message>
        <source>ECEF 坐标系下的 Y</source>
        <translation>ECEF 坐标系下的 Y</translation>
    </message>
    <message>
        <source>ECEF_Z</source>
        <translation>ECEF_Z</translation>
    </message>
    <message>
        <source>ECEF 坐标系下的 Z</source>
        <translation>ECEF 坐标系下的 Z</translation>
    </message>
    <message>
        <source>Xigema_lat</source>
        <translation>Xigema_lat</translation>
    </message>
    <message>
        <source>纬度标准差</source>
        <translation>纬度标准差</translation>
    </message>
    <message>
        <source>Xigema_lon</source>
        <translation>Xigema_lon</translation>
    </message>
    <message>
        <source>经度标准差</source>
        <translation>经度标准差</translation>
    </message>
    <message>
        <source>Xigema_alt</source>
        <translation>Xigema_alt</translation>
    </message>
    <message>
        <source>高程标准差</source>
        <translation>高程标准差</translation>
    </message>
    <message>
        <source>Xigema_ECEF
_X</source>
        <translation>Xigema_ECEF
_X</translation>
    </message>
    <message>
        <source>ECEF_X 标准差</source>
        <translation>ECEF_X 标准差</translation>
    </message>
    <message>
        <source>Xigema_ECEF
_Y</source>
        <translation>Xigema_ECEF
_Y</translation>
    </message>
    <message>
        <source>ECEF_Y 标准差</source>
        <translation>ECEF_Y 标准差</translation>
    </message>
    <message>
        <source>Xigema_ECEF
_Z </source>
        <translation>Xigema_ECEF
_Z </translation>
    </message>
    <message>
        <source>ECEF_Z 标准差</source>
        <translation>ECEF_Z 标准差</translation>
    </message>
    <message>
        <source>BASE_lat</source>
        <translation>BASE_lat</translation>
    </message>
    <message>
        <source>基准站纬度：-90~90度</source>
        <translation>基准站纬度：-90~90度</translation>
    </message>
    <message>
        <source>BASE_lon</source>
        <translation>BASE_lon</translation>
    </message>
    <message>
        <source>基准站经度：-180~180 度</source>
        <translation>基准站经度：-180~180 度</translation>
    </message>
    <message>
        <source>BASE_alt</source>
        <translation>BASE_alt</translation>
    </message>
    <message>
        <source>基准站高程</source>
        <translation>基准站高程</translation>
    </message>
    <message>
        <source>SEC_lat</source>
        <translation>SEC_lat</translation>
    </message>
    <message>
        <source>副天线纬度：-90~90度</source>
        <translation>副天线纬度：-90~90度</translation>
    </message>
    <message>
        <source>SEC_lon</source>
        <translation>SEC_lon</translation>
    </message>
    <message>
        <source>副天线经度：-180~180 度</source>
        <translation>副天线经度：-180~180 度</translation>
    </message>
    <message>
        <source>SEC_alt</source>
        <translation>SEC_alt</translation>
    </message>
    <message>
        <source>副天线高程</source>
        <translation>副天线高程</translation>
    </message>
    <message>
        <source>GPS_WEEK_SECOND</source>
        <translation>GPS_WEEK_SECOND</translation>
    </message>
    <message>
        <source>GPS 周内毫秒</source>
        <translation>GPS 周内毫秒</translation>
    </message>
    <message>
        <source>Diffage</source>
        <translation>Diffage</translation>
    </message>
    <message>
        <source>差分龄期</source>
        <translation>差分龄期</translation>
    </message>
    <message>
        <source>Speed_Headin
g</source>
        <translation>Speed_Headin
g</translation>
    </message>
    <message>
        <source>速度的方向</source>
        <translation>速度的方向</translation>
    </message>
    <message>
        <source>Undulation</source>
        <translation>Undulation</translation>
    </message>
    <message>
        <source>高程异常值</source>
        <translation>高程异常值</translation>
    </message>
    <message>
        <source>Remain_float_3</source>
        <translation>Remain_float_3</translation>
    </message>
    <message>
        <source>保留</source>
        <translation>保留</translation>
    </message>
    <message>
        <source>Remain_float_4</source>
        <translation>Remain_float_4</translation>
    </message>
    <message>
        <source>Num GAL Sta</source>
        <translation>Num GAL Sta</translation>
    </message>
    <message>
        <source>Galileo 卫星数</source>
        <translation>Galileo 卫星数</translation>
    </message>
    <message>
        <source>Remain_char_2</source>
        <translation>Remain_char_2</translation>
    </message>
    <message>
        <source>Remain_char_3</source>
        <translation>Remain_char_3</translation>
    </message>
    <message>
        <source>Remain_char_4</source>
        <translation>Remain_char_4</translation>
    </message>
</context>
<context>
    <name>AntennaTable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>status1</source>
        <translation>status1</translation>
    </message>
    <message>
        <source>天线 1 的状态信息</source>
        <translation>天线 1 的状态信息</translation>
    </message>
    <message>
        <source>status2</source>
        <translation>status2</translation>
    </message>
    <message>
        <source>天线 2 的状态信息</source>
        <translation>天线 2 的状态信息</translation>
    </message>
    <message>
        <source>status3</source>
        <translation>status3</translation>
    </message>
    <message>
        <source>天线 3 的状态信息</source>
        <translation>天线 3 的状态信息</translation>
    </message>
    <message>
        <source>reversed</source>
        <translation>reversed</translation>
    </message>
    <message>
        <source>保留字段</source>
        <translation>保留字段</translation>
    </message>
</context>
<context>
    <name>BasicWidget</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>系统：</source>
        <translation>系统：</translation>
    </message>
</context>
<context>
    <name>BDT</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>TimeQuality</source>
        <translation>TimeQuality</translation>
    </message>
    <message>
        <source>时间质量，精度级别如下：0：时间未知,1：粗略（毫秒级精度）,2：外推（微秒级精度）,3：精确（3D正常定位或定点授时模式，纳秒级精度）</source>
        <translation>时间质量，精度级别如下：0：时间未知,1：粗略（毫秒级精度）,2：外推（微秒级精度）,3：精确（3D正常定位或定点授时模式，纳秒级精度）</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Week</translation>
    </message>
    <message>
        <source>周数，无效则为空</source>
        <translation>周数，无效则为空</translation>
    </message>
    <message>
        <source>Sow</source>
        <translation>Sow</translation>
    </message>
    <message>
        <source>周内秒（小数点后9位，ns精度），无效则为空</source>
        <translation>周内秒（小数点后9位，ns精度），无效则为空</translation>
    </message>
    <message>
        <source>BdsTotalSec</source>
        <translation>BdsTotalSec</translation>
    </message>
    <message>
        <source>BDS 系统总秒数</source>
        <translation>BDS 系统总秒数</translation>
    </message>
    <message>
        <source>GPSWeek</source>
        <translation>GPSWeek</translation>
    </message>
    <message>
        <source>GPS周数，无效则为空</source>
        <translation>GPS周数，无效则为空</translation>
    </message>
    <message>
        <source>GPSSow</source>
        <translation>GPSSow</translation>
    </message>
    <message>
        <source>GPS周内秒（小数点后9位，ns精度），无效则为空</source>
        <translation>GPS周内秒（小数点后9位，ns精度），无效则为空</translation>
    </message>
    <message>
        <source>Lsf</source>
        <translation>Lsf</translation>
    </message>
    <message>
        <source>闰秒</source>
        <translation>闰秒</translation>
    </message>
    <message>
        <source>lsfFlag</source>
        <translation>lsfFlag</translation>
    </message>
    <message>
        <source>闰秒有效标志0：未知,1：用户配置或默认值,2：由其它GNSS系统同步获得,3：本系统电文播发闰秒参数</source>
        <translation>闰秒有效标志0：未知,1：用户配置或默认值,2：由其它GNSS系统同步获得,3：本系统电文播发闰秒参数</translation>
    </message>
</context>
<context>
    <name>Bd3ionTable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>a1</source>
        <translation>a1</translation>
    </message>
    <message>
        <source>电离层延迟改正模型参数1</source>
        <translation>电离层延迟改正模型参数1</translation>
    </message>
    <message>
        <source>a2</source>
        <translation>a2</translation>
    </message>
    <message>
        <source>电离层延迟改正模型参数2</source>
        <translation>电离层延迟改正模型参数2</translation>
    </message>
    <message>
        <source>a3</source>
        <translation>a3</translation>
    </message>
    <message>
        <source>电离层延迟改正模型参数3</source>
        <translation>电离层延迟改正模型参数3</translation>
    </message>
    <message>
        <source>a4</source>
        <translation>a4</translation>
    </message>
    <message>
        <source>电离层延迟改正模型参数4</source>
        <translation>电离层延迟改正模型参数4</translation>
    </message>
    <message>
        <source>a5</source>
        <translation>a5</translation>
    </message>
    <message>
        <source>电离层延迟改正模型参数5</source>
        <translation>电离层延迟改正模型参数5</translation>
    </message>
    <message>
        <source>a6</source>
        <translation>a6</translation>
    </message>
    <message>
        <source>电离层延迟改正模型参数6</source>
        <translation>电离层延迟改正模型参数6</translation>
    </message>
    <message>
        <source>a7</source>
        <translation>a7</translation>
    </message>
    <message>
        <source>电离层延迟改正模型参数7</source>
        <translation>电离层延迟改正模型参数7</translation>
    </message>
    <message>
        <source>a8</source>
        <translation>a8</translation>
    </message>
    <message>
        <source>电离层延迟改正模型参数8</source>
        <translation>电离层延迟改正模型参数8</translation>
    </message>
    <message>
        <source>a9</source>
        <translation>a9</translation>
    </message>
    <message>
        <source>电离层延迟改正模型参数9</source>
        <translation>电离层延迟改正模型参数9</translation>
    </message>
    <message>
        <source>reserved</source>
        <translation>reserved</translation>
    </message>
    <message>
        <source>保留</source>
        <translation>保留</translation>
    </message>
</context>
<context>
    <name>BdsionTable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>a0</source>
        <translation>a0</translation>
    </message>
    <message>
        <source>Alpha 参数常数项</source>
        <translation>Alpha 参数常数项</translation>
    </message>
    <message>
        <source>a1</source>
        <translation>a1</translation>
    </message>
    <message>
        <source>Alpha 参数的 1 阶项</source>
        <translation>Alpha 参数的 1 阶项</translation>
    </message>
    <message>
        <source>a2</source>
        <translation>a2</translation>
    </message>
    <message>
        <source>Alpha 参数的2 阶项</source>
        <translation>Alpha 参数的2 阶项</translation>
    </message>
    <message>
        <source>a3</source>
        <translation>a3</translation>
    </message>
    <message>
        <source>Alpha 参数的 3 阶项</source>
        <translation>Alpha 参数的 3 阶项</translation>
    </message>
    <message>
        <source>b0</source>
        <translation>b0</translation>
    </message>
    <message>
        <source>Beta 参数的常数项</source>
        <translation>Beta 参数的常数项</translation>
    </message>
    <message>
        <source>b1</source>
        <translation>b1</translation>
    </message>
    <message>
        <source>Beta 参数的 1 阶项</source>
        <translation>Beta 参数的 1 阶项</translation>
    </message>
    <message>
        <source>b2</source>
        <translation>b2</translation>
    </message>
    <message>
        <source>Beta 参数的 2 阶项</source>
        <translation>Beta 参数的 2 阶项</translation>
    </message>
    <message>
        <source>b3</source>
        <translation>b3</translation>
    </message>
    <message>
        <source>Beta 参数的 3 阶项</source>
        <translation>Beta 参数的 3 阶项</translation>
    </message>
    <message>
        <source>usSVID</source>
        <translation>usSVID</translation>
    </message>
    <message>
        <source>解出电离层参数的卫星号</source>
        <translation>解出电离层参数的卫星号</translation>
    </message>
    <message>
        <source>usWeek</source>
        <translation>usWeek</translation>
    </message>
    <message>
        <source>解出电离层参数时的时间对应的GPS 周</source>
        <translation>解出电离层参数时的时间对应的GPS 周</translation>
    </message>
    <message>
        <source>ulSec</source>
        <translation>ulSec</translation>
    </message>
    <message>
        <source>解除电离层参数时的时间对应的GPS 秒</source>
        <translation>解除电离层参数时的时间对应的GPS 秒</translation>
    </message>
    <message>
        <source>reserved</source>
        <translation>reserved</translation>
    </message>
    <message>
        <source>保留</source>
        <translation>保留</translation>
    </message>
</context>
<context>
    <name>BdsutcTable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>utc wn</source>
        <translation>utc wn</translation>
    </message>
    <message>
        <source>UTC 参考周数</source>
        <translation>UTC 参考周数</translation>
    </message>
    <message>
        <source>tot</source>
        <translation>tot</translation>
    </message>
    <message>
        <source>UTC 参数的参考时间</source>
        <translation>UTC 参数的参考时间</translation>
    </message>
    <message>
        <source>A0</source>
        <translation>A0</translation>
    </message>
    <message>
        <source>GPST 相对于 UTC 的钟差</source>
        <translation>GPST 相对于 UTC 的钟差</translation>
    </message>
    <message>
        <source>A1</source>
        <translation>A1</translation>
    </message>
    <message>
        <source>GPST 相对于 UTC 的钟速</source>
        <translation>GPST 相对于 UTC 的钟速</translation>
    </message>
    <message>
        <source>wn lsf</source>
        <translation>wn lsf</translation>
    </message>
    <message>
        <source>新的闰秒生效的周计数</source>
        <translation>新的闰秒生效的周计数</translation>
    </message>
    <message>
        <source>dn</source>
        <translation>dn</translation>
    </message>
    <message>
        <source>新的闰秒生效的周内日计数</source>
        <translation>新的闰秒生效的周内日计数</translation>
    </message>
    <message>
        <source>deltat ls</source>
        <translation>deltat ls</translation>
    </message>
    <message>
        <source>新的闰秒生效前 GPST 相对于UTC 的累积闰秒改正数</source>
        <translation>新的闰秒生效前 GPST 相对于UTC 的累积闰秒改正数</translation>
    </message>
    <message>
        <source>deltat lsf</source>
        <translation>deltat lsf</translation>
    </message>
    <message>
        <source>新的闰秒生效后 GPST 相对于UTC 的累积闰秒改正数</source>
        <translation>新的闰秒生效后 GPST 相对于UTC 的累积闰秒改正数</translation>
    </message>
    <message>
        <source>deltat utc</source>
        <translation>deltat utc</translation>
    </message>
    <message>
        <source>GPST 相对于 UTC 时间差</source>
        <translation>GPST 相对于 UTC 时间差</translation>
    </message>
    <message>
        <source>reserved</source>
        <translation>reserved</translation>
    </message>
    <message>
        <source>保留</source>
        <translation>保留</translation>
    </message>
</context>
<context>
    <name>BestnavTable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>sol status</source>
        <translation>sol status</translation>
    </message>
    <message>
        <source>pos type</source>
        <translation>pos type</translation>
    </message>
    <message>
        <source>lat</source>
        <translation>lat</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>deg</translation>
    </message>
    <message>
        <source>纬度</source>
        <translation>纬度</translation>
    </message>
    <message>
        <source>lon</source>
        <translation>lon</translation>
    </message>
    <message>
        <source>经度</source>
        <translation>经度</translation>
    </message>
    <message>
        <source>hgt</source>
        <translation>hgt</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>海拔高</source>
        <translation>海拔高</translation>
    </message>
    <message>
        <source>undulation</source>
        <translation>undulation</translation>
    </message>
    <message>
        <source>大地水准面差距- 大地水准面和WGS84 椭球面之间的距离</source>
        <translation>大地水准面差距- 大地水准面和WGS84 椭球面之间的距离</translation>
    </message>
    <message>
        <source>datum id</source>
        <translation>datum id</translation>
    </message>
    <message>
        <source>坐标系 ID 号，当前仅支持WGS84</source>
        <translation>坐标系 ID 号，当前仅支持WGS84</translation>
    </message>
    <message>
        <source>lat σ</source>
        <translation>lat σ</translation>
    </message>
    <message>
        <source>纬度标准差</source>
        <translation>纬度标准差</translation>
    </message>
    <message>
        <source>lon σ</source>
        <translation>lon σ</translation>
    </message>
    <message>
        <source>经度标准差</source>
        <translation>经度标准差</translation>
    </message>
    <message>
        <source>hgt σ</source>
        <translation>hgt σ</translation>
    </message>
    <message>
        <source>高度标准差</source>
        <translation>高度标准差</translation>
    </message>
    <message>
        <source>stn id</source>
        <translation>stn id</translation>
    </message>
    <message>
        <source>基站 ID</source>
        <translation>基站 ID</translation>
    </message>
    <message>
        <source>diff_age</source>
        <translation>diff_age</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>差分龄期</source>
        <translation>差分龄期</translation>
    </message>
    <message>
        <source>sol_age</source>
        <translation>sol_age</translation>
    </message>
    <message>
        <source>解的龄期</source>
        <translation>解的龄期</translation>
    </message>
    <message>
        <source>SVs</source>
        <translation>SVs</translation>
    </message>
    <message>
        <source>跟踪的卫星数</source>
        <translation>跟踪的卫星数</translation>
    </message>
    <message>
        <source>solnSVs</source>
        <translation>solnSVs</translation>
    </message>
    <message>
        <source>在解中使用的卫星数</source>
        <translation>在解中使用的卫星数</translation>
    </message>
    <message>
        <source>Reserved1</source>
        <translation>Reserved1</translation>
    </message>
    <message>
        <source>保留</source>
        <translation>保留</translation>
    </message>
    <message>
        <source>Reserved2</source>
        <translation>Reserved2</translation>
    </message>
    <message>
        <source>Reserved3</source>
        <translation>Reserved3</translation>
    </message>
    <message>
        <source>ext sol stat</source>
        <translation>ext sol stat</translation>
    </message>
    <message>
        <source>扩展解的状态</source>
        <translation>扩展解的状态</translation>
    </message>
    <message>
        <source>Galileo sig mask</source>
        <translation>Galileo sig mask</translation>
    </message>
    <message>
        <source>Galileo 使用的信号掩码</source>
        <translation>Galileo 使用的信号掩码</translation>
    </message>
    <message>
        <source>GPS, GLONASS and BDS sig mask</source>
        <translation>GPS, GLONASS and BDS sig mask</translation>
    </message>
    <message>
        <source>GPS, GLONASS 和 BDS 使用的信号掩码</source>
        <translation>GPS, GLONASS 和 BDS 使用的信号掩码</translation>
    </message>
    <message>
        <source>V-sol status</source>
        <translation>V-sol status</translation>
    </message>
    <message>
        <source>解状态</source>
        <translation>解状态</translation>
    </message>
    <message>
        <source>vel type</source>
        <translation>vel type</translation>
    </message>
    <message>
        <source>速度类型</source>
        <translation>速度类型</translation>
    </message>
    <message>
        <source>latency</source>
        <translation>latency</translation>
    </message>
    <message>
        <source>延迟值</source>
        <translation>延迟值</translation>
    </message>
    <message>
        <source>age</source>
        <translation>age</translation>
    </message>
    <message>
        <source>hor spd</source>
        <translation>hor spd</translation>
    </message>
    <message>
        <source>对地水平速度</source>
        <translation>对地水平速度</translation>
    </message>
    <message>
        <source>trk gnd</source>
        <translation>trk gnd</translation>
    </message>
    <message>
        <source>运动方向(真北)</source>
        <translation>运动方向(真北)</translation>
    </message>
    <message>
        <source>vert spd</source>
        <translation>vert spd</translation>
    </message>
    <message>
        <source>垂直速度 </source>
        <translation>垂直速度 </translation>
    </message>
    <message>
        <source>verspd std</source>
        <translation>verspd std</translation>
    </message>
    <message>
        <source>高程速度标准差</source>
        <translation>高程速度标准差</translation>
    </message>
    <message>
        <source>Horspd std</source>
        <translation>Horspd std</translation>
    </message>
    <message>
        <source>水平速度标准差</source>
        <translation>水平速度标准差</translation>
    </message>
</context>
<context>
    <name>BestposTable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>sol status</source>
        <translation>sol status</translation>
    </message>
    <message>
        <source>pos type</source>
        <translation>pos type</translation>
    </message>
    <message>
        <source>lat</source>
        <translation>lat</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>deg</translation>
    </message>
    <message>
        <source>纬度</source>
        <translation>纬度</translation>
    </message>
    <message>
        <source>lon</source>
        <translation>lon</translation>
    </message>
    <message>
        <source>经度</source>
        <translation>经度</translation>
    </message>
    <message>
        <source>hgt</source>
        <translation>hgt</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>海拔高</source>
        <translation>海拔高</translation>
    </message>
    <message>
        <source>undulation</source>
        <translation>undulation</translation>
    </message>
    <message>
        <source>大地水准面差距- 大地水准面和WGS84 椭球面之间的距离</source>
        <translation>大地水准面差距- 大地水准面和WGS84 椭球面之间的距离</translation>
    </message>
    <message>
        <source>datum id</source>
        <translation>datum id</translation>
    </message>
    <message>
        <source>坐标系 ID 号，当前仅支持WGS84</source>
        <translation>坐标系 ID 号，当前仅支持WGS84</translation>
    </message>
    <message>
        <source>lat σ</source>
        <translation>lat σ</translation>
    </message>
    <message>
        <source>纬度标准差</source>
        <translation>纬度标准差</translation>
    </message>
    <message>
        <source>lon σ</source>
        <translation>lon σ</translation>
    </message>
    <message>
        <source>经度标准差</source>
        <translation>经度标准差</translation>
    </message>
    <message>
        <source>hgt σ</source>
        <translation>hgt σ</translation>
    </message>
    <message>
        <source>高度标准差</source>
        <translation>高度标准差</translation>
    </message>
    <message>
        <source>stn id</source>
        <translation>stn id</translation>
    </message>
    <message>
        <source>基站 ID</source>
        <translation>基站 ID</translation>
    </message>
    <message>
        <source>diff_age</source>
        <translation>diff_age</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>差分龄期</source>
        <translation>差分龄期</translation>
    </message>
    <message>
        <source>sol_age</source>
        <translation>sol_age</translation>
    </message>
    <message>
        <source>解的龄期</source>
        <translation>解的龄期</translation>
    </message>
    <message>
        <source>SVs</source>
        <translation>SVs</translation>
    </message>
    <message>
        <source>跟踪的卫星数</source>
        <translation>跟踪的卫星数</translation>
    </message>
    <message>
        <source>solnSVs</source>
        <translation>solnSVs</translation>
    </message>
    <message>
        <source>在解中使用的卫星数</source>
        <translation>在解中使用的卫星数</translation>
    </message>
    <message>
        <source>Reserved1</source>
        <translation>Reserved1</translation>
    </message>
    <message>
        <source>保留</source>
        <translation>保留</translation>
    </message>
    <message>
        <source>Reserved2</source>
        <translation>Reserved2</translation>
    </message>
    <message>
        <source>Reserved3</source>
        <translation>Reserved3</translation>
    </message>
    <message>
        <source>ext sol stat</source>
        <translation>ext sol stat</translation>
    </message>
    <message>
        <source>扩展解的状态</source>
        <translation>扩展解的状态</translation>
    </message>
    <message>
        <source>Galileo sig mask</source>
        <translation>Galileo sig mask</translation>
    </message>
    <message>
        <source>Galileo 使用的信号掩码</source>
        <translation>Galileo 使用的信号掩码</translation>
    </message>
    <message>
        <source>GPS, GLONASS and BDS sig mask</source>
        <translation>GPS, GLONASS and BDS sig mask</translation>
    </message>
    <message>
        <source>GPS, GLONASS 和 BDS 使用的信号掩码</source>
        <translation>GPS, GLONASS 和 BDS 使用的信号掩码</translation>
    </message>
</context>
<context>
    <name>BestsatsTable</name>
    <message>
        <source>总数</source>
        <translation>总数</translation>
    </message>
    <message>
        <source>卫星系统</source>
        <translation>卫星系统</translation>
    </message>
    <message>
        <source>卫星ID号</source>
        <translation>卫星ID号</translation>
    </message>
</context>
<context>
    <name>BestvelTable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>sol status</source>
        <translation>sol status</translation>
    </message>
    <message>
        <source>解的状态</source>
        <translation>解的状态</translation>
    </message>
    <message>
        <source>vel type</source>
        <translation>vel type</translation>
    </message>
    <message>
        <source>速度类型</source>
        <translation>速度类型</translation>
    </message>
    <message>
        <source>latency</source>
        <translation>latency</translation>
    </message>
    <message>
        <source>根据速度时标计算的延迟值，以秒为单位。用历元时间减去延迟可得到更准确的速度结果。</source>
        <translation>根据速度时标计算的延迟值，以秒为单位。用历元时间减去延迟可得到更准确的速度结果。</translation>
    </message>
    <message>
        <source>age</source>
        <translation>age</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>差分龄期</source>
        <translation>差分龄期</translation>
    </message>
    <message>
        <source>hor spd</source>
        <translation>hor spd</translation>
    </message>
    <message>
        <source>m/s</source>
        <translation>m/s</translation>
    </message>
    <message>
        <source>对地水平速度</source>
        <translation>对地水平速度</translation>
    </message>
    <message>
        <source>trk gnd</source>
        <translation>trk gnd</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>deg</translation>
    </message>
    <message>
        <source>相对于真北的实际对地运动方向</source>
        <translation>相对于真北的实际对地运动方向</translation>
    </message>
    <message>
        <source>vert spd</source>
        <translation>vert spd</translation>
    </message>
    <message>
        <source>垂直速度，m/s，正值表示高度增加（向上），负值表示高度下降
（向下）</source>
        <translation>垂直速度，m/s，正值表示高度增加（向上），负值表示高度下降
（向下）</translation>
    </message>
    <message>
        <source>Reserved</source>
        <translation>Reserved</translation>
    </message>
    <message>
        <source>保留位</source>
        <translation>保留位</translation>
    </message>
</context>
<context>
    <name>BestxyzTable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>sol status</source>
        <translation>sol status</translation>
    </message>
    <message>
        <source>解状态</source>
        <translation>解状态</translation>
    </message>
    <message>
        <source>pos type</source>
        <translation>pos type</translation>
    </message>
    <message>
        <source>位置类型</source>
        <translation>位置类型</translation>
    </message>
    <message>
        <source>P-X</source>
        <translation>P-X</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>X 轴坐标</source>
        <translation>X 轴坐标</translation>
    </message>
    <message>
        <source>P-Y</source>
        <translation>P-Y</translation>
    </message>
    <message>
        <source>Y 轴坐标</source>
        <translation>Y 轴坐标</translation>
    </message>
    <message>
        <source>P-Z</source>
        <translation>P-Z</translation>
    </message>
    <message>
        <source>Z 轴坐标</source>
        <translation>Z 轴坐标</translation>
    </message>
    <message>
        <source>P-X σ</source>
        <translation>P-X σ</translation>
    </message>
    <message>
        <source>X 轴坐标标准差</source>
        <translation>X 轴坐标标准差</translation>
    </message>
    <message>
        <source>P-Y σ</source>
        <translation>P-Y σ</translation>
    </message>
    <message>
        <source>Y 轴坐标标准差</source>
        <translation>Y 轴坐标标准差</translation>
    </message>
    <message>
        <source>P-Z σ</source>
        <translation>P-Z σ</translation>
    </message>
    <message>
        <source>Z 轴坐标标准差</source>
        <translation>Z 轴坐标标准差</translation>
    </message>
    <message>
        <source>V-sol status</source>
        <translation>V-sol status</translation>
    </message>
    <message>
        <source>解的状态</source>
        <translation>解的状态</translation>
    </message>
    <message>
        <source>vel type</source>
        <translation>vel type</translation>
    </message>
    <message>
        <source>速度类型</source>
        <translation>速度类型</translation>
    </message>
    <message>
        <source>V-X</source>
        <translation>V-X</translation>
    </message>
    <message>
        <source>m/s</source>
        <translation>m/s</translation>
    </message>
    <message>
        <source>X 轴速度</source>
        <translation>X 轴速度</translation>
    </message>
    <message>
        <source>V-Y</source>
        <translation>V-Y</translation>
    </message>
    <message>
        <source>Y 轴速度</source>
        <translation>Y 轴速度</translation>
    </message>
    <message>
        <source>V-Z</source>
        <translation>V-Z</translation>
    </message>
    <message>
        <source>Z 轴速度</source>
        <translation>Z 轴速度</translation>
    </message>
    <message>
        <source>V-X σ</source>
        <translation>V-X σ</translation>
    </message>
    <message>
        <source>X 轴速度标准差</source>
        <translation>X 轴速度标准差</translation>
    </message>
    <message>
        <source>V-Y σ</source>
        <translation>V-Y σ</translation>
    </message>
    <message>
        <source>Y 轴速度标准差</source>
        <translation>Y 轴速度标准差</translation>
    </message>
    <message>
        <source>V-Z σ</source>
        <translation>V-Z σ</translation>
    </message>
    <message>
        <source>Z 轴速度标准差</source>
        <translation>Z 轴速度标准差</translation>
    </message>
    <message>
        <source>stn ID </source>
        <translation>stn ID </translation>
    </message>
    <message>
        <source>基站 ID</source>
        <translation>基站 ID</translation>
    </message>
    <message>
        <source>V-latency</source>
        <translation>V-latency</translation>
    </message>
    <message>
        <source>根据速度时标计算的延迟值，以秒为单位。用历元时间减去延迟可得到更准确的速度结果。</source>
        <translation>根据速度时标计算的延迟值，以秒为单位。用历元时间减去延迟可得到更准确的速度结果。</translation>
    </message>
    <message>
        <source>diff_age</source>
        <translation>diff_age</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>差分龄期</source>
        <translation>差分龄期</translation>
    </message>
    <message>
        <source>sol_age</source>
        <translation>sol_age</translation>
    </message>
    <message>
        <source>解的龄期</source>
        <translation>解的龄期</translation>
    </message>
    <message>
        <source>#SVs</source>
        <translation>#SVs</translation>
    </message>
    <message>
        <source>跟踪的卫星数</source>
        <translation>跟踪的卫星数</translation>
    </message>
    <message>
        <source>#solnSVs</source>
        <translation>#solnSVs</translation>
    </message>
    <message>
        <source>在解中使用的卫星数</source>
        <translation>在解中使用的卫星数</translation>
    </message>
    <message>
        <source>#ggL1</source>
        <translation>#ggL1</translation>
    </message>
    <message>
        <source>L1/G1/B1 信号参与解算的卫星数</source>
        <translation>L1/G1/B1 信号参与解算的卫星数</translation>
    </message>
    <message>
        <source>#solnMultiSVs</source>
        <translation>#solnMultiSVs</translation>
    </message>
    <message>
        <source>L1/G1/B1/E1 信号参与解算的卫星
数</source>
        <translation>L1/G1/B1/E1 信号参与解算的卫星
数</translation>
    </message>
    <message>
        <source>Reserved</source>
        <translation>Reserved</translation>
    </message>
    <message>
        <source>保留</source>
        <translation>保留</translation>
    </message>
    <message>
        <source>ext sol stat</source>
        <translation>ext sol stat</translation>
    </message>
    <message>
        <source>扩展解的状态</source>
        <translation>扩展解的状态</translation>
    </message>
    <message>
        <source>Galileo sig mask</source>
        <translation>Galileo sig mask</translation>
    </message>
    <message>
        <source>Galileo 使用的信号掩码</source>
        <translation>Galileo 使用的信号掩码</translation>
    </message>
    <message>
        <source>GPS,GLONASS and BDS sig mask</source>
        <translation>GPS,GLONASS and BDS sig mask</translation>
    </message>
    <message>
        <source>GPS, GLONASS 和 BDS 使用的信号掩码</source>
        <translation>GPS, GLONASS 和 BDS 使用的信号掩码</translation>
    </message>
</context>
<context>
    <name>FwinfoTable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source># comp</source>
        <translation># comp</translation>
    </message>
    <message>
        <source>接收机或板卡等信息数目</source>
        <translation>接收机或板卡等信息数目</translation>
    </message>
    <message>
        <source>type</source>
        <translation>type</translation>
    </message>
    <message>
        <source>产品类型</source>
        <translation>产品类型</translation>
    </message>
    <message>
        <source>model</source>
        <translation>model</translation>
    </message>
    <message>
        <source>接收机型号</source>
        <translation>接收机型号</translation>
    </message>
    <message>
        <source>psn</source>
        <translation>psn</translation>
    </message>
    <message>
        <source>产品 PN 号和序列号</source>
        <translation>产品 PN 号和序列号</translation>
    </message>
    <message>
        <source>hw version</source>
        <translation>hw version</translation>
    </message>
    <message>
        <source>硬件版本</source>
        <translation>硬件版本</translation>
    </message>
    <message>
        <source>sw version</source>
        <translation>sw version</translation>
    </message>
    <message>
        <source>固件版本</source>
        <translation>固件版本</translation>
    </message>
    <message>
        <source>boot version</source>
        <translation>boot version</translation>
    </message>
    <message>
        <source>Boot 和 BB 版本</source>
        <translation>Boot 和 BB 版本</translation>
    </message>
    <message>
        <source>efuse ID</source>
        <translation>efuse ID</translation>
    </message>
    <message>
        <source>板卡 ID</source>
        <translation>板卡 ID</translation>
    </message>
    <message>
        <source>comp time</source>
        <translation>comp time</translation>
    </message>
    <message>
        <source>固件编译日期</source>
        <translation>固件编译日期</translation>
    </message>
</context>
<context>
    <name>GAT</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>TimeQuality</source>
        <translation>TimeQuality</translation>
    </message>
    <message>
        <source>时间质量，精度级别如下：0：时间未知,1：粗略（毫秒级精度）,2：外推（微秒级精度）,3：精确（3D正常定位或定点授时模式，纳秒级精度）</source>
        <translation>时间质量，精度级别如下：0：时间未知,1：粗略（毫秒级精度）,2：外推（微秒级精度）,3：精确（3D正常定位或定点授时模式，纳秒级精度）</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Week</translation>
    </message>
    <message>
        <source>周数，无效则为空</source>
        <translation>周数，无效则为空</translation>
    </message>
    <message>
        <source>Sow</source>
        <translation>Sow</translation>
    </message>
    <message>
        <source>周内秒（小数点后9位，ns精度），无效则为空</source>
        <translation>周内秒（小数点后9位，ns精度），无效则为空</translation>
    </message>
    <message>
        <source>GalTotalSec</source>
        <translation>GalTotalSec</translation>
    </message>
    <message>
        <source>Galileo 系统总秒数</source>
        <translation>Galileo 系统总秒数</translation>
    </message>
    <message>
        <source>GPSWeek</source>
        <translation>GPSWeek</translation>
    </message>
    <message>
        <source>GPS周数，无效则为空</source>
        <translation>GPS周数，无效则为空</translation>
    </message>
    <message>
        <source>GPSSow</source>
        <translation>GPSSow</translation>
    </message>
    <message>
        <source>GPS周内秒（小数点后9位，ns精度），无效则为空</source>
        <translation>GPS周内秒（小数点后9位，ns精度），无效则为空</translation>
    </message>
    <message>
        <source>Lsf</source>
        <translation>Lsf</translation>
    </message>
    <message>
        <source>闰秒</source>
        <translation>闰秒</translation>
    </message>
    <message>
        <source>lsfFlag</source>
        <translation>lsfFlag</translation>
    </message>
    <message>
        <source>闰秒有效标志0：未知,1：用户配置或默认值,2：由其它GNSS系统同步获得,3：本系统电文播发闰秒参数</source>
        <translation>闰秒有效标志0：未知,1：用户配置或默认值,2：由其它GNSS系统同步获得,3：本系统电文播发闰秒参数</translation>
    </message>
</context>
<context>
    <name>GGATable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>utc</source>
        <translation>utc</translation>
    </message>
    <message>
        <source>hhmmss.ss</source>
        <translation>hhmmss.ss</translation>
    </message>
    <message>
        <source>协调世界时</source>
        <translation>协调世界时</translation>
    </message>
    <message>
        <source>lat</source>
        <translation>lat</translation>
    </message>
    <message>
        <source>ddmm.mmmmmmmm</source>
        <translation>ddmm.mmmmmmmm</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>lat dir</source>
        <translation>lat dir</translation>
    </message>
    <message>
        <source>N-北纬，S-南纬</source>
        <translation>N-北纬，S-南纬</translation>
    </message>
    <message>
        <source>lon</source>
        <translation>lon</translation>
    </message>
    <message>
        <source>dddmm.mmmmmmmm</source>
        <translation>dddmm.mmmmmmmm</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>lon dir</source>
        <translation>lon dir</translation>
    </message>
    <message>
        <source>E-东经，W-西经</source>
        <translation>E-东经，W-西经</translation>
    </message>
    <message>
        <source>qual</source>
        <translation>qual</translation>
    </message>
    <message>
        <source>0-无效,1-定位有效,2-差分定位有效,3-PPS模式,定位有效,4-RTK模式,5-浮动RTK,6-估算模式,7-手动输入模式,8-模拟器模式</source>
        <translation>0-无效,1-定位有效,2-差分定位有效,3-PPS模式,定位有效,4-RTK模式,5-浮动RTK,6-估算模式,7-手动输入模式,8-模拟器模式</translation>
    </message>
    <message>
        <source># sats</source>
        <translation># sats</translation>
    </message>
    <message>
        <source>用于解算的卫星数</source>
        <translation>用于解算的卫星数</translation>
    </message>
    <message>
        <source>hdop</source>
        <translation>hdop</translation>
    </message>
    <message>
        <source>水平精度因子</source>
        <translation>水平精度因子</translation>
    </message>
    <message>
        <source>alt</source>
        <translation>alt</translation>
    </message>
    <message>
        <source>基于参考海拔高度</source>
        <translation>基于参考海拔高度</translation>
    </message>
    <message>
        <source>a-units</source>
        <translation>a-units</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>M=Meters</source>
        <translation>M=Meters</translation>
    </message>
    <message>
        <source>undulation</source>
        <translation>undulation</translation>
    </message>
    <message>
        <source>等于椭球高-海平面高程</source>
        <translation>等于椭球高-海平面高程</translation>
    </message>
    <message>
        <source>u-units</source>
        <translation>u-units</translation>
    </message>
    <message>
        <source>age</source>
        <translation>age</translation>
    </message>
    <message>
        <source>差分数据龄期</source>
        <translation>差分数据龄期</translation>
    </message>
    <message>
        <source>stn ID</source>
        <translation>stn ID</translation>
    </message>
    <message>
        <source>差分基站ID</source>
        <translation>差分基站ID</translation>
    </message>
</context>
<context>
    <name>GLLTable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>lat</source>
        <translation>lat</translation>
    </message>
    <message>
        <source>ddmm.mmmmmmmm</source>
        <translation>ddmm.mmmmmmmm</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>lat dir</source>
        <translation>lat dir</translation>
    </message>
    <message>
        <source>N-北纬，S-南纬</source>
        <translation>N-北纬，S-南纬</translation>
    </message>
    <message>
        <source>lon</source>
        <translation>lon</translation>
    </message>
    <message>
        <source>dddmm.mmmmmmmm</source>
        <translation>dddmm.mmmmmmmm</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>lon dir</source>
        <translation>lon dir</translation>
    </message>
    <message>
        <source>E-东经，W-西经</source>
        <translation>E-东经，W-西经</translation>
    </message>
    <message>
        <source>Utc </source>
        <translation>Utc </translation>
    </message>
    <message>
        <source>hhmmss.ss</source>
        <translation>hhmmss.ss</translation>
    </message>
    <message>
        <source>协调世界时</source>
        <translation>协调世界时</translation>
    </message>
    <message>
        <source>Valid</source>
        <translation>Valid</translation>
    </message>
    <message>
        <source>A-数据有效，V-数据无效</source>
        <translation>A-数据有效，V-数据无效</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>A-单点模式，D-差分模式，N-数据无效</source>
        <translation>A-单点模式，D-差分模式，N-数据无效</translation>
    </message>
</context>
<context>
    <name>GLT</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>TimeQuality</source>
        <translation>TimeQuality</translation>
    </message>
    <message>
        <source>时间质量，精度级别如下：0：时间未知,1：粗略（毫秒级精度）,2：外推（微秒级精度）,3：精确（3D正常定位或定点授时模式，纳秒级精度）</source>
        <translation>时间质量，精度级别如下：0：时间未知,1：粗略（毫秒级精度）,2：外推（微秒级精度）,3：精确（3D正常定位或定点授时模式，纳秒级精度）</translation>
    </message>
    <message>
        <source>day</source>
        <translation>day</translation>
    </message>
    <message>
        <source>天数，无效则为空</source>
        <translation>天数，无效则为空</translation>
    </message>
    <message>
        <source>tod</source>
        <translation>tod</translation>
    </message>
    <message>
        <source>天内秒（小数点后9位，ns精度），无效则为空</source>
        <translation>天内秒（小数点后9位，ns精度），无效则为空</translation>
    </message>
    <message>
        <source>GloTotalSec</source>
        <translation>GloTotalSec</translation>
    </message>
    <message>
        <source>GlONASS 总秒数</source>
        <translation>GlONASS 总秒数</translation>
    </message>
    <message>
        <source>GPSWeek</source>
        <translation>GPSWeek</translation>
    </message>
    <message>
        <source>GPS周数，无效则为空</source>
        <translation>GPS周数，无效则为空</translation>
    </message>
    <message>
        <source>GPSSow</source>
        <translation>GPSSow</translation>
    </message>
    <message>
        <source>GPS周内秒（小数点后9位，ns精度），无效则为空</source>
        <translation>GPS周内秒（小数点后9位，ns精度），无效则为空</translation>
    </message>
    <message>
        <source>Lsf</source>
        <translation>Lsf</translation>
    </message>
    <message>
        <source>闰秒</source>
        <translation>闰秒</translation>
    </message>
    <message>
        <source>lsfFlag</source>
        <translation>lsfFlag</translation>
    </message>
    <message>
        <source>闰秒有效标志0：未知,1：用户配置或默认值,2：由其它GNSS系统同步获得,3：本系统电文播发闰秒参数</source>
        <translation>闰秒有效标志0：未知,1：用户配置或默认值,2：由其它GNSS系统同步获得,3：本系统电文播发闰秒参数</translation>
    </message>
</context>
<context>
    <name>GPT</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>TimeQuality</source>
        <translation>TimeQuality</translation>
    </message>
    <message>
        <source>时间质量，精度级别如下：0：时间未知,1：粗略（毫秒级精度）,2：外推（微秒级精度）,3：精确（3D正常定位或定点授时模式，纳秒级精度）</source>
        <translation>时间质量，精度级别如下：0：时间未知,1：粗略（毫秒级精度）,2：外推（微秒级精度）,3：精确（3D正常定位或定点授时模式，纳秒级精度）</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Week</translation>
    </message>
    <message>
        <source>周数，无效则为空</source>
        <translation>周数，无效则为空</translation>
    </message>
    <message>
        <source>Sow</source>
        <translation>Sow</translation>
    </message>
    <message>
        <source>周内秒（小数点后9位，ns精度），无效则为空</source>
        <translation>周内秒（小数点后9位，ns精度），无效则为空</translation>
    </message>
    <message>
        <source>GpsTotalSec</source>
        <translation>GpsTotalSec</translation>
    </message>
    <message>
        <source>GPS 总秒数，从 GPS 的 1980 年开始的总秒数</source>
        <translation>GPS 总秒数，从 GPS 的 1980 年开始的总秒数</translation>
    </message>
    <message>
        <source>Lsf</source>
        <translation>Lsf</translation>
    </message>
    <message>
        <source>闰秒</source>
        <translation>闰秒</translation>
    </message>
    <message>
        <source>LsfFlag</source>
        <translation>LsfFlag</translation>
    </message>
    <message>
        <source>闰秒有效标志0：未知,1：用户配置或默认值,2：由其它GNSS系统同步获得,3：本系统电文播发闰秒参数</source>
        <translation>闰秒有效标志0：未知,1：用户配置或默认值,2：由其它GNSS系统同步获得,3：本系统电文播发闰秒参数</translation>
    </message>
</context>
<context>
    <name>GSTtable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>utc</source>
        <translation>utc</translation>
    </message>
    <message>
        <source>hhmmss.ss</source>
        <translation>hhmmss.ss</translation>
    </message>
    <message>
        <source>位置对应的 UTC 时间</source>
        <translation>位置对应的 UTC 时间</translation>
    </message>
    <message>
        <source>rms</source>
        <translation>rms</translation>
    </message>
    <message>
        <source>用于定位计算的伪距标准差，RMS</source>
        <translation>用于定位计算的伪距标准差，RMS</translation>
    </message>
    <message>
        <source>smjr std</source>
        <translation>smjr std</translation>
    </message>
    <message>
        <source>误差椭圆的长半轴</source>
        <translation>误差椭圆的长半轴</translation>
    </message>
    <message>
        <source>smnr std</source>
        <translation>smnr std</translation>
    </message>
    <message>
        <source>误差椭圆的短半轴</source>
        <translation>误差椭圆的短半轴</translation>
    </message>
    <message>
        <source>orient</source>
        <translation>orient</translation>
    </message>
    <message>
        <source>误差椭圆的方向</source>
        <translation>误差椭圆的方向</translation>
    </message>
    <message>
        <source>lat std</source>
        <translation>lat std</translation>
    </message>
    <message>
        <source>纬度误差的标准差</source>
        <translation>纬度误差的标准差</translation>
    </message>
    <message>
        <source>lon std </source>
        <translation>lon std </translation>
    </message>
    <message>
        <source>经度误差的标准差</source>
        <translation>经度误差的标准差</translation>
    </message>
    <message>
        <source>alt std</source>
        <translation>alt std</translation>
    </message>
    <message>
        <source>高度误差的标准差</source>
        <translation>高度误差的标准差</translation>
    </message>
</context>
<context>
    <name>GSVTable</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;每次传送最多为4颗卫星，传送的语句总数和传送的语句号在前两个字段中显示&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;每次传送最多为4颗卫星，传送的语句总数和传送的语句号在前两个字段中显示&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;可视卫星总数：&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;可视卫星总数：&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>卫星系统</source>
        <translation>卫星系统</translation>
    </message>
    <message>
        <source>卫星号</source>
        <translation>卫星号</translation>
    </message>
    <message>
        <source>高度角[deg]</source>
        <translation>高度角[deg]</translation>
    </message>
    <message>
        <source>方位角[deg]</source>
        <translation>方位角[deg]</translation>
    </message>
</context>
<context>
    <name>Galiontable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>a0</source>
        <translation>a0</translation>
    </message>
    <message>
        <source>Alpha 参数的 1 阶项</source>
        <translation>Alpha 参数的 1 阶项</translation>
    </message>
    <message>
        <source>a1</source>
        <translation>a1</translation>
    </message>
    <message>
        <source>Alpha 参数的 2 阶项</source>
        <translation>Alpha 参数的 2 阶项</translation>
    </message>
    <message>
        <source>a2</source>
        <translation>a2</translation>
    </message>
    <message>
        <source>Alpha 参数的 3 阶项</source>
        <translation>Alpha 参数的 3 阶项</translation>
    </message>
    <message>
        <source>SF1</source>
        <translation>SF1</translation>
    </message>
    <message>
        <source>Region 1 的电离层干扰标志</source>
        <translation>Region 1 的电离层干扰标志</translation>
    </message>
    <message>
        <source>SF2</source>
        <translation>SF2</translation>
    </message>
    <message>
        <source>Region 2 的电离层干扰标志</source>
        <translation>Region 2 的电离层干扰标志</translation>
    </message>
    <message>
        <source>SF3</source>
        <translation>SF3</translation>
    </message>
    <message>
        <source>Region 3 的电离层干扰标志</source>
        <translation>Region 3 的电离层干扰标志</translation>
    </message>
    <message>
        <source>SF4</source>
        <translation>SF4</translation>
    </message>
    <message>
        <source>Region 4 的电离层干扰标志</source>
        <translation>Region 4 的电离层干扰标志</translation>
    </message>
    <message>
        <source>SF5</source>
        <translation>SF5</translation>
    </message>
    <message>
        <source>Region 5 的电离层干扰标志</source>
        <translation>Region 5 的电离层干扰标志</translation>
    </message>
</context>
<context>
    <name>GalutcTable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>A0</source>
        <translation>A0</translation>
    </message>
    <message>
        <source>Galileo 时相对于 UTC 的钟差</source>
        <translation>Galileo 时相对于 UTC 的钟差</translation>
    </message>
    <message>
        <source>A1</source>
        <translation>A1</translation>
    </message>
    <message>
        <source>Galileo 时相对于 UTC 的钟速 D</source>
        <translation>Galileo 时相对于 UTC 的钟速 D</translation>
    </message>
    <message>
        <source>deltat ls</source>
        <translation>deltat ls</translation>
    </message>
    <message>
        <source>新的闰秒生效前 Galileo 时相对于UTC 的累积闰秒改正数</source>
        <translation>新的闰秒生效前 Galileo 时相对于UTC 的累积闰秒改正数</translation>
    </message>
    <message>
        <source>tot</source>
        <translation>tot</translation>
    </message>
    <message>
        <source>UTC 参数的参考时间</source>
        <translation>UTC 参数的参考时间</translation>
    </message>
    <message>
        <source>utc wn</source>
        <translation>utc wn</translation>
    </message>
    <message>
        <source>UTC 参考周数</source>
        <translation>UTC 参考周数</translation>
    </message>
    <message>
        <source>ulWNlsf</source>
        <translation>ulWNlsf</translation>
    </message>
    <message>
        <source>新的闰秒值生效 Galileo 周计数</source>
        <translation>新的闰秒值生效 Galileo 周计数</translation>
    </message>
    <message>
        <source>dn</source>
        <translation>dn</translation>
    </message>
    <message>
        <source>新的闰秒生效的周内日计数</source>
        <translation>新的闰秒生效的周内日计数</translation>
    </message>
    <message>
        <source>deltat lsf</source>
        <translation>deltat lsf</translation>
    </message>
    <message>
        <source>新的闰秒生效后 Galileo 时相对于UTC 的累积闰秒改正数</source>
        <translation>新的闰秒生效后 Galileo 时相对于UTC 的累积闰秒改正数</translation>
    </message>
    <message>
        <source>dA0g</source>
        <translation>dA0g</translation>
    </message>
    <message>
        <source>Galileo时间系统与GPST系统转换参数常数项</source>
        <translation>Galileo时间系统与GPST系统转换参数常数项</translation>
    </message>
    <message>
        <source>dA1g</source>
        <translation>dA1g</translation>
    </message>
    <message>
        <source>Galileo时间系统与GPST系统转换参数的1阶项</source>
        <translation>Galileo时间系统与GPST系统转换参数的1阶项</translation>
    </message>
    <message>
        <source>ulT0g</source>
        <translation>ulT0g</translation>
    </message>
    <message>
        <source>Galileo 时间系统与 GPST 系统转换参考周内秒</source>
        <translation>Galileo 时间系统与 GPST 系统转换参考周内秒</translation>
    </message>
    <message>
        <source>ulWN0g</source>
        <translation>ulWN0g</translation>
    </message>
    <message>
        <source>Galileo 时间系统与 GPST 系统转换参考周计数</source>
        <translation>Galileo 时间系统与 GPST 系统转换参考周计数</translation>
    </message>
</context>
<context>
    <name>GnhprTable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>utc</source>
        <translation>utc</translation>
    </message>
    <message>
        <source>UTC 时间</source>
        <translation>UTC 时间</translation>
    </message>
    <message>
        <source>heading</source>
        <translation>heading</translation>
    </message>
    <message>
        <source>0～360°</source>
        <translation>0～360°</translation>
    </message>
    <message>
        <source>航向角</source>
        <translation>航向角</translation>
    </message>
    <message>
        <source>pitch</source>
        <translation>pitch</translation>
    </message>
    <message>
        <source>-90～90°</source>
        <translation>-90～90°</translation>
    </message>
    <message>
        <source>俯仰角</source>
        <translation>俯仰角</translation>
    </message>
    <message>
        <source>roll</source>
        <translation>roll</translation>
    </message>
    <message>
        <source>横滚角</source>
        <translation>横滚角</translation>
    </message>
    <message>
        <source>QF</source>
        <translation>QF</translation>
    </message>
    <message>
        <source>解状态</source>
        <translation>解状态</translation>
    </message>
    <message>
        <source>sat No</source>
        <translation>sat No</translation>
    </message>
    <message>
        <source>卫星号</source>
        <translation>卫星号</translation>
    </message>
    <message>
        <source>age</source>
        <translation>age</translation>
    </message>
    <message>
        <source>差分龄期</source>
        <translation>差分龄期</translation>
    </message>
    <message>
        <source>stn ID</source>
        <translation>stn ID</translation>
    </message>
    <message>
        <source>基准站 ID</source>
        <translation>基准站 ID</translation>
    </message>
</context>
<context>
    <name>GpsionTable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>a0</source>
        <translation>a0</translation>
    </message>
    <message>
        <source>Alpha 参数常数项</source>
        <translation>Alpha 参数常数项</translation>
    </message>
    <message>
        <source>a1</source>
        <translation>a1</translation>
    </message>
    <message>
        <source>Alpha 参数的 1 阶项</source>
        <translation>Alpha 参数的 1 阶项</translation>
    </message>
    <message>
        <source>a2</source>
        <translation>a2</translation>
    </message>
    <message>
        <source>Alpha 参数的2 阶项</source>
        <translation>Alpha 参数的2 阶项</translation>
    </message>
    <message>
        <source>a3</source>
        <translation>a3</translation>
    </message>
    <message>
        <source>Alpha 参数的 3 阶项</source>
        <translation>Alpha 参数的 3 阶项</translation>
    </message>
    <message>
        <source>b0</source>
        <translation>b0</translation>
    </message>
    <message>
        <source>Beta 参数的常数项</source>
        <translation>Beta 参数的常数项</translation>
    </message>
    <message>
        <source>b1</source>
        <translation>b1</translation>
    </message>
    <message>
        <source>Beta 参数的 1 阶项</source>
        <translation>Beta 参数的 1 阶项</translation>
    </message>
    <message>
        <source>b2</source>
        <translation>b2</translation>
    </message>
    <message>
        <source>Beta 参数的 2 阶项</source>
        <translation>Beta 参数的 2 阶项</translation>
    </message>
    <message>
        <source>b3</source>
        <translation>b3</translation>
    </message>
    <message>
        <source>Beta 参数的 3 阶项</source>
        <translation>Beta 参数的 3 阶项</translation>
    </message>
    <message>
        <source>usSVID</source>
        <translation>usSVID</translation>
    </message>
    <message>
        <source>解出电离层参数的卫星号</source>
        <translation>解出电离层参数的卫星号</translation>
    </message>
    <message>
        <source>usWeek</source>
        <translation>usWeek</translation>
    </message>
    <message>
        <source>解出电离层参数时的时间对应的GPS 周</source>
        <translation>解出电离层参数时的时间对应的GPS 周</translation>
    </message>
    <message>
        <source>ulSec</source>
        <translation>ulSec</translation>
    </message>
    <message>
        <source>解除电离层参数时的时间对应的GPS 秒</source>
        <translation>解除电离层参数时的时间对应的GPS 秒</translation>
    </message>
    <message>
        <source>reserved</source>
        <translation>reserved</translation>
    </message>
    <message>
        <source>保留</source>
        <translation>保留</translation>
    </message>
</context>
<context>
    <name>GpsutcTable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>utc wn</source>
        <translation>utc wn</translation>
    </message>
    <message>
        <source>UTC 参考周数</source>
        <translation>UTC 参考周数</translation>
    </message>
    <message>
        <source>tot</source>
        <translation>tot</translation>
    </message>
    <message>
        <source>UTC 参数的参考时间</source>
        <translation>UTC 参数的参考时间</translation>
    </message>
    <message>
        <source>A0</source>
        <translation>A0</translation>
    </message>
    <message>
        <source>GPST 相对于 UTC 的钟差</source>
        <translation>GPST 相对于 UTC 的钟差</translation>
    </message>
    <message>
        <source>A1</source>
        <translation>A1</translation>
    </message>
    <message>
        <source>GPST 相对于 UTC 的钟速</source>
        <translation>GPST 相对于 UTC 的钟速</translation>
    </message>
    <message>
        <source>wn lsf</source>
        <translation>wn lsf</translation>
    </message>
    <message>
        <source>新的闰秒生效的周计数</source>
        <translation>新的闰秒生效的周计数</translation>
    </message>
    <message>
        <source>dn</source>
        <translation>dn</translation>
    </message>
    <message>
        <source>新的闰秒生效的周内日计数</source>
        <translation>新的闰秒生效的周内日计数</translation>
    </message>
    <message>
        <source>deltat ls</source>
        <translation>deltat ls</translation>
    </message>
    <message>
        <source>新的闰秒生效前 GPST 相对于UTC 的累积闰秒改正数</source>
        <translation>新的闰秒生效前 GPST 相对于UTC 的累积闰秒改正数</translation>
    </message>
    <message>
        <source>deltat lsf</source>
        <translation>deltat lsf</translation>
    </message>
    <message>
        <source>新的闰秒生效后 GPST 相对于UTC 的累积闰秒改正数</source>
        <translation>新的闰秒生效后 GPST 相对于UTC 的累积闰秒改正数</translation>
    </message>
    <message>
        <source>deltat utc</source>
        <translation>deltat utc</translation>
    </message>
    <message>
        <source>GPST 相对于 UTC 时间差</source>
        <translation>GPST 相对于 UTC 时间差</translation>
    </message>
    <message>
        <source>reserved</source>
        <translation>reserved</translation>
    </message>
    <message>
        <source>保留</source>
        <translation>保留</translation>
    </message>
</context>
<context>
    <name>HDT</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>heading</source>
        <translation>heading</translation>
    </message>
    <message>
        <source>航向角，deg</source>
        <translation>航向角，deg</translation>
    </message>
    <message>
        <source>TRUE</source>
        <translation>TRUE</translation>
    </message>
    <message>
        <source>真北</source>
        <translation>真北</translation>
    </message>
</context>
<context>
    <name>HeadingTable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>sol stat</source>
        <translation>sol stat</translation>
    </message>
    <message>
        <source>解状态</source>
        <translation>解状态</translation>
    </message>
    <message>
        <source>pos type</source>
        <translation>pos type</translation>
    </message>
    <message>
        <source>位置类型</source>
        <translation>位置类型</translation>
    </message>
    <message>
        <source>length</source>
        <translation>length</translation>
    </message>
    <message>
        <source>0 - 3000 m</source>
        <translation>0 - 3000 m</translation>
    </message>
    <message>
        <source>基线长</source>
        <translation>基线长</translation>
    </message>
    <message>
        <source>heading</source>
        <translation>heading</translation>
    </message>
    <message>
        <source>0 - 360deg</source>
        <translation>0 - 360deg</translation>
    </message>
    <message>
        <source>航向</source>
        <translation>航向</translation>
    </message>
    <message>
        <source>pitch</source>
        <translation>pitch</translation>
    </message>
    <message>
        <source>±90 deg</source>
        <translation>±90 deg</translation>
    </message>
    <message>
        <source>俯仰</source>
        <translation>俯仰</translation>
    </message>
    <message>
        <source>Reserved</source>
        <translation>Reserved</translation>
    </message>
    <message>
        <source>保留</source>
        <translation>保留</translation>
    </message>
    <message>
        <source>hdgstddev</source>
        <translation>hdgstddev</translation>
    </message>
    <message>
        <source>航向标准偏差</source>
        <translation>航向标准偏差</translation>
    </message>
    <message>
        <source>ptchstddev</source>
        <translation>ptchstddev</translation>
    </message>
    <message>
        <source>俯仰标准偏差</source>
        <translation>俯仰标准偏差</translation>
    </message>
    <message>
        <source>stn id</source>
        <translation>stn id</translation>
    </message>
    <message>
        <source>基站 ID</source>
        <translation>基站 ID</translation>
    </message>
    <message>
        <source>#SVs</source>
        <translation>#SVs</translation>
    </message>
    <message>
        <source>跟踪的卫星数</source>
        <translation>跟踪的卫星数</translation>
    </message>
    <message>
        <source>#solnSVs</source>
        <translation>#solnSVs</translation>
    </message>
    <message>
        <source>使用的卫星数</source>
        <translation>使用的卫星数</translation>
    </message>
    <message>
        <source>#obs</source>
        <translation>#obs</translation>
    </message>
    <message>
        <source>截止高度角以上的卫星数</source>
        <translation>截止高度角以上的卫星数</translation>
    </message>
    <message>
        <source>#multi</source>
        <translation>#multi</translation>
    </message>
    <message>
        <source>截止高度角以上有 L2 观测的卫星数</source>
        <translation>截止高度角以上有 L2 观测的卫星数</translation>
    </message>
    <message>
        <source>ext sol stat</source>
        <translation>ext sol stat</translation>
    </message>
    <message>
        <source>扩展解的状态</source>
        <translation>扩展解的状态</translation>
    </message>
    <message>
        <source>Galileo sigmask</source>
        <translation>Galileo sigmask</translation>
    </message>
    <message>
        <source>Galileo使用的信号掩码。</source>
        <translation>Galileo使用的信号掩码。</translation>
    </message>
    <message>
        <source>GPS GLONASS and BDS sigmask</source>
        <translation>GPS GLONASS and BDS sigmask</translation>
    </message>
    <message>
        <source>GPS, GLONASS 和 BDS 使用的信号掩码 </source>
        <translation>GPS, GLONASS 和 BDS 使用的信号掩码 </translation>
    </message>
</context>
<context>
    <name>HeadingTable2</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>sol stat</source>
        <translation>sol stat</translation>
    </message>
    <message>
        <source>解状态</source>
        <translation>解状态</translation>
    </message>
    <message>
        <source>pos type</source>
        <translation>pos type</translation>
    </message>
    <message>
        <source>位置类型</source>
        <translation>位置类型</translation>
    </message>
    <message>
        <source>length</source>
        <translation>length</translation>
    </message>
    <message>
        <source>0 - 3000 m</source>
        <translation>0 - 3000 m</translation>
    </message>
    <message>
        <source>基线长</source>
        <translation>基线长</translation>
    </message>
    <message>
        <source>heading</source>
        <translation>heading</translation>
    </message>
    <message>
        <source>0 - 360deg</source>
        <translation>0 - 360deg</translation>
    </message>
    <message>
        <source>航向</source>
        <translation>航向</translation>
    </message>
    <message>
        <source>pitch</source>
        <translation>pitch</translation>
    </message>
    <message>
        <source>±90 deg</source>
        <translation>±90 deg</translation>
    </message>
    <message>
        <source>俯仰</source>
        <translation>俯仰</translation>
    </message>
    <message>
        <source>Reserved</source>
        <translation>Reserved</translation>
    </message>
    <message>
        <source>保留</source>
        <translation>保留</translation>
    </message>
    <message>
        <source>hdgstddev</source>
        <translation>hdgstddev</translation>
    </message>
    <message>
        <source>航向标准偏差</source>
        <translation>航向标准偏差</translation>
    </message>
    <message>
        <source>ptchstddev</source>
        <translation>ptchstddev</translation>
    </message>
    <message>
        <source>俯仰标准偏差</source>
        <translation>俯仰标准偏差</translation>
    </message>
    <message>
        <source>stn id</source>
        <translation>stn id</translation>
    </message>
    <message>
        <source>基站 ID</source>
        <translation>基站 ID</translation>
    </message>
    <message>
        <source>#SVs</source>
        <translation>#SVs</translation>
    </message>
    <message>
        <source>跟踪的卫星数</source>
        <translation>跟踪的卫星数</translation>
    </message>
    <message>
        <source>#solnSVs</source>
        <translation>#solnSVs</translation>
    </message>
    <message>
        <source>使用的卫星数</source>
        <translation>使用的卫星数</translation>
    </message>
    <message>
        <source>#obs</source>
        <translation>#obs</translation>
    </message>
    <message>
        <source>截止高度角以上的卫星数</source>
        <translation>截止高度角以上的卫星数</translation>
    </message>
    <message>
        <source>#multi</source>
        <translation>#multi</translation>
    </message>
    <message>
        <source>截止高度角以上有 L2 观测的卫星数</source>
        <translation>截止高度角以上有 L2 观测的卫星数</translation>
    </message>
    <message>
        <source>ext sol stat</source>
        <translation>ext sol stat</translation>
    </message>
    <message>
        <source>扩展解的状态</source>
        <translation>扩展解的状态</translation>
    </message>
    <message>
        <source>Galileo sigmask</source>
        <translation>Galileo sigmask</translation>
    </message>
    <message>
        <source>Galileo使用的信号掩码。</source>
        <translation>Galileo使用的信号掩码。</translation>
    </message>
    <message>
        <source>GPS GLONASS and
BDS sigmask</source>
        <translation>GPS GLONASS and
BDS sigmask</translation>
    </message>
    <message>
        <source>GPS, GLONASS 和 BDS 使用的信号掩码</source>
        <translation>GPS, GLONASS 和 BDS 使用的信号掩码</translation>
    </message>
</context>
<context>
    <name>InspvaTable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Week</translation>
    </message>
    <message>
        <source>GNSS 周</source>
        <translation>GNSS 周</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Seconds</translation>
    </message>
    <message>
        <source>周秒</source>
        <translation>周秒</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>纬度</source>
        <translation>纬度</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>经度</source>
        <translation>经度</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>椭球高</source>
        <translation>椭球高</translation>
    </message>
    <message>
        <source>North Velocity</source>
        <translation>North Velocity</translation>
    </message>
    <message>
        <source>北向速度</source>
        <translation>北向速度</translation>
    </message>
    <message>
        <source>East Velocity</source>
        <translation>East Velocity</translation>
    </message>
    <message>
        <source>东向速度</source>
        <translation>东向速度</translation>
    </message>
    <message>
        <source>Up Velocity</source>
        <translation>Up Velocity</translation>
    </message>
    <message>
        <source>天向速度</source>
        <translation>天向速度</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>Roll</translation>
    </message>
    <message>
        <source>横滚角</source>
        <translation>横滚角</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Pitch</translation>
    </message>
    <message>
        <source>俯仰角</source>
        <translation>俯仰角</translation>
    </message>
    <message>
        <source>Azimuth</source>
        <translation>Azimuth</translation>
    </message>
    <message>
        <source>航向角</source>
        <translation>航向角</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>INS 状态</source>
        <translation>INS 状态</translation>
    </message>
</context>
<context>
    <name>JAM</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>GPS WeekNumber</source>
        <translation>GPS WeekNumber</translation>
    </message>
    <message>
        <source>GPS Week number</source>
        <translation>GPS Week number</translation>
    </message>
    <message>
        <source>GPS Time</source>
        <translation>GPS Time</translation>
    </message>
    <message>
        <source>GPS 周内秒，单位：s</source>
        <translation>GPS 周内秒，单位：s</translation>
    </message>
    <message>
        <source>decpStatus</source>
        <translation>decpStatus</translation>
    </message>
    <message>
        <source>欺骗信号检测状态 0：欺骗信号检测未被触发 1：轻微欺骗 2：严重欺骗</source>
        <translation>欺骗信号检测状态 0：欺骗信号检测未被触发 1：轻微欺骗 2：严重欺骗</translation>
    </message>
    <message>
        <source>decpType</source>
        <translation>decpType</translation>
    </message>
    <message>
        <source>软件暂未实现</source>
        <translation>软件暂未实现</translation>
    </message>
    <message>
        <source>Chan1Stat1</source>
        <translation>Chan1Stat1</translation>
    </message>
    <message>
        <source>通道1干扰检测状态1</source>
        <translation>通道1干扰检测状态1</translation>
    </message>
    <message>
        <source>Chan1Stat2</source>
        <translation>Chan1Stat2</translation>
    </message>
    <message>
        <source>通道1干扰检测状态2</source>
        <translation>通道1干扰检测状态2</translation>
    </message>
    <message>
        <source>Chan1Stat3</source>
        <translation>Chan1Stat3</translation>
    </message>
    <message>
        <source>通道1干扰检测状态3</source>
        <translation>通道1干扰检测状态3</translation>
    </message>
    <message>
        <source>Chan2Stat1</source>
        <translation>Chan2Stat1</translation>
    </message>
    <message>
        <source>通道2干扰检测状态1</source>
        <translation>通道2干扰检测状态1</translation>
    </message>
    <message>
        <source>Chan2Stat2</source>
        <translation>Chan2Stat2</translation>
    </message>
    <message>
        <source>通道2干扰检测状态2</source>
        <translation>通道2干扰检测状态2</translation>
    </message>
    <message>
        <source>Chan2Stat3</source>
        <translation>Chan2Stat3</translation>
    </message>
    <message>
        <source>通道2干扰检测状态3</source>
        <translation>通道2干扰检测状态3</translation>
    </message>
    <message>
        <source>Chan3Stat1</source>
        <translation>Chan3Stat1</translation>
    </message>
    <message>
        <source>通道3干扰检测状态1</source>
        <translation>通道3干扰检测状态1</translation>
    </message>
    <message>
        <source>Chan3Stat2</source>
        <translation>Chan3Stat2</translation>
    </message>
    <message>
        <source>通道3干扰检测状态2</source>
        <translation>通道3干扰检测状态2</translation>
    </message>
    <message>
        <source>Chan3Stat3</source>
        <translation>Chan3Stat3</translation>
    </message>
    <message>
        <source>通道3干扰检测状态3</source>
        <translation>通道3干扰检测状态3</translation>
    </message>
    <message>
        <source>Chan4Stat1</source>
        <translation>Chan4Stat1</translation>
    </message>
    <message>
        <source>通道4干扰检测状态1</source>
        <translation>通道4干扰检测状态1</translation>
    </message>
    <message>
        <source>Chan4Stat2</source>
        <translation>Chan4Stat2</translation>
    </message>
    <message>
        <source>通道4干扰检测状态2</source>
        <translation>通道4干扰检测状态2</translation>
    </message>
    <message>
        <source>Chan4Stat3</source>
        <translation>Chan4Stat3</translation>
    </message>
    <message>
        <source>通道4干扰检测状态3</source>
        <translation>通道4干扰检测状态3</translation>
    </message>
    <message>
        <source>Chan5Stat1</source>
        <translation>Chan5Stat1</translation>
    </message>
    <message>
        <source>通道5干扰检测状态1</source>
        <translation>通道5干扰检测状态1</translation>
    </message>
    <message>
        <source>Chan5Stat2</source>
        <translation>Chan5Stat2</translation>
    </message>
    <message>
        <source>通道5干扰检测状态2</source>
        <translation>通道5干扰检测状态2</translation>
    </message>
    <message>
        <source>Chan5Stat3</source>
        <translation>Chan5Stat3</translation>
    </message>
    <message>
        <source>通道5干扰检测状态3</source>
        <translation>通道5干扰检测状态3</translation>
    </message>
    <message>
        <source>Chan6Stat1</source>
        <translation>Chan6Stat1</translation>
    </message>
    <message>
        <source>通道6干扰检测状态1</source>
        <translation>通道6干扰检测状态1</translation>
    </message>
    <message>
        <source>Chan6Stat2</source>
        <translation>Chan6Stat2</translation>
    </message>
    <message>
        <source>通道6干扰检测状态2</source>
        <translation>通道6干扰检测状态2</translation>
    </message>
    <message>
        <source>Chan6Stat3</source>
        <translation>Chan6Stat3</translation>
    </message>
    <message>
        <source>通道6干扰检测状态3</source>
        <translation>通道6干扰检测状态3</translation>
    </message>
</context>
<context>
    <name>LSINFO</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>system</source>
        <translation>system</translation>
    </message>
    <message>
        <source>输出闰秒信息所对应的系统 GPS 0 BDS:1 GAL:2 GLO:3</source>
        <translation>输出闰秒信息所对应的系统 GPS 0 BDS:1 GAL:2 GLO:3</translation>
    </message>
    <message>
        <source>flag</source>
        <translation>flag</translation>
    </message>
    <message>
        <source>闰秒信息有效标志 0: 无效 1: 有效</source>
        <translation>闰秒信息有效标志 0: 无效 1: 有效</translation>
    </message>
    <message>
        <source>week</source>
        <translation>week</translation>
    </message>
    <message>
        <source>周数</source>
        <translation>周数</translation>
    </message>
    <message>
        <source>sow</source>
        <translation>sow</translation>
    </message>
    <message>
        <source>周内秒</source>
        <translation>周内秒</translation>
    </message>
    <message>
        <source>currLeapSec</source>
        <translation>currLeapSec</translation>
    </message>
    <message>
        <source>当前闰秒</source>
        <translation>当前闰秒</translation>
    </message>
    <message>
        <source>leapSecAdj</source>
        <translation>leapSecAdj</translation>
    </message>
    <message>
        <source>发生闰秒调整之后的闰秒值</source>
        <translation>发生闰秒调整之后的闰秒值</translation>
    </message>
</context>
<context>
    <name>MatchedposTable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>sol status</source>
        <translation>sol status</translation>
    </message>
    <message>
        <source>解算状态</source>
        <translation>解算状态</translation>
    </message>
    <message>
        <source>pos type</source>
        <translation>pos type</translation>
    </message>
    <message>
        <source>位置类型</source>
        <translation>位置类型</translation>
    </message>
    <message>
        <source>lat</source>
        <translation>lat</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>deg</translation>
    </message>
    <message>
        <source>纬度</source>
        <translation>纬度</translation>
    </message>
    <message>
        <source>lon</source>
        <translation>lon</translation>
    </message>
    <message>
        <source>经度</source>
        <translation>经度</translation>
    </message>
    <message>
        <source>hgt</source>
        <translation>hgt</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>海拔高</source>
        <translation>海拔高</translation>
    </message>
    <message>
        <source>undulation</source>
        <translation>undulation</translation>
    </message>
    <message>
        <source>大地水准面差距-大地水准面和WGS84椭球（米之间的距离</source>
        <translation>大地水准面差距-大地水准面和WGS84椭球（米之间的距离</translation>
    </message>
    <message>
        <source>datum id#</source>
        <translation>datum id#</translation>
    </message>
    <message>
        <source>坐标系 ID</source>
        <translation>坐标系 ID</translation>
    </message>
    <message>
        <source>lat σ</source>
        <translation>lat σ</translation>
    </message>
    <message>
        <source>纬度标准差</source>
        <translation>纬度标准差</translation>
    </message>
    <message>
        <source>lon σ</source>
        <translation>lon σ</translation>
    </message>
    <message>
        <source>经度标准差</source>
        <translation>经度标准差</translation>
    </message>
    <message>
        <source>hgt σ</source>
        <translation>hgt σ</translation>
    </message>
    <message>
        <source>高度标准差</source>
        <translation>高度标准差</translation>
    </message>
    <message>
        <source>stn id</source>
        <translation>stn id</translation>
    </message>
    <message>
        <source>基站 ID</source>
        <translation>基站 ID</translation>
    </message>
    <message>
        <source>diff_age</source>
        <translation>diff_age</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>差分龄期</source>
        <translation>差分龄期</translation>
    </message>
    <message>
        <source>sol_age</source>
        <translation>sol_age</translation>
    </message>
    <message>
        <source>解的龄期</source>
        <translation>解的龄期</translation>
    </message>
    <message>
        <source>#SVs</source>
        <translation>#SVs</translation>
    </message>
    <message>
        <source>跟踪的卫星数</source>
        <translation>跟踪的卫星数</translation>
    </message>
    <message>
        <source>#solnSVs</source>
        <translation>#solnSVs</translation>
    </message>
    <message>
        <source>使用的卫星数</source>
        <translation>使用的卫星数</translation>
    </message>
    <message>
        <source>Reserved</source>
        <translation>Reserved</translation>
    </message>
    <message>
        <source>保留</source>
        <translation>保留</translation>
    </message>
    <message>
        <source>ext sol stat</source>
        <translation>ext sol stat</translation>
    </message>
    <message>
        <source>扩展解的状态</source>
        <translation>扩展解的状态</translation>
    </message>
    <message>
        <source>Galileo sigmask</source>
        <translation>Galileo sigmask</translation>
    </message>
    <message>
        <source>Galileo 使用的信号掩码</source>
        <translation>Galileo 使用的信号掩码</translation>
    </message>
    <message>
        <source>GPS GLONASS and
BDS sigmask</source>
        <translation>GPS GLONASS and
BDS sigmask</translation>
    </message>
    <message>
        <source>GPS, GLONASS 和 BDS 使用的信号掩码- 若为 0</source>
        <translation>GPS, GLONASS 和 BDS 使用的信号掩码- 若为 0</translation>
    </message>
</context>
<context>
    <name>MatchedposTableh</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>sol status</source>
        <translation>sol status</translation>
    </message>
    <message>
        <source>解算状态</source>
        <translation>解算状态</translation>
    </message>
    <message>
        <source>pos type</source>
        <translation>pos type</translation>
    </message>
    <message>
        <source>位置类型</source>
        <translation>位置类型</translation>
    </message>
    <message>
        <source>lat</source>
        <translation>lat</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>deg</translation>
    </message>
    <message>
        <source>纬度</source>
        <translation>纬度</translation>
    </message>
    <message>
        <source>lon</source>
        <translation>lon</translation>
    </message>
    <message>
        <source>经度</source>
        <translation>经度</translation>
    </message>
    <message>
        <source>hgt</source>
        <translation>hgt</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>海拔高</source>
        <translation>海拔高</translation>
    </message>
    <message>
        <source>undulation</source>
        <translation>undulation</translation>
    </message>
    <message>
        <source>大地水准面差距 - 大 地 水准 面 和
WGS84 椭球面之间的距离</source>
        <translation>大地水准面差距 - 大 地 水准 面 和
WGS84 椭球面之间的距离</translation>
    </message>
    <message>
        <source>datum id#</source>
        <translation>datum id#</translation>
    </message>
    <message>
        <source>坐标系 ID</source>
        <translation>坐标系 ID</translation>
    </message>
    <message>
        <source>lat σ</source>
        <translation>lat σ</translation>
    </message>
    <message>
        <source>纬度标准差</source>
        <translation>纬度标准差</translation>
    </message>
    <message>
        <source>lon σ</source>
        <translation>lon σ</translation>
    </message>
    <message>
        <source>经度标准差</source>
        <translation>经度标准差</translation>
    </message>
    <message>
        <source>hgt σ</source>
        <translation>hgt σ</translation>
    </message>
    <message>
        <source>高度标准差</source>
        <translation>高度标准差</translation>
    </message>
    <message>
        <source>stn id</source>
        <translation>stn id</translation>
    </message>
    <message>
        <source>基站 ID</source>
        <translation>基站 ID</translation>
    </message>
    <message>
        <source>diff_age</source>
        <translation>diff_age</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>差分龄期</source>
        <translation>差分龄期</translation>
    </message>
    <message>
        <source>sol_age</source>
        <translation>sol_age</translation>
    </message>
    <message>
        <source>解的龄期</source>
        <translation>解的龄期</translation>
    </message>
    <message>
        <source>#SVs</source>
        <translation>#SVs</translation>
    </message>
    <message>
        <source>跟踪的卫星数</source>
        <translation>跟踪的卫星数</translation>
    </message>
    <message>
        <source>#solnSVs</source>
        <translation>#solnSVs</translation>
    </message>
    <message>
        <source>使用的卫星数</source>
        <translation>使用的卫星数</translation>
    </message>
    <message>
        <source>Reserved</source>
        <translation>Reserved</translation>
    </message>
    <message>
        <source>保留</source>
        <translation>保留</translation>
    </message>
    <message>
        <source>ext sol stat</source>
        <translation>ext sol stat</translation>
    </message>
    <message>
        <source>扩展解的状态</source>
        <translation>扩展解的状态</translation>
    </message>
    <message>
        <source>Galileo sigmask</source>
        <translation>Galileo sigmask</translation>
    </message>
    <message>
        <source>Galileo 使用的信号掩码</source>
        <translation>Galileo 使用的信号掩码</translation>
    </message>
    <message>
        <source>GPS GLONASS and
BDS sigmask</source>
        <translation>GPS GLONASS and
BDS sigmask</translation>
    </message>
    <message>
        <source>GPS, GLONASS 和 BDS 使用的信号掩码- 若为 0</source>
        <translation>GPS, GLONASS 和 BDS 使用的信号掩码- 若为 0</translation>
    </message>
</context>
<context>
    <name>MsgBaseWidget</name>
    <message>
        <source>无解</source>
        <translation>无解</translation>
    </message>
    <message>
        <source>位置由 FIX POSITION 命令指定</source>
        <translation>位置由 FIX POSITION 命令指定</translation>
    </message>
    <message>
        <source>暂不支持</source>
        <translation>暂不支持</translation>
    </message>
    <message>
        <source>速度由即时多普勒信息导出</source>
        <translation>速度由即时多普勒信息导出</translation>
    </message>
    <message>
        <source>单点定位</source>
        <translation>单点定位</translation>
    </message>
    <message>
        <source>伪距差分解</source>
        <translation>伪距差分解</translation>
    </message>
    <message>
        <source>SBAS 定位</source>
        <translation>SBAS 定位</translation>
    </message>
    <message>
        <source>L1 浮点解</source>
        <translation>L1 浮点解</translation>
    </message>
    <message>
        <source>消电离层浮点解</source>
        <translation>消电离层浮点解</translation>
    </message>
    <message>
        <source>窄巷浮点解</source>
        <translation>窄巷浮点解</translation>
    </message>
    <message>
        <source>L1 固定解</source>
        <translation>L1 固定解</translation>
    </message>
    <message>
        <source>宽巷固定解</source>
        <translation>宽巷固定解</translation>
    </message>
    <message>
        <source>窄巷固定解</source>
        <translation>窄巷固定解</translation>
    </message>
    <message>
        <source>惯导与单点定位组合解</source>
        <translation>惯导与单点定位组合解</translation>
    </message>
    <message>
        <source>惯导与伪距差分定位组合解</source>
        <translation>惯导与伪距差分定位组合解</translation>
    </message>
    <message>
        <source>惯导与载波相位差分浮点解组合解</source>
        <translation>惯导与载波相位差分浮点解组合解</translation>
    </message>
    <message>
        <source>惯导与载波相位差分固定解组合解</source>
        <translation>惯导与载波相位差分固定解组合解</translation>
    </message>
    <message>
        <source>纯惯导定位解</source>
        <translation>纯惯导定位解</translation>
    </message>
    <message>
        <source>已解出</source>
        <translation>已解出</translation>
    </message>
    <message>
        <source>观测数据不足</source>
        <translation>观测数据不足</translation>
    </message>
    <message>
        <source>无法收敛</source>
        <translation>无法收敛</translation>
    </message>
    <message>
        <source>协方差矩阵的迹超过最大值</source>
        <translation>协方差矩阵的迹超过最大值</translation>
    </message>
</context>
<context>
    <name>ObsvmTable</name>
    <message>
        <source>观测值总数：</source>
        <translation>观测值总数：</translation>
    </message>
</context>
<context>
    <name>PPSTable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>timeRef</source>
        <translation>timeRef</translation>
    </message>
    <message>
        <source>内部评估 1PPS 相位误差的时间参考：0：无参考时间 1：时间参考由实时定位解算 2：时间参考由定点授时解算</source>
        <translation>内部评估 1PPS 相位误差的时间参考：0：无参考时间 1：时间参考由实时定位解算 2：时间参考由定点授时解算</translation>
    </message>
    <message>
        <source>phaseError</source>
        <translation>phaseError</translation>
    </message>
    <message>
        <source>前一秒 1PPS 相位误差，单位 0.1ns</source>
        <translation>前一秒 1PPS 相位误差，单位 0.1ns</translation>
    </message>
    <message>
        <source>clockError</source>
        <translation>clockError</translation>
    </message>
    <message>
        <source>当前使用系统与本地接收机时间的钟差，单位 0.1ns</source>
        <translation>当前使用系统与本地接收机时间的钟差，单位 0.1ns</translation>
    </message>
    <message>
        <source>clkDrift</source>
        <translation>clkDrift</translation>
    </message>
    <message>
        <source>时钟频偏，单位 0.1m/s</source>
        <translation>时钟频偏，单位 0.1m/s</translation>
    </message>
</context>
<context>
    <name>PsrdopTable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>gdop</source>
        <translation>gdop</translation>
    </message>
    <message>
        <source>几何精度因子</source>
        <translation>几何精度因子</translation>
    </message>
    <message>
        <source>pdop</source>
        <translation>pdop</translation>
    </message>
    <message>
        <source>位置精度因子</source>
        <translation>位置精度因子</translation>
    </message>
    <message>
        <source>hdop</source>
        <translation>hdop</translation>
    </message>
    <message>
        <source>水平精度因子</source>
        <translation>水平精度因子</translation>
    </message>
    <message>
        <source>htdop</source>
        <translation>htdop</translation>
    </message>
    <message>
        <source>水平位置和时间精度因子</source>
        <translation>水平位置和时间精度因子</translation>
    </message>
    <message>
        <source>tdop</source>
        <translation>tdop</translation>
    </message>
    <message>
        <source>时间精度因子</source>
        <translation>时间精度因子</translation>
    </message>
    <message>
        <source>cutoff</source>
        <translation>cutoff</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>deg</translation>
    </message>
    <message>
        <source>截止高度角</source>
        <translation>截止高度角</translation>
    </message>
    <message>
        <source>#Prn</source>
        <translation>#Prn</translation>
    </message>
    <message>
        <source>跟踪卫星的总数</source>
        <translation>跟踪卫星的总数</translation>
    </message>
</context>
<context>
    <name>PsrdopTable2</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>gdop</source>
        <translation>gdop</translation>
    </message>
    <message>
        <source>几何精度因子</source>
        <translation>几何精度因子</translation>
    </message>
    <message>
        <source>pdop</source>
        <translation>pdop</translation>
    </message>
    <message>
        <source>位置精度因子</source>
        <translation>位置精度因子</translation>
    </message>
    <message>
        <source>hdop</source>
        <translation>hdop</translation>
    </message>
    <message>
        <source>水平精度因子</source>
        <translation>水平精度因子</translation>
    </message>
    <message>
        <source>htdop</source>
        <translation>htdop</translation>
    </message>
    <message>
        <source>水平位置和时间精度因子</source>
        <translation>水平位置和时间精度因子</translation>
    </message>
    <message>
        <source>tdop</source>
        <translation>tdop</translation>
    </message>
    <message>
        <source>时间精度因子</source>
        <translation>时间精度因子</translation>
    </message>
    <message>
        <source>cutoff</source>
        <translation>cutoff</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>deg</translation>
    </message>
    <message>
        <source>截止高度角</source>
        <translation>截止高度角</translation>
    </message>
    <message>
        <source>#Prn</source>
        <translation>#Prn</translation>
    </message>
    <message>
        <source>跟踪卫星的总数</source>
        <translation>跟踪卫星的总数</translation>
    </message>
</context>
<context>
    <name>PsrposTable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>sol status</source>
        <translation>sol status</translation>
    </message>
    <message>
        <source>pos type</source>
        <translation>pos type</translation>
    </message>
    <message>
        <source>lat</source>
        <translation>lat</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>deg</translation>
    </message>
    <message>
        <source>纬度</source>
        <translation>纬度</translation>
    </message>
    <message>
        <source>lon</source>
        <translation>lon</translation>
    </message>
    <message>
        <source>经度</source>
        <translation>经度</translation>
    </message>
    <message>
        <source>hgt</source>
        <translation>hgt</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>海拔高</source>
        <translation>海拔高</translation>
    </message>
    <message>
        <source>undulation</source>
        <translation>undulation</translation>
    </message>
    <message>
        <source>大地水准面差距- 大地水准面和WGS84 椭球面之间的距离</source>
        <translation>大地水准面差距- 大地水准面和WGS84 椭球面之间的距离</translation>
    </message>
    <message>
        <source>datum id</source>
        <translation>datum id</translation>
    </message>
    <message>
        <source>坐标系 ID 号，当前仅支持WGS84</source>
        <translation>坐标系 ID 号，当前仅支持WGS84</translation>
    </message>
    <message>
        <source>lat σ</source>
        <translation>lat σ</translation>
    </message>
    <message>
        <source>纬度标准差</source>
        <translation>纬度标准差</translation>
    </message>
    <message>
        <source>lon σ</source>
        <translation>lon σ</translation>
    </message>
    <message>
        <source>经度标准差</source>
        <translation>经度标准差</translation>
    </message>
    <message>
        <source>hgt σ</source>
        <translation>hgt σ</translation>
    </message>
    <message>
        <source>高度标准差</source>
        <translation>高度标准差</translation>
    </message>
    <message>
        <source>stn id</source>
        <translation>stn id</translation>
    </message>
    <message>
        <source>基站 ID</source>
        <translation>基站 ID</translation>
    </message>
    <message>
        <source>diff_age</source>
        <translation>diff_age</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>差分龄期</source>
        <translation>差分龄期</translation>
    </message>
    <message>
        <source>sol_age</source>
        <translation>sol_age</translation>
    </message>
    <message>
        <source>解的龄期</source>
        <translation>解的龄期</translation>
    </message>
    <message>
        <source>SVs</source>
        <translation>SVs</translation>
    </message>
    <message>
        <source>跟踪的卫星数</source>
        <translation>跟踪的卫星数</translation>
    </message>
    <message>
        <source>solnSVs</source>
        <translation>solnSVs</translation>
    </message>
    <message>
        <source>在解中使用的卫星数</source>
        <translation>在解中使用的卫星数</translation>
    </message>
    <message>
        <source>Reserved1</source>
        <translation>Reserved1</translation>
    </message>
    <message>
        <source>保留</source>
        <translation>保留</translation>
    </message>
    <message>
        <source>Reserved2</source>
        <translation>Reserved2</translation>
    </message>
    <message>
        <source>Reserved3</source>
        <translation>Reserved3</translation>
    </message>
    <message>
        <source>ext sol stat</source>
        <translation>ext sol stat</translation>
    </message>
    <message>
        <source>扩展解的状态</source>
        <translation>扩展解的状态</translation>
    </message>
    <message>
        <source>Galileo sigmask</source>
        <translation>Galileo sigmask</translation>
    </message>
    <message>
        <source>Galileo 使用的信号掩码</source>
        <translation>Galileo 使用的信号掩码</translation>
    </message>
    <message>
        <source>GPS GLONASS and BDS sigmask</source>
        <translation>GPS GLONASS and BDS sigmask</translation>
    </message>
    <message>
        <source>GPS, GLONASS 和 BDS 使用的信号掩码</source>
        <translation>GPS, GLONASS 和 BDS 使用的信号掩码</translation>
    </message>
</context>
<context>
    <name>PsrvelTable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>sol status</source>
        <translation>sol status</translation>
    </message>
    <message>
        <source>解的状态</source>
        <translation>解的状态</translation>
    </message>
    <message>
        <source>vel type</source>
        <translation>vel type</translation>
    </message>
    <message>
        <source>速度类型</source>
        <translation>速度类型</translation>
    </message>
    <message>
        <source>latency</source>
        <translation>latency</translation>
    </message>
    <message>
        <source>根据速度时标计算的延迟值，以秒为单位。用历元时间减去延迟可得到更准确的速度结果。</source>
        <translation>根据速度时标计算的延迟值，以秒为单位。用历元时间减去延迟可得到更准确的速度结果。</translation>
    </message>
    <message>
        <source>age</source>
        <translation>age</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>差分龄期</source>
        <translation>差分龄期</translation>
    </message>
    <message>
        <source>hor spd</source>
        <translation>hor spd</translation>
    </message>
    <message>
        <source>m/s</source>
        <translation>m/s</translation>
    </message>
    <message>
        <source>对地水平速度</source>
        <translation>对地水平速度</translation>
    </message>
    <message>
        <source>trk gnd</source>
        <translation>trk gnd</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>deg</translation>
    </message>
    <message>
        <source>相对于真北的实际对地运动方向</source>
        <translation>相对于真北的实际对地运动方向</translation>
    </message>
    <message>
        <source>vert spd</source>
        <translation>vert spd</translation>
    </message>
    <message>
        <source>垂直速度，m/s，正值表示高度增加（向上），负值表示高度下降（向下）</source>
        <translation>垂直速度，m/s，正值表示高度增加（向上），负值表示高度下降（向下）</translation>
    </message>
    <message>
        <source>Reserved</source>
        <translation>Reserved</translation>
    </message>
    <message>
        <source>保留位</source>
        <translation>保留位</translation>
    </message>
</context>
<context>
    <name>RMCTable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>utc</source>
        <translation>utc</translation>
    </message>
    <message>
        <source>hhmmss.ss</source>
        <translation>hhmmss.ss</translation>
    </message>
    <message>
        <source>协调世界时</source>
        <translation>协调世界时</translation>
    </message>
    <message>
        <source>pos status</source>
        <translation>pos status</translation>
    </message>
    <message>
        <source>A-有效，V-无效</source>
        <translation>A-有效，V-无效</translation>
    </message>
    <message>
        <source>lat</source>
        <translation>lat</translation>
    </message>
    <message>
        <source>ddmm.mmmmmmmm</source>
        <translation>ddmm.mmmmmmmm</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>lat dir</source>
        <translation>lat dir</translation>
    </message>
    <message>
        <source>N-北纬，S-南纬</source>
        <translation>N-北纬，S-南纬</translation>
    </message>
    <message>
        <source>lon</source>
        <translation>lon</translation>
    </message>
    <message>
        <source>dddmm.mmmmmmmm</source>
        <translation>dddmm.mmmmmmmm</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>lon dir</source>
        <translation>lon dir</translation>
    </message>
    <message>
        <source>E-东经，W-西经</source>
        <translation>E-东经，W-西经</translation>
    </message>
    <message>
        <source>speed Kn</source>
        <translation>speed Kn</translation>
    </message>
    <message>
        <source>knots（节）</source>
        <translation>knots（节）</translation>
    </message>
    <message>
        <source>Speed Over Groud</source>
        <translation>Speed Over Groud</translation>
    </message>
    <message>
        <source>track true</source>
        <translation>track true</translation>
    </message>
    <message>
        <source>度</source>
        <translation>度</translation>
    </message>
    <message>
        <source>以真北为参考标准，沿顺时针方向至航向的角度</source>
        <translation>以真北为参考标准，沿顺时针方向至航向的角度</translation>
    </message>
    <message>
        <source>date</source>
        <translation>date</translation>
    </message>
    <message>
        <source>ddmmyy</source>
        <translation>ddmmyy</translation>
    </message>
    <message>
        <source>日月年</source>
        <translation>日月年</translation>
    </message>
    <message>
        <source>mag var</source>
        <translation>mag var</translation>
    </message>
    <message>
        <source>var dir</source>
        <translation>var dir</translation>
    </message>
    <message>
        <source>E-东，W-西</source>
        <translation>E-东，W-西</translation>
    </message>
    <message>
        <source>mode ind</source>
        <translation>mode ind</translation>
    </message>
    <message>
        <source>A-单点模式，D-差分模式，F-RTK Float,M-手动输入模式，N-无定位，P-高精度模式，R-RTK Int,S-模拟器模式，V-模式无效</source>
        <translation>A-单点模式，D-差分模式，F-RTK Float,M-手动输入模式，N-无定位，P-高精度模式，R-RTK Int,S-模拟器模式，V-模式无效</translation>
    </message>
    <message>
        <source>nav status</source>
        <translation>nav status</translation>
    </message>
    <message>
        <source>S-安全，C-注意，U-危险，V-定位状态不可用</source>
        <translation>S-安全，C-注意，U-危险，V-定位状态不可用</translation>
    </message>
</context>
<context>
    <name>RTCMTable_</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>主天线</source>
        <translation>主天线</translation>
    </message>
    <message>
        <source>从天线</source>
        <translation>从天线</translation>
    </message>
    <message>
        <source>暂停滚动</source>
        <translation>暂停滚动</translation>
    </message>
    <message>
        <source>清除回滚</source>
        <translation>清除回滚</translation>
    </message>
</context>
<context>
    <name>RangeTable</name>
    <message>
        <source>观测值总数:</source>
        <translation>观测值总数:</translation>
    </message>
</context>
<context>
    <name>RangehTable</name>
    <message>
        <source>观测值总数:</source>
        <translation>观测值总数:</translation>
    </message>
</context>
<context>
    <name>RawimuxTable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>IMU 错误</source>
        <translation>IMU 错误</translation>
    </message>
    <message>
        <source>简化的 IMU 错误标志01-IMU 错误,00-IMU 正常
如果出现了 IMU 错误，检查 IMU
状态数据域查看详情，此数据域输出为十六进制</source>
        <translation>简化的 IMU 错误标志01-IMU 错误,00-IMU 正常
如果出现了 IMU 错误，检查 IMU
状态数据域查看详情，此数据域输出为十六进制</translation>
    </message>
    <message>
        <source>IMU 类型</source>
        <translation>IMU 类型</translation>
    </message>
    <message>
        <source>IMU 类型标志，</source>
        <translation>IMU 类型标志，</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Week</translation>
    </message>
    <message>
        <source>GNSS 周</source>
        <translation>GNSS 周</translation>
    </message>
    <message>
        <source>Seconds Into Week </source>
        <translation>Seconds Into Week </translation>
    </message>
    <message>
        <source>周秒</source>
        <translation>周秒</translation>
    </message>
    <message>
        <source>IMU Status</source>
        <translation>IMU Status</translation>
    </message>
    <message>
        <source>IMU状态</source>
        <translation>IMU状态</translation>
    </message>
    <message>
        <source>Z Accel Output</source>
        <translation>Z Accel Output</translation>
    </message>
    <message>
        <source>速度沿 Z 轴变化</source>
        <translation>速度沿 Z 轴变化</translation>
    </message>
    <message>
        <source>- (Y Accel Output)</source>
        <translation>- (Y Accel Output)</translation>
    </message>
    <message>
        <source>- (速度沿 Y 轴变化) </source>
        <translation>- (速度沿 Y 轴变化) </translation>
    </message>
    <message>
        <source>X Accel Output</source>
        <translation>X Accel Output</translation>
    </message>
    <message>
        <source>速度沿X轴变化</source>
        <translation>速度沿X轴变化</translation>
    </message>
    <message>
        <source>Z Gyro Output</source>
        <translation>Z Gyro Output</translation>
    </message>
    <message>
        <source>沿 Z 轴右手螺旋的角度变化量</source>
        <translation>沿 Z 轴右手螺旋的角度变化量</translation>
    </message>
    <message>
        <source>- (Y Gyro Output)</source>
        <translation>- (Y Gyro Output)</translation>
    </message>
    <message>
        <source>- (沿 Y 轴右手螺旋的角度变化量)</source>
        <translation>- (沿 Y 轴右手螺旋的角度变化量)</translation>
    </message>
    <message>
        <source>X Gyro Output</source>
        <translation>X Gyro Output</translation>
    </message>
    <message>
        <source>沿 X 轴右手螺旋的角度变化量。</source>
        <translation>沿 X 轴右手螺旋的角度变化量。</translation>
    </message>
</context>
<context>
    <name>RtkdatTable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>sol status</source>
        <translation>sol status</translation>
    </message>
    <message>
        <source>解的状态</source>
        <translation>解的状态</translation>
    </message>
    <message>
        <source>pos type</source>
        <translation>pos type</translation>
    </message>
    <message>
        <source>位置类型</source>
        <translation>位置类型</translation>
    </message>
    <message>
        <source>rtk info</source>
        <translation>rtk info</translation>
    </message>
    <message>
        <source>RTK 信息</source>
        <translation>RTK 信息</translation>
    </message>
    <message>
        <source>#SVs</source>
        <translation>#SVs</translation>
    </message>
    <message>
        <source>跟踪的卫星数</source>
        <translation>跟踪的卫星数</translation>
    </message>
    <message>
        <source>#solnSVs</source>
        <translation>#solnSVs</translation>
    </message>
    <message>
        <source>使用的卫星数</source>
        <translation>使用的卫星数</translation>
    </message>
    <message>
        <source>#gbL1</source>
        <translation>#gbL1</translation>
    </message>
    <message>
        <source>使用单频解算的卫星数</source>
        <translation>使用单频解算的卫星数</translation>
    </message>
    <message>
        <source>#gbL1L2</source>
        <translation>#gbL1L2</translation>
    </message>
    <message>
        <source>使用双频或三频解算的卫星数 </source>
        <translation>使用双频或三频解算的卫星数 </translation>
    </message>
    <message>
        <source>Reserved</source>
        <translation>Reserved</translation>
    </message>
    <message>
        <source>保留</source>
        <translation>保留</translation>
    </message>
    <message>
        <source>ext sol stat</source>
        <translation>ext sol stat</translation>
    </message>
    <message>
        <source>扩展解的状态</source>
        <translation>扩展解的状态</translation>
    </message>
    <message>
        <source>Galileo sig
mask</source>
        <translation>Galileo sig
mask</translation>
    </message>
    <message>
        <source>Galileo 使用的信号掩码</source>
        <translation>Galileo 使用的信号掩码</translation>
    </message>
    <message>
        <source>GPS,
GLONASS and
BDS sig mask</source>
        <translation>GPS,
GLONASS and
BDS sig mask</translation>
    </message>
    <message>
        <source>GPS, GLONASS 和 BDS 使用的
信号掩码</source>
        <translation>GPS, GLONASS 和 BDS 使用的
信号掩码</translation>
    </message>
    <message>
        <source>Cxx</source>
        <translation>Cxx</translation>
    </message>
    <message>
        <source>ECEF 位置协方差矩阵</source>
        <translation>ECEF 位置协方差矩阵</translation>
    </message>
    <message>
        <source>Cxy</source>
        <translation>Cxy</translation>
    </message>
    <message>
        <source>Cxz</source>
        <translation>Cxz</translation>
    </message>
    <message>
        <source>Cyx</source>
        <translation>Cyx</translation>
    </message>
    <message>
        <source>Cyy</source>
        <translation>Cyy</translation>
    </message>
    <message>
        <source>Cyz</source>
        <translation>Cyz</translation>
    </message>
    <message>
        <source>Czx</source>
        <translation>Czx</translation>
    </message>
    <message>
        <source>Czy</source>
        <translation>Czy</translation>
    </message>
    <message>
        <source>Czz</source>
        <translation>Czz</translation>
    </message>
    <message>
        <source>ref PR</source>
        <translation>ref PR</translation>
    </message>
    <message>
        <source>参考卫星 PRN</source>
        <translation>参考卫星 PRN</translation>
    </message>
    <message>
        <source># SV</source>
        <translation># SV</translation>
    </message>
    <message>
        <source>其余卫星总数</source>
        <translation>其余卫星总数</translation>
    </message>
</context>
<context>
    <name>SATVISTable</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;卫星总数：&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;卫星总数：&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>高度角[deg]</source>
        <translation>高度角[deg]</translation>
    </message>
    <message>
        <source>方位角[deg]</source>
        <translation>方位角[deg]</translation>
    </message>
    <message>
        <source>卫星号</source>
        <translation>卫星号</translation>
    </message>
</context>
<context>
    <name>SATVISTable2</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;卫星总数：&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;卫星总数：&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>高度角[deg]</source>
        <translation>高度角[deg]</translation>
    </message>
    <message>
        <source>方位角[deg]</source>
        <translation>方位角[deg]</translation>
    </message>
</context>
<context>
    <name>Satxyz2Table</name>
    <message>
        <source>总卫星数</source>
        <translation>总卫星数</translation>
    </message>
    <message>
        <source>卫星号</source>
        <translation>卫星号</translation>
    </message>
</context>
<context>
    <name>TRAtable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>utc</source>
        <translation>utc</translation>
    </message>
    <message>
        <source>hhmmss.ss</source>
        <translation>hhmmss.ss</translation>
    </message>
    <message>
        <source>UTC 时间</source>
        <translation>UTC 时间</translation>
    </message>
    <message>
        <source>heading</source>
        <translation>heading</translation>
    </message>
    <message>
        <source>hhh.hh</source>
        <translation>hhh.hh</translation>
    </message>
    <message>
        <source>方向角，0~360 度</source>
        <translation>方向角，0~360 度</translation>
    </message>
    <message>
        <source>pitch</source>
        <translation>pitch</translation>
    </message>
    <message>
        <source>ppp.pp</source>
        <translation>ppp.pp</translation>
    </message>
    <message>
        <source>俯仰角：-90~90 度</source>
        <translation>俯仰角：-90~90 度</translation>
    </message>
    <message>
        <source>roll</source>
        <translation>roll</translation>
    </message>
    <message>
        <source>rrr.rr</source>
        <translation>rrr.rr</translation>
    </message>
    <message>
        <source>横滚角：-90~90 度</source>
        <translation>横滚角：-90~90 度</translation>
    </message>
    <message>
        <source>Sol status</source>
        <translation>Sol status</translation>
    </message>
    <message>
        <source>q</source>
        <translation>q</translation>
    </message>
    <message>
        <source>GPS 质量指示符0 = 定位不可用或无效 1 = 单点定位 2 = 伪距差分或 SBAS 定位 4 = RTK 固定解 5 =RTK 浮点解 6 = 惯导定位</source>
        <translation>GPS 质量指示符0 = 定位不可用或无效 1 = 单点定位 2 = 伪距差分或 SBAS 定位 4 = RTK 固定解 5 =RTK 浮点解 6 = 惯导定位</translation>
    </message>
    <message>
        <source>Sat num</source>
        <translation>Sat num</translation>
    </message>
    <message>
        <source>n</source>
        <translation>n</translation>
    </message>
    <message>
        <source>卫星数</source>
        <translation>卫星数</translation>
    </message>
    <message>
        <source>Age</source>
        <translation>Age</translation>
    </message>
    <message>
        <source>dd.dd</source>
        <translation>dd.dd</translation>
    </message>
    <message>
        <source>差分延迟</source>
        <translation>差分延迟</translation>
    </message>
    <message>
        <source>Station ID</source>
        <translation>Station ID</translation>
    </message>
    <message>
        <source>基站号</source>
        <translation>基站号</translation>
    </message>
</context>
<context>
    <name>TdifposTable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>sol status</source>
        <translation>sol status</translation>
    </message>
    <message>
        <source>pos type</source>
        <translation>pos type</translation>
    </message>
    <message>
        <source>lat</source>
        <translation>lat</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>deg</translation>
    </message>
    <message>
        <source>纬度</source>
        <translation>纬度</translation>
    </message>
    <message>
        <source>lon</source>
        <translation>lon</translation>
    </message>
    <message>
        <source>经度</source>
        <translation>经度</translation>
    </message>
    <message>
        <source>hgt</source>
        <translation>hgt</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>海拔高</source>
        <translation>海拔高</translation>
    </message>
    <message>
        <source>undulation</source>
        <translation>undulation</translation>
    </message>
    <message>
        <source>大地水准面差距- 大地水准面和WGS84 椭球面之间的距离</source>
        <translation>大地水准面差距- 大地水准面和WGS84 椭球面之间的距离</translation>
    </message>
    <message>
        <source>datum id</source>
        <translation>datum id</translation>
    </message>
    <message>
        <source>坐标系 ID 号，当前仅支持WGS84</source>
        <translation>坐标系 ID 号，当前仅支持WGS84</translation>
    </message>
    <message>
        <source>lat σ</source>
        <translation>lat σ</translation>
    </message>
    <message>
        <source>纬度标准差</source>
        <translation>纬度标准差</translation>
    </message>
    <message>
        <source>lon σ</source>
        <translation>lon σ</translation>
    </message>
    <message>
        <source>经度标准差</source>
        <translation>经度标准差</translation>
    </message>
    <message>
        <source>hgt σ</source>
        <translation>hgt σ</translation>
    </message>
    <message>
        <source>高度标准差</source>
        <translation>高度标准差</translation>
    </message>
    <message>
        <source>stn id</source>
        <translation>stn id</translation>
    </message>
    <message>
        <source>基站 ID</source>
        <translation>基站 ID</translation>
    </message>
    <message>
        <source>diff_age</source>
        <translation>diff_age</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>差分龄期</source>
        <translation>差分龄期</translation>
    </message>
    <message>
        <source>sol_age</source>
        <translation>sol_age</translation>
    </message>
    <message>
        <source>解的龄期</source>
        <translation>解的龄期</translation>
    </message>
    <message>
        <source>SVs</source>
        <translation>SVs</translation>
    </message>
    <message>
        <source>跟踪的卫星数</source>
        <translation>跟踪的卫星数</translation>
    </message>
    <message>
        <source>solnSVs</source>
        <translation>solnSVs</translation>
    </message>
    <message>
        <source>在解中使用的卫星数</source>
        <translation>在解中使用的卫星数</translation>
    </message>
    <message>
        <source>Reserved1</source>
        <translation>Reserved1</translation>
    </message>
    <message>
        <source>保留</source>
        <translation>保留</translation>
    </message>
    <message>
        <source>Reserved2</source>
        <translation>Reserved2</translation>
    </message>
    <message>
        <source>Reserved3</source>
        <translation>Reserved3</translation>
    </message>
    <message>
        <source>ext sol stat</source>
        <translation>ext sol stat</translation>
    </message>
    <message>
        <source>扩展解的状态</source>
        <translation>扩展解的状态</translation>
    </message>
    <message>
        <source>Galileo sigmask</source>
        <translation>Galileo sigmask</translation>
    </message>
    <message>
        <source>Galileo 使用的信号掩码</source>
        <translation>Galileo 使用的信号掩码</translation>
    </message>
    <message>
        <source>GPS GLONASS
and BDS sigmask</source>
        <translation>GPS GLONASS
and BDS sigmask</translation>
    </message>
    <message>
        <source>GPS, GLONASS 和 BDS 使用的信号掩码</source>
        <translation>GPS, GLONASS 和 BDS 使用的信号掩码</translation>
    </message>
</context>
<context>
    <name>TdifvelTable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>sol status</source>
        <translation>sol status</translation>
    </message>
    <message>
        <source>解的状态</source>
        <translation>解的状态</translation>
    </message>
    <message>
        <source>vel type</source>
        <translation>vel type</translation>
    </message>
    <message>
        <source>速度类型</source>
        <translation>速度类型</translation>
    </message>
    <message>
        <source>latency</source>
        <translation>latency</translation>
    </message>
    <message>
        <source>根据速度时标计算的延迟值，以秒为单位。用历元时间减去延迟可得到更准确的速度结果。</source>
        <translation>根据速度时标计算的延迟值，以秒为单位。用历元时间减去延迟可得到更准确的速度结果。</translation>
    </message>
    <message>
        <source>age</source>
        <translation>age</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>差分龄期</source>
        <translation>差分龄期</translation>
    </message>
    <message>
        <source>hor spd</source>
        <translation>hor spd</translation>
    </message>
    <message>
        <source>m/s</source>
        <translation>m/s</translation>
    </message>
    <message>
        <source>对地水平速度</source>
        <translation>对地水平速度</translation>
    </message>
    <message>
        <source>trk gnd</source>
        <translation>trk gnd</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>deg</translation>
    </message>
    <message>
        <source>相对于真北的实际对地运动方向</source>
        <translation>相对于真北的实际对地运动方向</translation>
    </message>
    <message>
        <source>vert spd</source>
        <translation>vert spd</translation>
    </message>
    <message>
        <source>垂直速度，m/s，正值表示高度增加（向上），负值表示高度下降（向下）</source>
        <translation>垂直速度，m/s，正值表示高度增加（向上），负值表示高度下降（向下）</translation>
    </message>
    <message>
        <source>Reserved</source>
        <translation>Reserved</translation>
    </message>
    <message>
        <source>保留位</source>
        <translation>保留位</translation>
    </message>
</context>
<context>
    <name>TimeTable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>clock status</source>
        <translation>clock status</translation>
    </message>
    <message>
        <source>时钟模型状态</source>
        <translation>时钟模型状态</translation>
    </message>
    <message>
        <source>offset</source>
        <translation>offset</translation>
    </message>
    <message>
        <source>相对于 GPS 时的接收机钟差</source>
        <translation>相对于 GPS 时的接收机钟差</translation>
    </message>
    <message>
        <source>Offset std </source>
        <translation>Offset std </translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>接收机钟差的标准差</source>
        <translation>接收机钟差的标准差</translation>
    </message>
    <message>
        <source>utc offset</source>
        <translation>utc offset</translation>
    </message>
    <message>
        <source>GPS 时间到 UTC 时间的偏差</source>
        <translation>GPS 时间到 UTC 时间的偏差</translation>
    </message>
    <message>
        <source>utc year</source>
        <translation>utc year</translation>
    </message>
    <message>
        <source>UTC 年</source>
        <translation>UTC 年</translation>
    </message>
    <message>
        <source>utc month</source>
        <translation>utc month</translation>
    </message>
    <message>
        <source>UTC 月</source>
        <translation>UTC 月</translation>
    </message>
    <message>
        <source>utc day</source>
        <translation>utc day</translation>
    </message>
    <message>
        <source>UTC 天</source>
        <translation>UTC 天</translation>
    </message>
    <message>
        <source>utc hour</source>
        <translation>utc hour</translation>
    </message>
    <message>
        <source>UTC 小时</source>
        <translation>UTC 小时</translation>
    </message>
    <message>
        <source>utc min</source>
        <translation>utc min</translation>
    </message>
    <message>
        <source>UTC 分钟</source>
        <translation>UTC 分钟</translation>
    </message>
    <message>
        <source>utc ms</source>
        <translation>utc ms</translation>
    </message>
    <message>
        <source>UTC 毫秒</source>
        <translation>UTC 毫秒</translation>
    </message>
    <message>
        <source>utc status</source>
        <translation>utc status</translation>
    </message>
    <message>
        <source>UTC 状态</source>
        <translation>UTC 状态</translation>
    </message>
</context>
<context>
    <name>UTC</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>TimeQuality</source>
        <translation>TimeQuality</translation>
    </message>
    <message>
        <source>时间质量，精度级别如下: 0：时间未知 1：粗略（毫秒级精度） 2：外推(微秒级精度) 3：精确(3D正常定位或定点授时模式,纳秒级精度)</source>
        <translation>时间质量，精度级别如下: 0：时间未知 1：粗略（毫秒级精度） 2：外推(微秒级精度) 3：精确(3D正常定位或定点授时模式,纳秒级精度)</translation>
    </message>
    <message>
        <source>year</source>
        <translation>year</translation>
    </message>
    <message>
        <source>年</source>
        <translation>年</translation>
    </message>
    <message>
        <source>month</source>
        <translation>month</translation>
    </message>
    <message>
        <source>月</source>
        <translation>月</translation>
    </message>
    <message>
        <source>day</source>
        <translation>day</translation>
    </message>
    <message>
        <source>日</source>
        <translation>日</translation>
    </message>
    <message>
        <source>hour</source>
        <translation>hour</translation>
    </message>
    <message>
        <source>时</source>
        <translation>时</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>分</source>
        <translation>分</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>sec</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>utcstd</source>
        <translation>utcstd</translation>
    </message>
    <message>
        <source>UTC标准0：USNO（GPS） 1：NTSC（BDS） 2：TBD（GAL） 3：SU（GLO）</source>
        <translation>UTC标准0：USNO（GPS） 1：NTSC（BDS） 2：TBD（GAL） 3：SU（GLO）</translation>
    </message>
</context>
<context>
    <name>VTGTable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Heading true</source>
        <translation>Heading true</translation>
    </message>
    <message>
        <source>度</source>
        <translation>度</translation>
    </message>
    <message>
        <source>TRUE NORTH</source>
        <translation>TRUE NORTH</translation>
    </message>
    <message>
        <source>T-参考真北方向</source>
        <translation>T-参考真北方向</translation>
    </message>
    <message>
        <source>Heading mag
</source>
        <translation>Heading mag
</translation>
    </message>
    <message>
        <source>MAGNETIC NORTH</source>
        <translation>MAGNETIC NORTH</translation>
    </message>
    <message>
        <source>M-参考磁北方向</source>
        <translation>M-参考磁北方向</translation>
    </message>
    <message>
        <source>speed Kn</source>
        <translation>speed Kn</translation>
    </message>
    <message>
        <source>knots(节)</source>
        <translation>knots(节)</translation>
    </message>
    <message>
        <source>N-knots(节)</source>
        <translation>N-knots(节)</translation>
    </message>
    <message>
        <source>speed Km</source>
        <translation>speed Km</translation>
    </message>
    <message>
        <source>Km/h</source>
        <translation>Km/h</translation>
    </message>
    <message>
        <source>K</source>
        <translation>K</translation>
    </message>
    <message>
        <source>K-Km/h</source>
        <translation>K-Km/h</translation>
    </message>
    <message>
        <source>Mode ind</source>
        <translation>Mode ind</translation>
    </message>
    <message>
        <source>A-单点模式，D-差分模式，N-数据无效</source>
        <translation>A-单点模式，D-差分模式，N-数据无效</translation>
    </message>
</context>
<context>
    <name>ZDATable</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Utc</source>
        <translation>Utc</translation>
    </message>
    <message>
        <source>UTC 时间</source>
        <translation>UTC 时间</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>日</source>
        <translation>日</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>月</source>
        <translation>月</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>年</source>
        <translation>年</translation>
    </message>
    <message>
        <source>Local zone description</source>
        <translation>Local zone description</translation>
    </message>
    <message>
        <source>当地时区描述，00 to +/- 13 小时</source>
        <translation>当地时区描述，00 to +/- 13 小时</translation>
    </message>
    <message>
        <source>Local zone minutes description</source>
        <translation>Local zone minutes description</translation>
    </message>
    <message>
        <source>本地区分钟描述（00 to +59）</source>
        <translation>本地区分钟描述（00 to +59）</translation>
    </message>
</context>
<context>
    <name>svnum</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>gpsSvNum</source>
        <translation>gpsSvNum</translation>
    </message>
    <message>
        <source>gps系统搜星数</source>
        <translation>gps系统搜星数</translation>
    </message>
    <message>
        <source>bdsSvNum</source>
        <translation>bdsSvNum</translation>
    </message>
    <message>
        <source>bds系统搜星数</source>
        <translation>bds系统搜星数</translation>
    </message>
    <message>
        <source>galSvNum</source>
        <translation>galSvNum</translation>
    </message>
    <message>
        <source>gal系统搜星数</source>
        <translation>gal系统搜星数</translation>
    </message>
    <message>
        <source>gloSvNum</source>
        <translation>gloSvNum</translation>
    </message>
    <message>
        <source>glo系统搜星数</source>
        <translation>glo系统搜星数</translation>
    </message>
    <message>
        <source>qzsSvNum</source>
        <translation>qzsSvNum</translation>
    </message>
    <message>
        <source>qzs系统搜星数</source>
        <translation>qzs系统搜星数</translation>
    </message>
</context>
<context>
    <name>timepos</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>mode</source>
        <translation>mode</translation>
    </message>
    <message>
        <source>定位模式:1：未定位（位置无效）,2：2D定位,3：3D定位</source>
        <translation>定位模式:1：未定位（位置无效）,2：2D定位,3：3D定位</translation>
    </message>
    <message>
        <source>Lat</source>
        <translation>Lat</translation>
    </message>
    <message>
        <source>接收机实时纬度，北纬为正，南纬为负，单位为度</source>
        <translation>接收机实时纬度，北纬为正，南纬为负，单位为度</translation>
    </message>
    <message>
        <source>Lon</source>
        <translation>Lon</translation>
    </message>
    <message>
        <source>接收机实时经度，东经为正，西经为负，单位为度</source>
        <translation>接收机实时经度，东经为正，西经为负，单位为度</translation>
    </message>
    <message>
        <source>Hae</source>
        <translation>Hae</translation>
    </message>
    <message>
        <source>接收机实时椭球高，单位为米</source>
        <translation>接收机实时椭球高，单位为米</translation>
    </message>
    <message>
        <source>fixLat</source>
        <translation>fixLat</translation>
    </message>
    <message>
        <source>接收机固定纬度，北纬为正，南纬为负，单位为度</source>
        <translation>接收机固定纬度，北纬为正，南纬为负，单位为度</translation>
    </message>
    <message>
        <source>fixLon</source>
        <translation>fixLon</translation>
    </message>
    <message>
        <source>接收机固定经度，东经为正，西经为负，单位为度</source>
        <translation>接收机固定经度，东经为正，西经为负，单位为度</translation>
    </message>
    <message>
        <source>fixHae</source>
        <translation>fixHae</translation>
    </message>
    <message>
        <source>接收机固定椭球高，单位为米</source>
        <translation>接收机固定椭球高，单位为米</translation>
    </message>
    <message>
        <source>pdop</source>
        <translation>pdop</translation>
    </message>
    <message>
        <source>位置精度因子</source>
        <translation>位置精度因子</translation>
    </message>
</context>
<context>
    <name>tpfinfo</name>
    <message>
        <source>参数</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>值</source>
        <translation>值</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>status</source>
        <translation>status</translation>
    </message>
    <message>
        <source>当前的授时模式，包含位置优化状态
0：当前配置为单点实时定位模式
1：外部配置为定点模式，定点位置是外部输入
2：正在优化
3：已完成，进入定点授时模式
</source>
        <translation>当前的授时模式，包含位置优化状态
0：当前配置为单点实时定位模式
1：外部配置为定点模式，定点位置是外部输入
2：正在优化
3：已完成，进入定点授时模式
</translation>
    </message>
    <message>
        <source>posOptTime</source>
        <translation>posOptTime</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>已经过去的优化收敛时间，单位秒</source>
        <translation>已经过去的优化收敛时间，单位秒</translation>
    </message>
    <message>
        <source>meanV</source>
        <translation>meanV</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>当前优化位置的3D标准差，单位厘米</source>
        <translation>当前优化位置的3D标准差，单位厘米</translation>
    </message>
    <message>
        <source>meanLat</source>
        <translation>meanLat</translation>
    </message>
    <message>
        <source>°</source>
        <translation>°</translation>
    </message>
    <message>
        <source>当前优化位置纬度，北纬为正，南纬为负</source>
        <translation>当前优化位置纬度，北纬为正，南纬为负</translation>
    </message>
    <message>
        <source>meanLon</source>
        <translation>meanLon</translation>
    </message>
    <message>
        <source>当前优化位置经度，东经为正，西经为负</source>
        <translation>当前优化位置经度，东经为正，西经为负</translation>
    </message>
    <message>
        <source>meanHae</source>
        <translation>meanHae</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>当前优化位置高程</source>
        <translation>当前优化位置高程</translation>
    </message>
</context>
</TS>
