#pragma once
// The frame every CONFIG panel's form shares: the help line with the command format on top and
// the framed group "Frame" below it, which holds the panel's prompt and controls. Controls are
// made children of the frame, so the radio buttons of one panel exclude each other.

#include <QList>
#include <QString>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

class CfgPanelForm
{
public:
    CfgPanelForm(QWidget *panel, const QString &helpText, const QString &helpName = QStringLiteral("label_3"));

    QFrame *frame() const { return m_frame; }
    QGridLayout *grid() const { return m_grid; }
    QLabel *help() const { return m_help; }

    // Controls in the frame's grid at (row, column), spanning columnSpan columns.
    QLabel *label(const QString &name, const QString &text, int row, int column, int columnSpan = 1);
    QRadioButton *radio(const QString &name, const QString &text, int row, int column, int columnSpan = 1);
    QCheckBox *check(const QString &name, const QString &text, int row, int column, int columnSpan = 1);
    QLineEdit *edit(const QString &name, const QString &placeholder, int row, int column, int columnSpan = 1);
    QComboBox *combo(const QString &name, int row, int column, int columnSpan = 1);
    // Closes the grid: the rows below row take the spare height.
    void finish(int row);
    // Every radio button and check box in the frame (their clicks compose).
    QList<QAbstractButton *> buttons() const;

    // A choice whose text may be longer than the page is wide: the text is clipped rather than
    // widening the page, and its tool tip shows it whole.
    static void setLongText(QAbstractButton *button, const QString &text);

private:
    QWidget *m_panel = nullptr;
    QLabel *m_help = nullptr;
    QFrame *m_frame = nullptr;
    QGridLayout *m_grid = nullptr;
};
