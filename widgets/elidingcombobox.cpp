/*
 * Draws a combo box whose label is shortened to the space the style leaves for it, and asks for
 * enough width to make that rarely needed. Painting, labelWidth() and sizeHint() all take the
 * label area from the style's edit field rectangle, so they agree on what fits.
 */
#include "elidingcombobox.h"

#include <QFontMetricsF>
#include <QStyleOptionComboBox>
#include <QtMath>
#include <QStylePainter>

ElidingComboBox::ElidingComboBox(QWidget *parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::currentTextChanged, this, [this](const QString &text) { setToolTip(text); });
}

void ElidingComboBox::setElideMode(Qt::TextElideMode mode)
{
    m_elideMode = mode;
    update();
}

QString ElidingComboBox::shownText(int width) const
{
    return fontMetrics().elidedText(currentText(), m_elideMode, width);
}

int ElidingComboBox::labelWidth() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width();
}

QSize ElidingComboBox::sizeHint() const
{
    // The toolkit's hint can leave the label area a few pixels short of the longest entry.
    QSize hint = QComboBox::sizeHint();
    // Measures the label area as it would be at the hinted size, not at the current one, hence the
    // replaced rectangle.
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.rect = QRect(QPoint(0, 0), hint);
    const int label = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width();
    const QFontMetricsF metrics(font());
    int longest = 0;
    for (int i = 0; i < count(); ++i)
        longest = qMax(longest, qCeil(metrics.horizontalAdvance(itemText(i))));
    // Adds just the shortfall: a longest entry of 183 pixels in a label of 180 widens the hint by
    // 3, a wider label adds 0.
    hint.rwidth() += qMax(0, longest - label);
    return hint;
}

void ElidingComboBox::paintEvent(QPaintEvent *)
{
    // As QComboBox paints itself, with the label's text elided.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // An editable box shows its text in a line edit of its own.
    if (!isEditable()) {
        const QRect label = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        option.currentText = shownText(label.width());
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
