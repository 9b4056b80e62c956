// Row texts of the fixed-row table pages: label, unit and description of each row, in row order.
// Source texts; each page translates them in the context of its class name.

#include "tabledescriptors.h"

namespace tabletexts {

// Supplies the constant texts and row totals that the FixedTableDesc records can point at through
// rows and rowCount. RowText has no key or field number, so position alone ties a text to its
// table row: inserting, dropping or swapping an entry shifts the texts after it against the page's
// rows. The strings also serve as translation keys, which Qt matches exactly, so even a changed
// trailing space or line break loses the translation and shows the source text. The arrays have
// static storage, so pointers to them stay valid while the program runs and nobody frees them.
const RowText kAgricTableRows[] = {
    {"GNSS", "", ""},
    {"length", "", "指令长度"},
    {"Year", "", "UTC 时间-年"},
    {"Month", "", "UTC 时间-月"},
    {"Day", "", "UTC 时间-日"},
    {"Hour", "", "UTC 时间-时"},
    {"Minute", "", "UTC 时间-分"},
    {"Second", "", "UTC 时间-秒"},
    {"RTK Status", "", "流动站定位状态,0：无效解；1：单点定位解；2：伪距差分；4：固定解；5：浮动解；"},
    {"Heading Status", "", "主从天线 Heading解状态:0：无效解；4：固定解；5：浮动解；"},
    {"Num GPS Sta", "", "参与解算 GPS 卫星数"},
    {"Num BDS Sta", "", "参与解算北斗卫星数"},
    {"Num GLO Sta", "", "参与解算 GLONASS卫星数"},
    {"Baseline_N", "", "基站到流动站基线向量，北方向分量"},
    {"Baseline_E", "", "基站到流动站基线向量，东方向分量"},
    {"Baseline_U", "", "基站到流动站基线向量，天顶方向分量"},
    {"Baseline_NStd", "", "基站到流动站基线向量，北方向分量标准差"},
    {"Baseline_EStd ", "", "基站到流动站基线向量，东方向分量标准差"},
    {"Baseline_UStd", "", "基站到流动站基线向量，天顶方向分量标准差"},
    {"Heading", "", "航向角"},
    {"Pitch", "", "俯仰角"},
    {"Roll", "", "横滚角"},
    {"Speed", "", "速度大小，标量"},
    {"Velocity of\nNorth ", "", "北方向速度"},
    {"Velocity of East", "", "东方向速度"},
    {"Velocity of Up", "", "天顶方向速度"},
    {"Xigema_Vx", "", "北方向速度标准差"},
    {"Xigema_Vy", "", "东方向速度标准差"},
    {"Xigema_Vz", "", "天顶方向速度标准差"},
    {"lat", "", "流动站纬度：-90~90度"},
    {"lon", "", "流动站经度：-180~180度"},
    {"alt", "", "流动站高程"},
    {"ECEF_X", "", "ECEF 坐标系下的 X"},
    {"ECEF_Y", "", "ECEF 坐标系下的 Y"},
    {"ECEF_Z", "", "ECEF 坐标系下的 Z"},
    {"Xigema_lat", "", "纬度标准差"},
    {"Xigema_lon", "", "经度标准差"},
    {"Xigema_alt", "", "高程标准差"},
    {"Xigema_ECEF\n_X", "", "ECEF_X 标准差"},
    {"Xigema_ECEF\n_Y", "", "ECEF_Y 标准差"},
    {"Xigema_ECEF\n_Z ", "", "ECEF_Z 标准差"},
    {"BASE_lat", "", "基准站纬度：-90~90度"},
    {"BASE_lon", "", "基准站经度：-180~180 度"},
    {"BASE_alt", "", "基准站高程"},
    {"SEC_lat", "", "副天线纬度：-90~90度"},
    {"SEC_lon", "", "副天线经度：-180~180 度"},
    {"SEC_alt", "", "副天线高程"},
    {"GPS_WEEK_SECOND", "", "GPS 周内毫秒"},
    {"Diffage", "", "差分龄期"},
    {"Speed_Headin\ng", "", "速度的方向"},
    {"Undulation", "", "高程异常值"},
    {"Remain_float_3", "", "保留"},
    {"Remain_float_4", "", "保留"},
    {"Num GAL Sta", "", "Galileo 卫星数"},
    {"Remain_char_2", "", "保留"},
    {"Remain_char_3", "", "保留"},
    {"Remain_char_4", "", "保留"},
};
// The total has to be computed here, where the array is complete: the header declares it without a
// size, so sizeof would not compile in other files. Whole size divided by entry size gives 57 here
// and follows the list when rows are added. It is a compile-time constant, so a record may hold
// its address whatever the initialization order. The header's extern declarations give these const
// objects external linkage; without the include they would be local to this file and fail to link.
const int kAgricTableRowCount = int(sizeof(kAgricTableRows) / sizeof(RowText));

// Rows 0 to 3 are the alpha terms and rows 4 to 7 the beta terms, each by rising order, so the
// term of order n is row n or row 4 + n; b2 is row 6. An absent unit is written as "" in these
// lists, because an omitted trailing string would become a null pointer.
const RowText kGpsionTableRows[] = {
    {"a0", "", "Alpha 参数常数项"},
    {"a1", "", "Alpha 参数的 1 阶项"},
    {"a2", "", "Alpha 参数的2 阶项"},
    {"a3", "", "Alpha 参数的 3 阶项"},
    {"b0", "", "Beta 参数的常数项"},
    {"b1", "", "Beta 参数的 1 阶项"},
    {"b2", "", "Beta 参数的 2 阶项"},
    {"b3", "", "Beta 参数的 3 阶项"},
    {"usSVID", "", "解出电离层参数的卫星号"},
    {"usWeek", "", "解出电离层参数时的时间对应的GPS 周"},
    {"ulSec", "", "解除电离层参数时的时间对应的GPS 秒"},
    {"reserved", "", "保留"},
};
const int kGpsionTableRowCount = int(sizeof(kGpsionTableRows) / sizeof(RowText));

// The labels count from 1 while rows count from 0, so parameter n is row n - 1: a9 is row 8 and
// the reserved field follows as row 9.
const RowText kBd3ionTableRows[] = {
    {"a1", "", "电离层延迟改正模型参数1"},
    {"a2", "", "电离层延迟改正模型参数2"},
    {"a3", "", "电离层延迟改正模型参数3"},
    {"a4", "", "电离层延迟改正模型参数4"},
    {"a5", "", "电离层延迟改正模型参数5"},
    {"a6", "", "电离层延迟改正模型参数6"},
    {"a7", "", "电离层延迟改正模型参数7"},
    {"a8", "", "电离层延迟改正模型参数8"},
    {"a9", "", "电离层延迟改正模型参数9"},
    {"reserved", "", "保留"},
};
const int kBd3ionTableRowCount = int(sizeof(kBd3ionTableRows) / sizeof(RowText));

// Three coefficients come first, then one disturbance flag per region, so region n is row n + 2:
// SF1 is row 3 and SF5 is row 7.
const RowText kGaliontableRows[] = {
    {"a0", "", "Alpha 参数的 1 阶项"},
    {"a1", "", "Alpha 参数的 2 阶项"},
    {"a2", "", "Alpha 参数的 3 阶项"},
    {"SF1", "", "Region 1 的电离层干扰标志"},
    {"SF2", "", "Region 2 的电离层干扰标志"},
    {"SF3", "", "Region 3 的电离层干扰标志"},
    {"SF4", "", "Region 4 的电离层干扰标志"},
    {"SF5", "", "Region 5 的电离层干扰标志"},
};
const int kGaliontableRowCount = int(sizeof(kGaliontableRows) / sizeof(RowText));

// The leap second entries work as a pair: deltat ls applies before the moment given by wn lsf and
// dn, deltat lsf after it. If the two are equal, no change is announced.
const RowText kGpsutcTableRows[] = {
    {"utc wn", "", "UTC 参考周数"},
    {"tot", "", "UTC 参数的参考时间"},
    {"A0", "", "GPST 相对于 UTC 的钟差"},
    {"A1", "", "GPST 相对于 UTC 的钟速"},
    {"wn lsf", "", "新的闰秒生效的周计数"},
    {"dn", "", "新的闰秒生效的周内日计数"},
    {"deltat ls", "", "新的闰秒生效前 GPST 相对于UTC 的累积闰秒改正数"},
    {"deltat lsf", "", "新的闰秒生效后 GPST 相对于UTC 的累积闰秒改正数"},
    {"deltat utc", "", "GPST 相对于 UTC 时间差"},
    {"reserved", "", "保留"},
};
const int kGpsutcTableRowCount = int(sizeof(kGpsutcTableRows) / sizeof(RowText));

// The order differs from the GPS list although many labels are the same: deltat ls is row 2 here
// and row 6 there, and the reference time comes before the reference week. Texts therefore cannot
// be copied across by position. The last four rows describe the conversion between Galileo time
// and GPST, which the GPS list has no counterpart for.
const RowText kGalutcTableRows[] = {
    {"A0", "", "Galileo 时相对于 UTC 的钟差"},
    {"A1", "", "Galileo 时相对于 UTC 的钟速 D"},
    {"deltat ls", "", "新的闰秒生效前 Galileo 时相对于UTC 的累积闰秒改正数"},
    {"tot", "", "UTC 参数的参考时间"},
    {"utc wn", "", "UTC 参考周数"},
    {"ulWNlsf", "", "新的闰秒值生效 Galileo 周计数"},
    {"dn", "", "新的闰秒生效的周内日计数"},
    {"deltat lsf", "", "新的闰秒生效后 Galileo 时相对于UTC 的累积闰秒改正数"},
    {"dA0g", "", "Galileo时间系统与GPST系统转换参数常数项"},
    {"dA1g", "", "Galileo时间系统与GPST系统转换参数的1阶项"},
    {"ulT0g", "", "Galileo 时间系统与 GPST 系统转换参考周内秒"},
    {"ulWN0g", "", "Galileo 时间系统与 GPST 系统转换参考周计数"},
};
const int kGalutcTableRowCount = int(sizeof(kGalutcTableRows) / sizeof(RowText));

// The UTC date and time are split over rows 4 to 9, with the status last in row 10. There is no
// row for seconds: after the minute comes a milliseconds field.
const RowText kTimeTableRows[] = {
    {"clock status", "", "时钟模型状态"},
    {"offset", "", "相对于 GPS 时的接收机钟差"},
    {"Offset std ", "s", "接收机钟差的标准差"},
    {"utc offset", "", "GPS 时间到 UTC 时间的偏差"},
    {"utc year", "", "UTC 年"},
    {"utc month", "", "UTC 月"},
    {"utc day", "", "UTC 天"},
    {"utc hour", "", "UTC 小时"},
    {"utc min", "", "UTC 分钟"},
    {"utc ms", "", "UTC 毫秒"},
    {"utc status", "", "UTC 状态"},
};
const int kTimeTableRowCount = int(sizeof(kTimeTableRows) / sizeof(RowText));

// Rows 13 to 21 are a 3 by 3 covariance matrix written row by row, so element (r, c), counted from
// 0, is row 13 + 3r + c; Cyz is (1, 2) and lands on row 18. The description is the same for all
// nine, so only the label tells them apart. "Reserved" occurs nine times, which means a label
// cannot be used to find a row.
const RowText kRtkdatTableRows[] = {
    {"sol status", "", "解的状态"},
    {"pos type", "", "位置类型"},
    {"rtk info", "", "RTK 信息"},
    {"#SVs", "", "跟踪的卫星数"},
    {"#solnSVs", "", "使用的卫星数"},
    {"#gbL1", "", "使用单频解算的卫星数"},
    {"#gbL1L2", "", "使用双频或三频解算的卫星数 "},
    {"Reserved", "", "保留"},
    {"ext sol stat", "", "扩展解的状态"},
    {"Galileo sig\nmask", "", "Galileo 使用的信号掩码"},
    {"GPS,\nGLONASS and\nBDS sig mask", "", "GPS, GLONASS 和 BDS 使用的\n信号掩码"},
    {"Reserved", "", "保留"},
    {"Reserved", "", "保留"},
    {"Cxx", "", "ECEF 位置协方差矩阵"},
    {"Cxy", "", "ECEF 位置协方差矩阵"},
    {"Cxz", "", "ECEF 位置协方差矩阵"},
    {"Cyx", "", "ECEF 位置协方差矩阵"},
    {"Cyy", "", "ECEF 位置协方差矩阵"},
    {"Cyz", "", "ECEF 位置协方差矩阵"},
    {"Czx", "", "ECEF 位置协方差矩阵"},
    {"Czy", "", "ECEF 位置协方差矩阵"},
    {"Czz", "", "ECEF 位置协方差矩阵"},
    {"Reserved", "", "保留"},
    {"Reserved", "", "保留"},
    {"Reserved", "", "保留"},
    {"Reserved", "", "保留"},
    {"Reserved", "", "保留"},
    {"Reserved", "", "保留"},
    {"ref PR", "", "参考卫星 PRN"},
    {"# SV", "", "其余卫星总数"},
};
const int kRtkdatTableRowCount = int(sizeof(kRtkdatTableRows) / sizeof(RowText));

// The five precision factors are plain ratios without a unit; the cutoff angle is the one entry
// with a unit. Satellites appear only as a total, with no rows for the individual ones.
const RowText kPsrdopTableRows[] = {
    {"gdop", "", "几何精度因子"},
    {"pdop", "", "位置精度因子"},
    {"hdop", "", "水平精度因子"},
    {"htdop", "", "水平位置和时间精度因子"},
    {"tdop", "", "时间精度因子"},
    {"cutoff", "deg", "截止高度角"},
    {"#Prn", "", "跟踪卫星的总数"},
};
const int kPsrdopTableRowCount = int(sizeof(kPsrdopTableRows) / sizeof(RowText));

// Row 0 is a number of components, and the eight rows after it describe a single component. The
// list has the same nine rows however large that number is.
const RowText kFwinfoTableRows[] = {
    {"# comp", "", "接收机或板卡等信息数目"},
    {"type", "", "产品类型"},
    {"model", "", "接收机型号"},
    {"psn", "", "产品 PN 号和序列号"},
    {"hw version", "", "硬件版本"},
    {"sw version", "", "固件版本"},
    {"boot version", "", "Boot 和 BB 版本"},
    {"efuse ID", "", "板卡 ID"},
    {"comp time", "", "固件编译日期"},
};
const int kFwinfoTableRowCount = int(sizeof(kFwinfoTableRows) / sizeof(RowText));

// Antenna n is row n - 1, so status3 is row 2, followed by one reserved field.
const RowText kAntennaTableRows[] = {
    {"status1", "", "天线 1 的状态信息"},
    {"status2", "", "天线 2 的状态信息"},
    {"status3", "", "天线 3 的状态信息"},
    {"reversed", "", "保留字段"},
};
const int kAntennaTableRowCount = int(sizeof(kAntennaTableRows) / sizeof(RowText));

// The axes run Z, Y, X, first for the accelerometer and then for the gyro. The Y labels start with
// a minus because the field carries the negated Y change: a shown 5 stands for -5 along Y.
// Dropping the minus from the label would turn the meaning of the value around. The first
// description contains line breaks, so its row needs more than one line of height.
const RowText kRawimuxTableRows[] = {
    {"IMU 错误", "", "简化的 IMU 错误标志01-IMU 错误,00-IMU 正常\n如果出现了 IMU 错误，检查 IMU\n状态数据域查看详情，此数据域输出为十六进制"},
    {"IMU 类型", "", "IMU 类型标志，"},
    {"Week", "", "GNSS 周"},
    {"Seconds Into Week ", "", "周秒"},
    {"IMU Status", "", "IMU状态"},
    {"Z Accel Output", "", "速度沿 Z 轴变化"},
    {"- (Y Accel Output)", "", "- (速度沿 Y 轴变化) "},
    {"X Accel Output", "", "速度沿X轴变化"},
    {"Z Gyro Output", "", "沿 Z 轴右手螺旋的角度变化量"},
    {"- (Y Gyro Output)", "", "- (沿 Y 轴右手螺旋的角度变化量)"},
    {"X Gyro Output", "", "沿 X 轴右手螺旋的角度变化量。"},
};
const int kRawimuxTableRowCount = int(sizeof(kRawimuxTableRows) / sizeof(RowText));

// The descriptions of rows 0 and 1 are empty; on a page whose record sets statusCells, cells (0,3)
// and (1,3) explain the status and position type, so these two entries must stay first. Height is
// above sea level, and adding the undulation gives the ellipsoidal height: 100 m with an
// undulation of -15 m is 85 m. The σ and the Chinese texts are multibyte characters in plain char
// strings, which Qt's translation reads as UTF-8, so the file must keep that encoding.
const RowText kBestposTableRows[] = {
    {"sol status", "", ""},
    {"pos type", "", ""},
    {"lat", "deg", "纬度"},
    {"lon", "deg", "经度"},
    {"hgt", "m", "海拔高"},
    {"undulation", "", "大地水准面差距- 大地水准面和WGS84 椭球面之间的距离"},
    {"datum id", "", "坐标系 ID 号，当前仅支持WGS84"},
    {"lat σ", "m", "纬度标准差"},
    {"lon σ", "m", "经度标准差"},
    {"hgt σ", "m", "高度标准差"},
    {"stn id", "", "基站 ID"},
    {"diff_age", "s", "差分龄期"},
    {"sol_age", "s", "解的龄期"},
    {"SVs", "", "跟踪的卫星数"},
    {"solnSVs", "", "在解中使用的卫星数"},
    {"Reserved1", "", "保留"},
    {"Reserved2", "", "保留"},
    {"Reserved3", "", "保留"},
    {"ext sol stat", "", "扩展解的状态"},
    {"Galileo sig mask", "", "Galileo 使用的信号掩码"},
    {"GPS, GLONASS and BDS sig mask", "", "GPS, GLONASS 和 BDS 使用的信号掩码"},
};
const int kBestposTableRowCount = int(sizeof(kBestposTableRows) / sizeof(RowText));

// Same 21 rows as the list above; only the labels of the last two differ, in spacing and
// punctuation. Since translation matches the exact text, those labels need entries of their own.
const RowText kPsrposTableRows[] = {
    {"sol status", "", ""},
    {"pos type", "", ""},
    {"lat", "deg", "纬度"},
    {"lon", "deg", "经度"},
    {"hgt", "m", "海拔高"},
    {"undulation", "", "大地水准面差距- 大地水准面和WGS84 椭球面之间的距离"},
    {"datum id", "", "坐标系 ID 号，当前仅支持WGS84"},
    {"lat σ", "m", "纬度标准差"},
    {"lon σ", "m", "经度标准差"},
    {"hgt σ", "m", "高度标准差"},
    {"stn id", "", "基站 ID"},
    {"diff_age", "s", "差分龄期"},
    {"sol_age", "s", "解的龄期"},
    {"SVs", "", "跟踪的卫星数"},
    {"solnSVs", "", "在解中使用的卫星数"},
    {"Reserved1", "", "保留"},
    {"Reserved2", "", "保留"},
    {"Reserved3", "", "保留"},
    {"ext sol stat", "", "扩展解的状态"},
    {"Galileo sigmask", "", "Galileo 使用的信号掩码"},
    {"GPS GLONASS and BDS sigmask", "", "GPS, GLONASS 和 BDS 使用的信号掩码"},
};
const int kPsrposTableRowCount = int(sizeof(kPsrposTableRows) / sizeof(RowText));

// Differs from the previous list only by the line break in the last label, which makes that header
// cell two lines high.
const RowText kTdifposTableRows[] = {
    {"sol status", "", ""},
    {"pos type", "", ""},
    {"lat", "deg", "纬度"},
    {"lon", "deg", "经度"},
    {"hgt", "m", "海拔高"},
    {"undulation", "", "大地水准面差距- 大地水准面和WGS84 椭球面之间的距离"},
    {"datum id", "", "坐标系 ID 号，当前仅支持WGS84"},
    {"lat σ", "m", "纬度标准差"},
    {"lon σ", "m", "经度标准差"},
    {"hgt σ", "m", "高度标准差"},
    {"stn id", "", "基站 ID"},
    {"diff_age", "s", "差分龄期"},
    {"sol_age", "s", "解的龄期"},
    {"SVs", "", "跟踪的卫星数"},
    {"solnSVs", "", "在解中使用的卫星数"},
    {"Reserved1", "", "保留"},
    {"Reserved2", "", "保留"},
    {"Reserved3", "", "保留"},
    {"ext sol stat", "", "扩展解的状态"},
    {"Galileo sigmask", "", "Galileo 使用的信号掩码"},
    {"GPS GLONASS\nand BDS sigmask", "", "GPS, GLONASS 和 BDS 使用的信号掩码"},
};
const int kTdifposTableRowCount = int(sizeof(kTdifposTableRows) / sizeof(RowText));

// Unlike the three position lists before it, rows 0 and 1 have descriptions of their own, and the
// three standard deviations have an empty unit. The reserved fields share one label here instead
// of being numbered.
const RowText kMatchedposTableRows[] = {
    {"sol status", "", "解算状态"},
    {"pos type", "", "位置类型"},
    {"lat", "deg", "纬度"},
    {"lon", "deg", "经度"},
    {"hgt", "m", "海拔高"},
    {"undulation", "", "大地水准面差距-大地水准面和WGS84椭球（米之间的距离"},
    {"datum id#", "", "坐标系 ID"},
    {"lat σ", "", "纬度标准差"},
    {"lon σ", "", "经度标准差"},
    {"hgt σ", "", "高度标准差"},
    {"stn id", "", "基站 ID"},
    {"diff_age", "s", "差分龄期"},
    {"sol_age", "s", "解的龄期"},
    {"#SVs", "", "跟踪的卫星数"},
    {"#solnSVs", "", "使用的卫星数"},
    {"Reserved", "", "保留"},
    {"Reserved", "", "保留"},
    {"Reserved", "", "保留"},
    {"ext sol stat", "", "扩展解的状态"},
    {"Galileo sigmask", "", "Galileo 使用的信号掩码"},
    {"GPS GLONASS and\nBDS sigmask", "", "GPS, GLONASS 和 BDS 使用的信号掩码- 若为 0"},
};
const int kMatchedposTableRowCount = int(sizeof(kMatchedposTableRows) / sizeof(RowText));

// Equal to the preceding list except for the undulation description, which has other wording and a
// line break. A change to any other row usually belongs in both.
const RowText kMatchedposTablehRows[] = {
    {"sol status", "", "解算状态"},
    {"pos type", "", "位置类型"},
    {"lat", "deg", "纬度"},
    {"lon", "deg", "经度"},
    {"hgt", "m", "海拔高"},
    {"undulation", "", "大地水准面差距 - 大 地 水准 面 和\nWGS84 椭球面之间的距离"},
    {"datum id#", "", "坐标系 ID"},
    {"lat σ", "", "纬度标准差"},
    {"lon σ", "", "经度标准差"},
    {"hgt σ", "", "高度标准差"},
    {"stn id", "", "基站 ID"},
    {"diff_age", "s", "差分龄期"},
    {"sol_age", "s", "解的龄期"},
    {"#SVs", "", "跟踪的卫星数"},
    {"#solnSVs", "", "使用的卫星数"},
    {"Reserved", "", "保留"},
    {"Reserved", "", "保留"},
    {"Reserved", "", "保留"},
    {"ext sol stat", "", "扩展解的状态"},
    {"Galileo sigmask", "", "Galileo 使用的信号掩码"},
    {"GPS GLONASS and\nBDS sigmask", "", "GPS, GLONASS 和 BDS 使用的信号掩码- 若为 0"},
};
const int kMatchedposTablehRowCount = int(sizeof(kMatchedposTablehRows) / sizeof(RowText));

// Position and velocity are two blocks of eight with the same layout: status, type, X, Y, Z and
// their three deviations. A velocity row is therefore the matching position row plus 8: P-Y is row
// 3 and V-Y is row 11. The fields from row 16 on serve the whole solution.
const RowText kBestxyzTableRows[] = {
    {"sol status", "", "解状态"},
    {"pos type", "", "位置类型"},
    {"P-X", "m", "X 轴坐标"},
    {"P-Y", "m", "Y 轴坐标"},
    {"P-Z", "m", "Z 轴坐标"},
    {"P-X σ", "m", "X 轴坐标标准差"},
    {"P-Y σ", "m", "Y 轴坐标标准差"},
    {"P-Z σ", "m", "Z 轴坐标标准差"},
    {"V-sol status", "", "解的状态"},
    {"vel type", "", "速度类型"},
    {"V-X", "m/s", "X 轴速度"},
    {"V-Y", "m/s", "Y 轴速度"},
    {"V-Z", "m/s", "Z 轴速度"},
    {"V-X σ", "m/s", "X 轴速度标准差"},
    {"V-Y σ", "m/s", "Y 轴速度标准差"},
    {"V-Z σ", "m/s", "Z 轴速度标准差"},
    {"stn ID ", "", "基站 ID"},
    {"V-latency", "", "根据速度时标计算的延迟值，以秒为单位。用历元时间减去延迟可得到更准确的速度结果。"},
    {"diff_age", "s", "差分龄期"},
    {"sol_age", "s", "解的龄期"},
    {"#SVs", "", "跟踪的卫星数"},
    {"#solnSVs", "", "在解中使用的卫星数"},
    {"#ggL1", "", "L1/G1/B1 信号参与解算的卫星数"},
    {"#solnMultiSVs", "", "L1/G1/B1/E1 信号参与解算的卫星\n数"},
    {"Reserved", "", "保留"},
    {"ext sol stat", "", "扩展解的状态"},
    {"Galileo sig mask", "", "Galileo 使用的信号掩码"},
    {"GPS,GLONASS and BDS sig mask", "", "GPS, GLONASS 和 BDS 使用的信号掩码"},
};
const int kBestxyzTableRowCount = int(sizeof(kBestxyzTableRows) / sizeof(RowText));

// Latency is to be subtracted from the epoch time to get the moment the velocity holds for: an
// epoch at 100.00 s with a latency of 0.15 s gives 99.85 s. Vertical speed is positive upwards.
const RowText kBestvelTableRows[] = {
    {"sol status", "", "解的状态"},
    {"vel type", "", "速度类型"},
    {"latency", "", "根据速度时标计算的延迟值，以秒为单位。用历元时间减去延迟可得到更准确的速度结果。"},
    {"age", "s", "差分龄期"},
    {"hor spd", "m/s", "对地水平速度"},
    {"trk gnd", "deg", "相对于真北的实际对地运动方向"},
    {"vert spd", "m/s", "垂直速度，m/s，正值表示高度增加（向上），负值表示高度下降\n（向下）"},
    {"Reserved", "", "保留位"},
};
const int kBestvelTableRowCount = int(sizeof(kBestvelTableRows) / sizeof(RowText));

// Matches the preceding velocity list but for one line break in the vertical speed description.
const RowText kPsrvelTableRows[] = {
    {"sol status", "", "解的状态"},
    {"vel type", "", "速度类型"},
    {"latency", "", "根据速度时标计算的延迟值，以秒为单位。用历元时间减去延迟可得到更准确的速度结果。"},
    {"age", "s", "差分龄期"},
    {"hor spd", "m/s", "对地水平速度"},
    {"trk gnd", "deg", "相对于真北的实际对地运动方向"},
    {"vert spd", "m/s", "垂直速度，m/s，正值表示高度增加（向上），负值表示高度下降（向下）"},
    {"Reserved", "", "保留位"},
};
const int kPsrvelTableRowCount = int(sizeof(kPsrvelTableRows) / sizeof(RowText));

// The first 21 rows repeat the kBestposTableRows texts in the same order, and the velocity part
// follows from row 21, so a velocity field numbered n within its part is row 21 + n: latency, the
// third, is row 23. A row added to the position part moves all nine velocity rows. Vertical speed
// precedes its deviation, and the deviation of horizontal speed comes last.
const RowText kBestnavTableRows[] = {
    {"sol status", "", ""},
    {"pos type", "", ""},
    {"lat", "deg", "纬度"},
    {"lon", "deg", "经度"},
    {"hgt", "m", "海拔高"},
    {"undulation", "", "大地水准面差距- 大地水准面和WGS84 椭球面之间的距离"},
    {"datum id", "", "坐标系 ID 号，当前仅支持WGS84"},
    {"lat σ", "m", "纬度标准差"},
    {"lon σ", "m", "经度标准差"},
    {"hgt σ", "m", "高度标准差"},
    {"stn id", "", "基站 ID"},
    {"diff_age", "s", "差分龄期"},
    {"sol_age", "s", "解的龄期"},
    {"SVs", "", "跟踪的卫星数"},
    {"solnSVs", "", "在解中使用的卫星数"},
    {"Reserved1", "", "保留"},
    {"Reserved2", "", "保留"},
    {"Reserved3", "", "保留"},
    {"ext sol stat", "", "扩展解的状态"},
    {"Galileo sig mask", "", "Galileo 使用的信号掩码"},
    {"GPS, GLONASS and BDS sig mask", "", "GPS, GLONASS 和 BDS 使用的信号掩码"},
    {"V-sol status", "", "解状态"},
    {"vel type", "", "速度类型"},
    {"latency", "", "延迟值"},
    {"age", "", "差分龄期"},
    {"hor spd", "", "对地水平速度"},
    {"trk gnd", "", "运动方向(真北)"},
    {"vert spd", "", "垂直速度 "},
    {"verspd std", "", "高程速度标准差"},
    {"Horspd std", "", "水平速度标准差"},
};
const int kBestnavTableRowCount = int(sizeof(kBestnavTableRows) / sizeof(RowText));

// For length, heading and pitch the unit text holds the permitted range together with the unit, so
// it cannot be used as a bare unit suffix. Heading runs over a full circle, while pitch is signed
// and stops at 90 degrees either way.
const RowText kHeadingTableRows[] = {
    {"sol stat", "", "解状态"},
    {"pos type", "", "位置类型"},
    {"length", "0 - 3000 m", "基线长"},
    {"heading", "0 - 360deg", "航向"},
    {"pitch", "±90 deg", "俯仰"},
    {"Reserved", "", "保留"},
    {"hdgstddev", "", "航向标准偏差"},
    {"ptchstddev", "", "俯仰标准偏差"},
    {"stn id", "", "基站 ID"},
    {"#SVs", "", "跟踪的卫星数"},
    {"#solnSVs", "", "使用的卫星数"},
    {"#obs", "", "截止高度角以上的卫星数"},
    {"#multi", "", "截止高度角以上有 L2 观测的卫星数"},
    {"Reserved", "", "保留"},
    {"ext sol stat", "", "扩展解的状态"},
    {"Galileo sigmask", "", "Galileo使用的信号掩码。"},
    {"GPS GLONASS and BDS sigmask", "", "GPS, GLONASS 和 BDS 使用的信号掩码 "},
};
const int kHeadingTableRowCount = int(sizeof(kHeadingTableRows) / sizeof(RowText));

// Same rows as the preceding list; only the last one differs, by a line break in its label and a
// trailing space missing from its description.
const RowText kHeadingTable2Rows[] = {
    {"sol stat", "", "解状态"},
    {"pos type", "", "位置类型"},
    {"length", "0 - 3000 m", "基线长"},
    {"heading", "0 - 360deg", "航向"},
    {"pitch", "±90 deg", "俯仰"},
    {"Reserved", "", "保留"},
    {"hdgstddev", "", "航向标准偏差"},
    {"ptchstddev", "", "俯仰标准偏差"},
    {"stn id", "", "基站 ID"},
    {"#SVs", "", "跟踪的卫星数"},
    {"#solnSVs", "", "使用的卫星数"},
    {"#obs", "", "截止高度角以上的卫星数"},
    {"#multi", "", "截止高度角以上有 L2 观测的卫星数"},
    {"Reserved", "", "保留"},
    {"ext sol stat", "", "扩展解的状态"},
    {"Galileo sigmask", "", "Galileo使用的信号掩码。"},
    {"GPS GLONASS and\nBDS sigmask", "", "GPS, GLONASS 和 BDS 使用的信号掩码"},
};
const int kHeadingTable2RowCount = int(sizeof(kHeadingTable2Rows) / sizeof(RowText));

// Height is ellipsoidal here, unlike the height above sea level in the position lists, so the two
// differ by the undulation. The angles run roll, pitch, azimuth in rows 8 to 10, and all units are
// left empty.
const RowText kInspvaTableRows[] = {
    {"Week", "", "GNSS 周"},
    {"Seconds", "", "周秒"},
    {"Latitude", "", "纬度"},
    {"Longitude", "", "经度"},
    {"Height", "", "椭球高"},
    {"North Velocity", "", "北向速度"},
    {"East Velocity", "", "东向速度"},
    {"Up Velocity", "", "天向速度"},
    {"Roll", "", "横滚角"},
    {"Pitch", "", "俯仰角"},
    {"Azimuth", "", "航向角"},
    {"Status", "", "INS 状态"},
};
const int kInspvaTableRowCount = int(sizeof(kInspvaTableRows) / sizeof(RowText));

const RowText kGGATableRows[] = {
    {"utc", "hhmmss.ss", "协调世界时"},
    {"lat", "ddmm.mmmmmmmm", "Latitude"},
    {"lat dir", "", "N-北纬，S-南纬"},
    {"lon", "dddmm.mmmmmmmm", "Longitude"},
    {"lon dir", "", "E-东经，W-西经"},
    {"qual", "", "0-无效,1-定位有效,2-差分定位有效,3-PPS模式,定位有效,4-RTK模式,5-浮动RTK,6-估算模式,7-手动输入模式,8-模拟器模式"},
    {"# sats", "", "用于解算的卫星数"},
    {"hdop", "", "水平精度因子"},
    {"alt", "", "基于参考海拔高度"},
    {"a-units", "m", "M=Meters"},
    {"undulation", "", "等于椭球高-海平面高程"},
    {"u-units", "m", "M=Meters"},
    {"age", "", "差分数据龄期"},
    {"stn ID", "", "差分基站ID"},
};
const int kGGATableRowCount = int(sizeof(kGGATableRows) / sizeof(RowText));

// Here the position comes first and the time only in row 4, whereas GGA starts with the time. The
// coordinate patterns are read the same way, minutes divided by 60.
const RowText kGLLTableRows[] = {
    {"lat", "ddmm.mmmmmmmm", "Latitude"},
    {"lat dir", "", "N-北纬，S-南纬"},
    {"lon", "dddmm.mmmmmmmm", "Longitude"},
    {"lon dir", "", "E-东经，W-西经"},
    {"Utc ", "hhmmss.ss", "协调世界时"},
    {"Valid", "", "A-数据有效，V-数据无效"},
    {"Mode", "", "A-单点模式，D-差分模式，N-数据无效"},
};
const int kGLLTableRowCount = int(sizeof(kGLLTableRows) / sizeof(RowText));

// The unit texts give the angle ranges. Heading, pitch and roll are rows 1 to 3, the reverse of
// the angle order in the INS list.
const RowText kGnhprTableRows[] = {
    {"utc", "", "UTC 时间"},
    {"heading", "0～360°", "航向角"},
    {"pitch", "-90～90°", "俯仰角"},
    {"roll", "-90～90°", "横滚角"},
    {"QF", "", "解状态"},
    {"sat No", "", "卫星号"},
    {"age", "", "差分龄期"},
    {"stn ID", "", "基准站 ID"},
};
const int kGnhprTableRowCount = int(sizeof(kGnhprTableRows) / sizeof(RowText));

// Rows 2 to 4 describe the error ellipse by its two half axes and its orientation, and rows 5 to 7
// give the deviations along latitude, longitude and height.
const RowText kGSTtableRows[] = {
    {"utc", "hhmmss.ss", "位置对应的 UTC 时间"},
    {"rms", "", "用于定位计算的伪距标准差，RMS"},
    {"smjr std", "", "误差椭圆的长半轴"},
    {"smnr std", "", "误差椭圆的短半轴"},
    {"orient", "", "误差椭圆的方向"},
    {"lat std", "", "纬度误差的标准差"},
    {"lon std ", "", "经度误差的标准差"},
    {"alt std", "", "高度误差的标准差"},
};
const int kGSTtableRowCount = int(sizeof(kGSTtableRows) / sizeof(RowText));

// The second row is the fixed reference letter of the NMEA sentence, a field of its own and not
// part of the heading value.
const RowText kHDTRows[] = {
    {"heading", "", "航向角，deg"},
    {"TRUE", "", "真北"},
};
const int kHDTRowCount = int(sizeof(kHDTRows) / sizeof(RowText));

// Speed is in knots, so 10 shown here is 18.52 km/h. The magnetic variation in row 9 is unsigned
// in NMEA and takes its direction from the letter in row 10. The date puts the day first, then the
// month and a two-digit year.
const RowText kRMCTableRows[] = {
    {"utc", "hhmmss.ss", "协调世界时"},
    {"pos status", "", "A-有效，V-无效"},
    {"lat", "ddmm.mmmmmmmm", "Latitude"},
    {"lat dir", "", "N-北纬，S-南纬"},
    {"lon", "dddmm.mmmmmmmm", "Longitude"},
    {"lon dir", "", "E-东经，W-西经"},
    {"speed Kn", "knots（节）", "Speed Over Groud"},
    {"track true", "度", "以真北为参考标准，沿顺时针方向至航向的角度"},
    {"date", "ddmmyy", "日月年"},
    {"mag var", "度", ""},
    {"var dir", "", "E-东，W-西"},
    {"mode ind", "", "A-单点模式，D-差分模式，F-RTK Float,M-手动输入模式，N-无定位，P-高精度模式，R-RTK Int,S-模拟器模式，V-模式无效"},
    {"nav status", "", "S-安全，C-注意，U-危险，V-定位状态不可用"},
};
const int kRMCTableRowCount = int(sizeof(kRMCTableRows) / sizeof(RowText));

// The same three angles as in kGnhprTableRows, but here the unit text is a digit pattern and the
// ranges are in the descriptions. The quality codes skip 3: 4 is a fixed and 5 a float RTK
// solution.
const RowText kTRAtableRows[] = {
    {"utc", "hhmmss.ss", "UTC 时间"},
    {"heading", "hhh.hh", "方向角，0~360 度"},
    {"pitch", "ppp.pp", "俯仰角：-90~90 度"},
    {"roll", "rrr.rr", "横滚角：-90~90 度"},
    {"Sol status", "q", "GPS 质量指示符0 = 定位不可用或无效 1 = 单点定位 2 = 伪距差分或 SBAS 定位 4 = RTK 固定解 5 =RTK 浮点解 6 = 惯导定位"},
    {"Sat num", "n", "卫星数"},
    {"Age", "dd.dd", "差分延迟"},
    {"Station ID", "", "基站号"},
};
const int kTRAtableRowCount = int(sizeof(kTRAtableRows) / sizeof(RowText));

// Four values are each followed by their marker letter, and the mode comes last: 4 x 2 + 1 = 9
// rows. Value k, counted from 0, is row 2k and its marker row 2k + 1, so speed in km/h is row 6.
// Both speeds express the same motion: 10 knots is 18.52 km/h.
const RowText kVTGTableRows[] = {
    {"Heading true", "度", ""},
    {"TRUE NORTH", "", "T-参考真北方向"},
    {"Heading mag\n", "度", ""},
    {"MAGNETIC NORTH", "", "M-参考磁北方向"},
    {"speed Kn", "knots(节)", ""},
    {"N-knots(节)", "", "N-knots(节)"},
    {"speed Km", "Km/h", ""},
    {"K", "", "K-Km/h"},
    {"Mode ind", "", "A-单点模式，D-差分模式，N-数据无效"},
};
const int kVTGTableRowCount = int(sizeof(kVTGTableRows) / sizeof(RowText));

// The local zone offset is split in two, with signed hours in row 4 and the minutes in row 5.
const RowText kZDATableRows[] = {
    {"Utc", "", "UTC 时间"},
    {"Day", "", "日"},
    {"Month", "", "月"},
    {"Year", "", "年"},
    {"Local zone description", "", "当地时区描述，00 to +/- 13 小时"},
    {"Local zone minutes description", "", "本地区分钟描述（00 to +59）"},
};
const int kZDATableRowCount = int(sizeof(kZDATableRows) / sizeof(RowText));

// The system codes 0 to 3 run GPS, BDS, GAL, GLO, the same order as the utcstd codes in kUTCRows.
const RowText kLSINFORows[] = {
    {"system", "", "输出闰秒信息所对应的系统 GPS 0 BDS:1 GAL:2 GLO:3"},
    {"flag", "", "闰秒信息有效标志 0: 无效 1: 有效"},
    {"week", "", "周数"},
    {"sow", "", "周内秒"},
    {"currLeapSec", "", "当前闰秒"},
    {"leapSecAdj", "", "发生闰秒调整之后的闰秒值"},
};
const int kLSINFORowCount = int(sizeof(kLSINFORows) / sizeof(RowText));

// Units are mixed: the deviation is in centimetres but the height in metres, so a meanV of 250 is
// 2.5 m. The status description has several lines and ends with a line break, so it needs a tall
// row.
const RowText ktpfinfoRows[] = {
    {"status", "", "当前的授时模式，包含位置优化状态\n0：当前配置为单点实时定位模式\n1：外部配置为定点模式，定点位置是外部输入\n2：正在优化\n3：已完成，进入定点授时模式\n"},
    {"posOptTime", "s", "已经过去的优化收敛时间，单位秒"},
    {"meanV", "cm", "当前优化位置的3D标准差，单位厘米"},
    {"meanLat", "°", "当前优化位置纬度，北纬为正，南纬为负"},
    {"meanLon", "°", "当前优化位置经度，东经为正，西经为负"},
    {"meanHae", "m", "当前优化位置高程"},
};
const int ktpfinfoRowCount = int(sizeof(ktpfinfoRows) / sizeof(RowText));

// The unit column is empty because the scale is in the descriptions: a phaseError of 25 is 2.5 ns
// and a clkDrift of 12 is 1.2 m/s.
const RowText kPPSTableRows[] = {
    {"timeRef", "", "内部评估 1PPS 相位误差的时间参考：0：无参考时间 1：时间参考由实时定位解算 2：时间参考由定点授时解算"},
    {"phaseError", "", "前一秒 1PPS 相位误差，单位 0.1ns"},
    {"clockError", "", "当前使用系统与本地接收机时间的钟差，单位 0.1ns"},
    {"clkDrift", "", "时钟频偏，单位 0.1m/s"},
};
const int kPPSTableRowCount = int(sizeof(kPPSTableRows) / sizeof(RowText));

// One instant is given twice, in BDS time and in GPS time. The two week counts start at different
// epochs and BDS time runs 14 s behind: BDS week 900, second 100 is GPS week 2256, second 114. The
// labels must keep the pairs apart.
const RowText kBDTRows[] = {
    {"TimeQuality", "", "时间质量，精度级别如下：0：时间未知,1：粗略（毫秒级精度）,2：外推（微秒级精度）,3：精确（3D正常定位或定点授时模式，纳秒级精度）"},
    {"Week", "", "周数，无效则为空"},
    {"Sow", "", "周内秒（小数点后9位，ns精度），无效则为空"},
    {"BdsTotalSec", "", "BDS 系统总秒数"},
    {"GPSWeek", "", "GPS周数，无效则为空"},
    {"GPSSow", "", "GPS周内秒（小数点后9位，ns精度），无效则为空"},
    {"Lsf", "", "闰秒"},
    {"lsfFlag", "", "闰秒有效标志0：未知,1：用户配置或默认值,2：由其它GNSS系统同步获得,3：本系统电文播发闰秒参数"},
};
const int kBDTRowCount = int(sizeof(kBDTRows) / sizeof(RowText));

// There is no second GPS week and second pair, as the log's own time is already GPS, so the leap
// second is row 4 here but row 6 in the BDS, GLONASS and Galileo lists. For a full week count the
// total is week x 604800 + seconds: week 2, second 10 gives 1209610.
const RowText kGPTRows[] = {
    {"TimeQuality", "", "时间质量，精度级别如下：0：时间未知,1：粗略（毫秒级精度）,2：外推（微秒级精度）,3：精确（3D正常定位或定点授时模式，纳秒级精度）"},
    {"Week", "", "周数，无效则为空"},
    {"Sow", "", "周内秒（小数点后9位，ns精度），无效则为空"},
    {"GpsTotalSec", "", "GPS 总秒数，从 GPS 的 1980 年开始的总秒数"},
    {"Lsf", "", "闰秒"},
    {"LsfFlag", "", "闰秒有效标志0：未知,1：用户配置或默认值,2：由其它GNSS系统同步获得,3：本系统电文播发闰秒参数"},
};
const int kGPTRowCount = int(sizeof(kGPTRows) / sizeof(RowText));

// GLONASS time is counted in days and seconds of the day, so rows 1 and 2 are not a week and its
// seconds as in the sibling lists; the second restarts after 86400 instead of 604800.
const RowText kGLTRows[] = {
    {"TimeQuality", "", "时间质量，精度级别如下：0：时间未知,1：粗略（毫秒级精度）,2：外推（微秒级精度）,3：精确（3D正常定位或定点授时模式，纳秒级精度）"},
    {"day", "", "天数，无效则为空"},
    {"tod", "", "天内秒（小数点后9位，ns精度），无效则为空"},
    {"GloTotalSec", "", "GlONASS 总秒数"},
    {"GPSWeek", "", "GPS周数，无效则为空"},
    {"GPSSow", "", "GPS周内秒（小数点后9位，ns精度），无效则为空"},
    {"Lsf", "", "闰秒"},
    {"lsfFlag", "", "闰秒有效标志0：未知,1：用户配置或默认值,2：由其它GNSS系统同步获得,3：本系统电文播发闰秒参数"},
};
const int kGLTRowCount = int(sizeof(kGLTRows) / sizeof(RowText));

// Row for row the same layout as kBDTRows, with Galileo's own week, second and total in rows 1 to
// 3.
const RowText kGATRows[] = {
    {"TimeQuality", "", "时间质量，精度级别如下：0：时间未知,1：粗略（毫秒级精度）,2：外推（微秒级精度）,3：精确（3D正常定位或定点授时模式，纳秒级精度）"},
    {"Week", "", "周数，无效则为空"},
    {"Sow", "", "周内秒（小数点后9位，ns精度），无效则为空"},
    {"GalTotalSec", "", "Galileo 系统总秒数"},
    {"GPSWeek", "", "GPS周数，无效则为空"},
    {"GPSSow", "", "GPS周内秒（小数点后9位，ns精度），无效则为空"},
    {"Lsf", "", "闰秒"},
    {"lsfFlag", "", "闰秒有效标志0：未知,1：用户配置或默认值,2：由其它GNSS系统同步获得,3：本系统电文播发闰秒参数"},
};
const int kGATRowCount = int(sizeof(kGATRows) / sizeof(RowText));

// The date and time are separate fields in rows 1 to 6, and utcstd tells which UTC realization
// they follow.
const RowText kUTCRows[] = {
    {"TimeQuality", "", "时间质量，精度级别如下: 0：时间未知 1：粗略（毫秒级精度） 2：外推(微秒级精度) 3：精确(3D正常定位或定点授时模式,纳秒级精度)"},
    {"year", "", "年"},
    {"month", "", "月"},
    {"day", "", "日"},
    {"hour", "", "时"},
    {"min", "", "分"},
    {"sec", "", "秒"},
    {"utcstd", "", "UTC标准0：USNO（GPS） 1：NTSC（BDS） 2：TBD（GAL） 3：SU（GLO）"},
};
const int kUTCRowCount = int(sizeof(kUTCRows) / sizeof(RowText));

// The live position fills rows 1 to 3 and the fixed one rows 4 to 6, so a fixed coordinate is its
// live row plus 3. In mode 1 the position is invalid and the live rows carry no usable value.
const RowText ktimeposRows[] = {
    {"mode", "", "定位模式:1：未定位（位置无效）,2：2D定位,3：3D定位"},
    {"Lat", "", "接收机实时纬度，北纬为正，南纬为负，单位为度"},
    {"Lon", "", "接收机实时经度，东经为正，西经为负，单位为度"},
    {"Hae", "", "接收机实时椭球高，单位为米"},
    {"fixLat", "", "接收机固定纬度，北纬为正，南纬为负，单位为度"},
    {"fixLon", "", "接收机固定经度，东经为正，西经为负，单位为度"},
    {"fixHae", "", "接收机固定椭球高，单位为米"},
    {"pdop", "", "位置精度因子"},
};
const int ktimeposRowCount = int(sizeof(ktimeposRows) / sizeof(RowText));

// After four general rows come six channels with three states each, 4 + 6 x 3 = 22 rows. State s
// of channel c is row 4 + 3(c - 1) + (s - 1): Chan4Stat2 is 4 + 9 + 1 = row 14.
const RowText kJAMRows[] = {
    {"GPS WeekNumber", "", "GPS Week number"},
    {"GPS Time", "", "GPS 周内秒，单位：s"},
    {"decpStatus", "", "欺骗信号检测状态 0：欺骗信号检测未被触发 1：轻微欺骗 2：严重欺骗"},
    {"decpType", "", "软件暂未实现"},
    {"Chan1Stat1", "", "通道1干扰检测状态1"},
    {"Chan1Stat2", "", "通道1干扰检测状态2"},
    {"Chan1Stat3", "", "通道1干扰检测状态3"},
    {"Chan2Stat1", "", "通道2干扰检测状态1"},
    {"Chan2Stat2", "", "通道2干扰检测状态2"},
    {"Chan2Stat3", "", "通道2干扰检测状态3"},
    {"Chan3Stat1", "", "通道3干扰检测状态1"},
    {"Chan3Stat2", "", "通道3干扰检测状态2"},
    {"Chan3Stat3", "", "通道3干扰检测状态3"},
    {"Chan4Stat1", "", "通道4干扰检测状态1"},
    {"Chan4Stat2", "", "通道4干扰检测状态2"},
    {"Chan4Stat3", "", "通道4干扰检测状态3"},
    {"Chan5Stat1", "", "通道5干扰检测状态1"},
    {"Chan5Stat2", "", "通道5干扰检测状态2"},
    {"Chan5Stat3", "", "通道5干扰检测状态3"},
    {"Chan6Stat1", "", "通道6干扰检测状态1"},
    {"Chan6Stat2", "", "通道6干扰检测状态2"},
    {"Chan6Stat3", "", "通道6干扰检测状态3"},
};
const int kJAMRowCount = int(sizeof(kJAMRows) / sizeof(RowText));

// The rows keep the system order used by the codes in kLSINFORows, so codes 0 to 3 match rows 0 to
// 3, and QZS follows as row 4.
const RowText ksvnumRows[] = {
    {"gpsSvNum", "", "gps系统搜星数"},
    {"bdsSvNum", "", "bds系统搜星数"},
    {"galSvNum", "", "gal系统搜星数"},
    {"gloSvNum", "", "glo系统搜星数"},
    {"qzsSvNum", "", "qzs系统搜星数"},
};
const int ksvnumRowCount = int(sizeof(ksvnumRows) / sizeof(RowText));

} // namespace tabletexts
