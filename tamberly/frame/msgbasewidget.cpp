/*
 * Gives message widgets a common base and turns position type and solution status words into
 * readable, translated text. The constructor prepares an optional tree entry, a text document of
 * limited length and the style sheet. The text functions share one prefix search over two constant
 * tables, and the setters write its result into a table cell.
 */
#include "msgbasewidget.h"

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QTableWidgetItem>
#include <QTextDocument>
#include <QTreeWidgetItem>

namespace {

// `name` is the prefix to look for; `text` is the untranslated source text, which serves as the
// key for the translation.
struct NamedText
{
    const char *name;
    const char *text;
};

// Tested in order; a name matches when the value starts with it.
const NamedText kPosTypes[] = {
    {"NONE", QT_TRANSLATE_NOOP("MsgBaseWidget", "无解")},
    {"FIXEDPOS", QT_TRANSLATE_NOOP("MsgBaseWidget", "位置由 FIX POSITION 命令指定")},
    {"FIXEDHEIGHT", QT_TRANSLATE_NOOP("MsgBaseWidget", "暂不支持")},
    {"DOPPLER_VELOCITY", QT_TRANSLATE_NOOP("MsgBaseWidget", "速度由即时多普勒信息导出")},
    {"SINGLE", QT_TRANSLATE_NOOP("MsgBaseWidget", "单点定位")},
    {"PSRDIFF", QT_TRANSLATE_NOOP("MsgBaseWidget", "伪距差分解")},
    {"SBAS", QT_TRANSLATE_NOOP("MsgBaseWidget", "SBAS 定位")},
    {"L1_FLOAT", QT_TRANSLATE_NOOP("MsgBaseWidget", "L1 浮点解")},
    {"IONOFREE_FLOAT", QT_TRANSLATE_NOOP("MsgBaseWidget", "消电离层浮点解")},
    {"NARROW_FLOAT", QT_TRANSLATE_NOOP("MsgBaseWidget", "窄巷浮点解")},
    {"L1_INT", QT_TRANSLATE_NOOP("MsgBaseWidget", "L1 固定解")},
    {"WIDE_INT", QT_TRANSLATE_NOOP("MsgBaseWidget", "宽巷固定解")},
    {"NARROW_INT", QT_TRANSLATE_NOOP("MsgBaseWidget", "窄巷固定解")},
    {"INS_PSRSP", QT_TRANSLATE_NOOP("MsgBaseWidget", "惯导与单点定位组合解")},
    {"INS_PSRDIFF", QT_TRANSLATE_NOOP("MsgBaseWidget", "惯导与伪距差分定位组合解")},
    {"INS_RTKFLOA", QT_TRANSLATE_NOOP("MsgBaseWidget", "惯导与载波相位差分浮点解组合解")},
    {"INS_RTKFIXED", QT_TRANSLATE_NOOP("MsgBaseWidget", "惯导与载波相位差分固定解组合解")},
    {"INS", QT_TRANSLATE_NOOP("MsgBaseWidget", "纯惯导定位解")},
};

const NamedText kSolStatus[] = {
    {"SOL_COMPUTED", QT_TRANSLATE_NOOP("MsgBaseWidget", "已解出")},
    {"INSUFFICIENT_OBS", QT_TRANSLATE_NOOP("MsgBaseWidget", "观测数据不足")},
    {"NO_CONVERGENCE", QT_TRANSLATE_NOOP("MsgBaseWidget", "无法收敛")},
    {"COV_TRACE", QT_TRANSLATE_NOOP("MsgBaseWidget", "协方差矩阵的迹超过最大值")},
};

// The first matching entry wins, so a short prefix must stand behind the longer ones it begins:
// "INS_RTKFIXED" would be reported as plain "INS" if that entry came earlier. An unknown or empty
// value gives an empty string.
template <std::size_t N>
QString lookup(const NamedText (&table)[N], const QString &value)
{
    for (const NamedText &entry : table) {
        // Translated at each call, so the result follows the current language. The context must
        // stay the same as in the tables' QT_TRANSLATE_NOOP marks, or the translation is not
        // found.
        if (value.startsWith(QLatin1String(entry.name)))
            return QCoreApplication::translate("MsgBaseWidget", entry.text);
    }
    return QString();
}

} // namespace

MsgBaseWidget::MsgBaseWidget(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : QWidget(parent)
{
    // An intro text of one character or none creates no tree entry.
    if (introStr.size() > 1) {
        m_treeItem = new QTreeWidgetItem(treeParent, QStringList(introStr)); // owned by the tree
        m_treeItem->setForeground(0, Qt::gray);
    }
    m_textDocument = new QTextDocument(this);
    // Beyond 512 blocks the document drops the oldest ones, which bounds its memory under a steady
    // stream of text.
    m_textDocument->setMaximumBlockCount(512);
    m_textDocument->setDefaultFont(QFont(QStringLiteral("Lucida Console"), 8));

    QFile qss(QStringLiteral(":/msgbasewidget.qss"));
    // If the resource cannot be opened, the widget simply keeps the style it inherits.
    if (qss.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(qss.readAll()));
}

MsgBaseWidget::~MsgBaseWidget() = default;

void MsgBaseWidget::onRetranslateUI() {}

QString MsgBaseWidget::posTypeText(const QString &value)
{
    return lookup(kPosTypes, value);
}

QString MsgBaseWidget::solStatusText(const QString &value)
{
    return lookup(kSolStatus, value);
}

void MsgBaseWidget::setPosTypeText(QTableWidgetItem *item, const QString &value)
{
    // A null item is skipped; an unknown value empties the cell instead of leaving the previous
    // text.
    if (item)
        item->setText(posTypeText(value));
}

void MsgBaseWidget::setSolStatusText(QTableWidgetItem *item, const QString &value)
{
    if (item)
        item->setText(solStatusText(value));
}
