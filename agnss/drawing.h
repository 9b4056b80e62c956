#pragma once
// The result-chart window: loads a Result.log and charts one of its four measures over the test
// number, with the measure's average; the chart can be saved as a picture.

#include <QList>
#include <QStringList>
#include <QWidget>
#include <memory>

class FileDialogs;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class View;

class Drawing : public QWidget
{
    Q_OBJECT

public:
    explicit Drawing(QWidget *parent = nullptr);
    ~Drawing() override;

    void setFileDialogs(std::shared_ptr<FileDialogs> dialogs);
    // Reads a Result.log into the rows (what LoadResultFile does after its dialog).
    void loadFile(const QString &path);

    View *view() const { return m_view; }
    QComboBox *comboBox() const { return m_comboBox; }
    int rowCount() const { return m_rows.size(); }
    QList<QStringList> rows() const { return m_rows; }

    static constexpr int kMaxRows = 10000;

public slots:
    void LoadResultFile();
    void ChangeMap(int index);
    void exportImage();

private:
    void setupForm();

    QFrame *m_frameList;
    QComboBox *m_comboBox;
    View *m_view;
    QLineEdit *m_fileEdit;
    QPushButton *m_fileButton;
    QLineEdit *m_imageEdit;
    QPushButton *m_imageButton;
    std::shared_ptr<FileDialogs> m_dialogs;
    QList<QStringList> m_rows;
};
