#pragma once
// Rules for the values that a panel's edits put into a command: a number within a range, any
// number, or a short text of printable characters. A panel gives an edit its rule through
// CfgBaseWidget1::setValueRule; the edit then refuses characters the rule can never accept, and
// a composition that uses a value outside its rule writes no command (CfgBaseWidget1::writeCommand).
//
// An empty value is acceptable: the command then leaves that place empty and the receiver keeps
// its own default.

#include <QString>
#include <QValidator>

class CfgValueRule
{
public:
    // How a typed value stands against the rule.
    enum class Verdict {
        Acceptable,     // may go into a command
        Incomplete,     // well formed so far but not acceptable yet ("-", "1.", a value out of range)
        Refused         // no more typing can make it acceptable
    };

    CfgValueRule() = default;   // accepts everything

    // Whole numbers from min to max.
    static CfgValueRule integer(qint64 min, qint64 max);
    // Decimal numbers ("12", "-0.5") from min to max.
    static CfgValueRule decimal(double min, double max);
    // Any decimal number.
    static CfgValueRule number();
    // At most maxLength printable ASCII characters (blank included unless excluded), none of excluded.
    static CfgValueRule text(int maxLength, const QString &excluded);

    // The number rule with at most places digits after the decimal point.
    CfgValueRule withDecimals(int places) const;
    // The number rule that also accepts this one value outside its range ("0 switches it off").
    CfgValueRule orExactly(double value) const;

    Verdict check(const QString &value) const;
    bool accepts(const QString &value) const { return check(value) == Verdict::Acceptable; }

    // What a person is told when field holds a value this rule does not accept, in the language
    // installed: "基站ID 超出范围 0–4095" / "Base ID out of range 0–4095".
    QString refusal(const QString &field) const;

private:
    enum class Kind { Any, Integer, Decimal, Text };

    Verdict checkNumber(const QString &value) const;
    Verdict checkText(const QString &value) const;

    Kind m_kind = Kind::Any;
    bool m_bounded = false;
    double m_min = 0;
    double m_max = 0;
    int m_maxLength = 0;
    QString m_excluded;
    int m_maxDecimals = -1;   // -1: any number of decimals
    bool m_hasExtra = false;
    double m_extra = 0;
};

// The rule as an edit's validator: refused input is not taken, incomplete input may be typed.
class CfgValueValidator : public QValidator
{
    Q_OBJECT

public:
    CfgValueValidator(const CfgValueRule &rule, QObject *parent);

    State validate(QString &input, int &pos) const override;
    const CfgValueRule &rule() const { return m_rule; }

private:
    CfgValueRule m_rule;
};
