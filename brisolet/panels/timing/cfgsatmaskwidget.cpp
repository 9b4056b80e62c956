/*
 * Translates between typed satellite lists and the twelve hexadecimal words of the mask command.
 * On the way out maskOf turns each row into bits and word writes them in halves of 32; on the way
 * in parseReply reads the words back and listOf turns them into lists again. The five words
 * without a row are held in m_receiverWords, which parseReply replaces and onSetCfg copies into
 * the line unchanged.
 */
#include "cfgsatmaskwidget.h"

#include "frame/cfgreply.h"
#include "timingform.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

using namespace timingform;

namespace {

const QString kKey = QStringLiteral("$CFGSATMASK");
constexpr int kWords = 12;
// Positions (1-based) of the words the receiver keeps for itself, and their usual values.
const int kReceiverWordAt[] = {5, 9, 10, 11, 12};
// Same order as kReceiverWordAt: entry 0 is word 5, entries 1 to 4 are words 9 to 12.
const QStringList kUsualReceiverWords = {QStringLiteral("h00000001"), QStringLiteral("h00001000"),
                                         QStringLiteral("h00001000"), QStringLiteral("h00001000"),
                                         QStringLiteral("h00001000")};

// The satellites of a typed list within first..last, as bits from first (bit 0) on.
quint64 maskOf(const QString &list, uint first, uint last)
{
    // With first = 193, "193,202" sets bits 0 and 9, which is 0x201. A number typed twice sets the
    // same bit once. The span first..last may not exceed 64 numbers, or the shift would leave the
    // mask.
    quint64 mask = 0;
    for (const QString &piece : list.split(QLatin1Char(','), Qt::KeepEmptyParts)) {
        bool ok = false;
        const uint number = piece.trimmed().toUInt(&ok, 10);
        if (ok && number >= first && number <= last)
            mask |= quint64(1) << (number - first);
    }
    return mask;
}

QString word(quint64 bits)
{
    // Keeps the low 32 bits only, so a caller gets the upper half by shifting first. The digits
    // are not padded: an empty mask is "h0".
    return QStringLiteral("h") + QString::number(bits & 0xFFFFFFFFu, 16);
}

// The numbers of the set bits of words (lowest word first), counted from first.
QString listOf(const QList<quint32> &words, uint first)
{
    QStringList numbers;
    for (int w = 0; w < words.size(); ++w) {
        for (int bit = 0; bit < 32; ++bit) {
            // In the second word (w = 1) bit 0 stands for first + 32, so satellite 33 when
            // counting from 1.
            if (words.at(w) & (1u << bit))
                numbers << QString::number(first + uint(w) * 32 + uint(bit));
        }
    }
    return numbers.join(QLatin1Char(','));
}

} // namespace

cfgSatmask_t::cfgSatmask_t(QWidget *parent, QTextBrowser *textbrower)
    : CfgBaseWidget1(parent, textbrower), m_receiverWords(kUsualReceiverWords)
{
    CfgPanelForm form(this, tr("指令格式说明：$CFGSATMASK"));
    form.frame()->setMinimumWidth(600);
    form.frame()->setMaximumHeight(400);
    const struct
    {
        const char *nameLabel;
        QString name;
        const char *edit;
        const char *rangeLabel;
        QString range;
        QLineEdit **target;
    } rows[] = {
        {"label_6", tr("QZSS卫星屏蔽："), "lineEdit_qzss", "label", tr("取值范围193~202"), &m_qzss},
        {"label_7", tr("GPS卫星屏蔽："), "lineEdit_gps", "label_2", tr("取值范围1~32"), &m_gps},
        {"label_8", tr("BDS卫星屏蔽："), "lineEdit_bds", "label_4", tr("取值范围1~64"), &m_bds},
        {"label_10", tr("GLO卫星屏蔽："), "lineEdit_glo", "label_5", tr("取值范围1~32"), &m_glo},
        {"label_9", tr("GAL卫星屏蔽："), "lineEdit_gal", "label_11", tr("取值范围1~64"), &m_gal},
    };
    int row = 0;
    for (const auto &r : rows) {
        nameLabel(form, QLatin1String(r.nameLabel), r.name, row, 200);
        *r.target = form.edit(QLatin1String(r.edit), QString(), row, 1);
        // Takes the edit through *r.target, so the line above must have created it already.
        rangeText(form, QLatin1String(r.rangeLabel), *r.target, r.range, r.range, row);
        ++row;
    }
    form.label(QStringLiteral("label_12"), tr("当屏蔽多颗卫星时，使用 “,” 分割"), row, 0, 3);
    form.finish(row + 1);
    // The frame stops growing at its maximum height; the spare height goes below it.
    qobject_cast<QBoxLayout *>(layout())->addStretch();

    // textChanged fires for setText as well as for typing, so filling the rows in parseReply can
    // run onSetCfg too.
    for (QLineEdit *edit : {m_qzss, m_gps, m_bds, m_glo, m_gal})
        connect(edit, &QLineEdit::textChanged, this, &cfgSatmask_t::onSetCfg);
    setComposer([this] { onSetCfg(); });
}

void cfgSatmask_t::onSetCfg()
{
    const quint64 bds = maskOf(m_bds->text(), 1, 64);
    const quint64 gal = maskOf(m_gal->text(), 1, 64);
    const QStringList words = {
        word(maskOf(m_qzss->text(), 193, 202)), word(maskOf(m_gps->text(), 1, 32)), word(bds >> 32), word(bds),
        m_receiverWords.at(0),                  word(maskOf(m_glo->text(), 1, 32)), word(gal >> 32), word(gal),
        m_receiverWords.at(1),                  m_receiverWords.at(2),              m_receiverWords.at(3),
        m_receiverWords.at(4),
    };
    m_composed = kKey + QLatin1Char(',') + words.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    writeCommand(m_composed);
}

void cfgSatmask_t::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    if (pollPending)
        checkPollReply(kKey);
    else
        checkCfgReply(QStringLiteral("$OK,CFGSATMASK"));
}

bool cfgSatmask_t::parseReply(QString line)
{
    if (!CfgReply::checksumMatches(line))
        return false;
    const QStringList fields = CfgReply::splitFields(line);
    // Fourteen fields: the key at index 0, the words at 1 to 12 and one more after them. Field
    // indexes therefore equal the word positions in kReceiverWordAt.
    if (fields.size() != kWords + 2 || fields.first() != kKey)
        return false;
    // Every word must be a letter and hexadecimal digits: a word that is none fails the read.
    QList<quint32> words;
    for (int i = 1; i <= kWords; ++i) {
        bool ok = false;
        // The leading letter is dropped before conversion; a value that needs more than 32 bits
        // fails as well. No row is touched until all twelve words have converted.
        words << fields.at(i).mid(1).toUInt(&ok, 16);
        if (!ok)
            return false;
    }
    // Stored before the rows are filled, since a changed row may recompose the command from these
    // words.
    for (int i = 0; i < 5; ++i)
        m_receiverWords[i] = fields.at(kReceiverWordAt[i]);
    m_qzss->setText(listOf({words.at(0)}, 193));
    m_gps->setText(listOf({words.at(1)}, 1));
    // The line carries the upper half first, while listOf wants the lowest word first, hence 3
    // before 2. Bit 0 of words.at(2) comes out as satellite 33.
    m_bds->setText(listOf({words.at(3), words.at(2)}, 1));
    m_glo->setText(listOf({words.at(5)}, 1));
    m_gal->setText(listOf({words.at(7), words.at(6)}, 1));
    return true;
}
