/*
 * Judges text typed for a command value and words the message for a value that does not pass. The
 * factories set kind and limits, withDecimals and orExactly return changed copies, and check hands
 * the text to the number or the character test. CfgValueValidator holds its own copy of a rule and
 * translates the verdict into a Qt state, so typing in an edit and a direct call of check follow
 * the same logic.
 */
#include "cfgvaluerule.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {
QString numberText(double value)
{
    // Up to twelve significant digits without trailing zeros: 4095 prints as "4095", while 1e12
    // already needs thirteen and switches to exponent form.
    return QString::number(value, 'g', 12);
}
} // namespace

CfgValueRule CfgValueRule::integer(qint64 min, qint64 max)
{
    CfgValueRule rule;
    rule.m_kind = Kind::Integer;
    rule.m_bounded = true;
    // A double holds whole numbers exactly up to 2 to the power of 53.
    rule.m_min = double(min);
    rule.m_max = double(max);
    return rule;
}

CfgValueRule CfgValueRule::decimal(double min, double max)
{
    CfgValueRule rule;
    rule.m_kind = Kind::Decimal;
    rule.m_bounded = true;
    rule.m_min = min;
    rule.m_max = max;
    return rule;
}

CfgValueRule CfgValueRule::number()
{
    // m_bounded stays false, so checkNumber skips the range test and allows a minus sign.
    CfgValueRule rule;
    rule.m_kind = Kind::Decimal;
    return rule;
}

CfgValueRule CfgValueRule::text(int maxLength, const QString &excluded)
{
    CfgValueRule rule;
    rule.m_kind = Kind::Text;
    rule.m_maxLength = maxLength;
    rule.m_excluded = excluded;
    return rule;
}

CfgValueRule CfgValueRule::withDecimals(int places) const
{
    CfgValueRule rule = *this;
    rule.m_maxDecimals = places;
    return rule;
}

CfgValueRule CfgValueRule::orExactly(double value) const
{
    CfgValueRule rule = *this;
    rule.m_hasExtra = true;
    rule.m_extra = value;
    return rule;
}

CfgValueRule::Verdict CfgValueRule::check(const QString &value) const
{
    if (value.isEmpty())
        return Verdict::Acceptable;
    switch (m_kind) {
    case Kind::Any:
        return Verdict::Acceptable;
    case Kind::Integer:
    case Kind::Decimal:
        return checkNumber(value);
    case Kind::Text:
        return checkText(value);
    }
    return Verdict::Refused;
}

CfgValueRule::Verdict CfgValueRule::checkNumber(const QString &value) const
{
    // Each kind has a pattern for input still being typed and a stricter one for a finished value.
    // "-", "1." and ".5" match only the partial decimal pattern and end up Incomplete.
    static const QRegularExpression partialInteger(QStringLiteral("^-?[0-9]*$"));
    static const QRegularExpression wholeInteger(QStringLiteral("^-?[0-9]+$"));
    static const QRegularExpression partialDecimal(QStringLiteral("^-?[0-9]*(\\.[0-9]*)?$"));
    static const QRegularExpression wholeDecimal(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    const bool isInteger = m_kind == Kind::Integer;
    // A minus sign where no negative value is allowed can never be completed.
    const bool negativeAllowed = !m_bounded || m_min < 0 || (m_hasExtra && m_extra < 0);
    if ((!negativeAllowed && value.startsWith(QLatin1Char('-')))
        || !(isInteger ? partialInteger : partialDecimal).match(value).hasMatch())
        return Verdict::Refused;
    const int point = value.indexOf(QLatin1Char('.'));
    // Counts the characters behind the point: "1.25" gives 4 - 1 - 1 = 2, which is refused when
    // one decimal is allowed. With a limit of 0, "1." is still Incomplete and "1.0" is refused.
    if (m_maxDecimals >= 0 && point >= 0 && value.size() - point - 1 > m_maxDecimals)
        return Verdict::Refused;
    if (!(isInteger ? wholeInteger : wholeDecimal).match(value).hasMatch())
        return Verdict::Incomplete;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return Verdict::Incomplete;
    // Tested before the range, since the extra value may lie outside it: with a range of 10 to 20
    // or exactly 0, "0" passes here.
    if (m_hasExtra && number == m_extra)
        return Verdict::Acceptable;
    // Not Refused, because further editing can bring the value into range: for 10 to 20, "1" is a
    // step on the way to "15".
    if (m_bounded && (number < m_min || number > m_max))
        return Verdict::Incomplete;
    return Verdict::Acceptable;
}

CfgValueRule::Verdict CfgValueRule::checkText(const QString &value) const
{
    // There is no Incomplete verdict for text, as every beginning of an acceptable text is
    // acceptable too.
    if (value.size() > m_maxLength)
        return Verdict::Refused;
    for (const QChar c : value) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E || m_excluded.contains(c))
            return Verdict::Refused;
    }
    return Verdict::Acceptable;
}

QString CfgValueRule::refusal(const QString &field) const
{
    switch (m_kind) {
    case Kind::Any:
        break;
    case Kind::Integer:
    case Kind::Decimal: {
        if (!m_bounded)
            return QCoreApplication::translate("CfgValueRule", "%1 须为数字").arg(field);
        // The range text grows step by step before it goes into the sentence: 0 to 10 with the
        // extra value -1 and two decimals reads "0–10 或 -1，最多 2 位小数".
        QString range = QStringLiteral("%1–%2").arg(numberText(m_min), numberText(m_max));
        if (m_hasExtra)
            range = QCoreApplication::translate("CfgValueRule", "%1 或 %2").arg(range, numberText(m_extra));
        if (m_maxDecimals >= 0)
            range = QCoreApplication::translate("CfgValueRule", "%1，最多 %2 位小数").arg(range).arg(m_maxDecimals);
        return QCoreApplication::translate("CfgValueRule", "%1 超出范围 %2").arg(field, range);
    }
    case Kind::Text: {
        QStringList excluded;
        // A blank is named in words because it could not be seen in the joined list.
        for (const QChar c : m_excluded)
            excluded << (c == QLatin1Char(' ') ? QCoreApplication::translate("CfgValueRule", "空格") : QString(c));
        if (excluded.isEmpty())
            return QCoreApplication::translate("CfgValueRule", "%1 须为最多 %2 个可打印字符")
                .arg(field)
                .arg(m_maxLength);
        return QCoreApplication::translate("CfgValueRule", "%1 须为最多 %2 个可打印字符，不含 %3")
            .arg(field)
            .arg(m_maxLength)
            .arg(excluded.join(QLatin1Char(' ')));
    }
    }
    // Reached for Kind::Any, which accepts every value and so has nothing to report.
    return QString();
}

CfgValueValidator::CfgValueValidator(const CfgValueRule &rule, QObject *parent)
    : QValidator(parent), m_rule(rule)
{
}

QValidator::State CfgValueValidator::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos)
    switch (m_rule.check(input)) {
    case CfgValueRule::Verdict::Acceptable:
        return Acceptable;
    case CfgValueRule::Verdict::Incomplete:
        return Intermediate;
    case CfgValueRule::Verdict::Refused:
        break;
    }
    return Invalid;
}
