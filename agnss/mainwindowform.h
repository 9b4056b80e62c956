/*
 * Declares the plain holder through which window code reaches its controls. The pointers have no
 * initial values, so setupUi has to run before any of them is read; it creates the controls, then
 * calls retranslateUi, which in turn goes through lineEdits to clear the inputs. The members only
 * refer to the controls, which belong to the Qt parent tree under the window passed in.
 */
#pragma once
// The form of the AGNSS program's main window: every control under its object name, built once by
// setupUi and re-texted by retranslateUi (texts in context "MainWindow").

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Ui {

// Lives in namespace Ui so that it does not clash with the program's own window class of the same
// name.
class MainWindow
{
public:
    QWidget *centralwidget;
    QGridLayout *gridLayout_3;
    QButtonGroup *buttonGroup;
    QButtonGroup *buttonGroup_2;

    // Source choice.
    QRadioButton *radioButton_RX;
    QRadioButton *radioButton_Ntrip;
    QRadioButton *radioButton_TCP;
    QRadioButton *radioButton_NoPut;
    QFrame *line_2;

    // Result panel.
    QFrame *frame_2;
    QLabel *Ntrip_Cilent_host_label_8;
    QLineEdit *Now_Test_Seq;
    QPushButton *push_Status;
    QLabel *Ntrip_Cilent_host_label_9;
    // Part of the result panel despite its name: it stands beside the "view" caption, not among
    // the Ntrip inputs.
    QLineEdit *Ntrip_Client_Host_Edit_8;
    QLabel *Ntrip_Cilent_host_label_10;
    QLineEdit *Run_Time;
    QTableWidget *tableWidget;

    // Constellation row.
    QHBoxLayout *horizontalLayout_21;
    QLabel *label_4;
    QCheckBox *checkBox_GPS;
    QCheckBox *checkBox_BDS;
    QCheckBox *checkBox_GLO;
    QCheckBox *checkBox_GAL;
    QCheckBox *checkBox_QZSS;

    // Input frame: source frames and parameters.
    QFrame *frame;
    QFrame *line_4;
    QFrame *frame_7;
    QFrame *frame_Ntrip;
    QLabel *Ntrip_Cilent_host_label;
    // Caption of the port edit; the mount point has the label below.
    QLabel *Ntrip_Client_MP_label;
    QLabel *Ntrip_Client_MP_label_2;
    QLabel *Ntrip_Client_User_label;
    QLabel *Ntrip_Client_pass_label;
    QLineEdit *Ntrip_Client_Host_Edit;
    QLineEdit *Ntrip_Client_port_Edit;
    QLineEdit *Ntrip_Client_MP_Edit;
    QLineEdit *Ntrip_Client_User_Edit;
    QLineEdit *Ntrip_Client_Pass_Edit;
    QFrame *frame_RX;
    QLabel *Ntrip_Cilent_host_label_11;
    QLabel *Ntrip_Client_MP_label_3;
    QLabel *Ntrip_Client_MP_label_4;
    QLabel *Ntrip_Client_User_label_2;
    QLabel *Ntrip_Client_pass_label_2;
    QLineEdit *RX_Url_Edit;
    QLineEdit *RX_mid_Edit;
    QLineEdit *RX_did_Edit;
    QLineEdit *RX_cid_Edit;
    QLineEdit *RX_pw_Edit;
    QFrame *frame_TCP;
    // Path of the ephemeris file to import, not a host.
    QLineEdit *Ntrip_Client_Host_Edit_3;
    QPushButton *push_zxt_2;
    QFrame *line_5;
    QFrame *frame_4;
    QLabel *Ntrip_Cilent_host_label_7;
    QComboBox *COM_comboBox;
    QLabel *Ntrip_Cilent_host_label_13;
    QComboBox *Baud_comboBox;
    QLabel *Ntrip_Cilent_host_label_2;
    QLineEdit *TestCount;
    QLabel *Ntrip_Cilent_host_label_3;
    QLineEdit *AccuracyThreshold;
    QLabel *Ntrip_Cilent_host_label_4;
    QLineEdit *TrueLon;
    QLabel *Ntrip_Cilent_host_label_15;
    // Captioned as horizontal offset; TimeWucha and ChuiZhiWuCha are the time and vertical
    // offsets.
    QLineEdit *shuipingWuCha;
    QLabel *Ntrip_Cilent_host_label_5;
    QLineEdit *TrueLat;
    QLabel *Ntrip_Cilent_host_label_12;
    QLineEdit *TimeWucha;
    QLabel *Ntrip_Cilent_host_label_6;
    QLineEdit *TrueAlt;
    QLabel *Ntrip_Cilent_host_label_16;
    QLineEdit *ChuiZhiWuCha;
    QLabel *Ntrip_Cilent_host_label_14;
    QLineEdit *Leap_Edit;
    QLabel *CeShiJianGe_l;
    QLineEdit *CeShiJianGe;

    QFrame *line_3;

    // Options row.
    QHBoxLayout *horizontalLayout_4;
    QCheckBox *checkBox_SendTime;
    QCheckBox *checkBox_SendPos;
    QCheckBox *checkBox_IfRTK;
    QRadioButton *cool_reset;
    QRadioButton *hot_reset;
    QRadioButton *wen_reset;
    // Independent of the three restart buttons above, which form buttonGroup_2.
    QRadioButton *hand_time;
    QDateTimeEdit *dateTimeEdit;

    // Action row.
    QHBoxLayout *horizontalLayout_5;
    QLineEdit *Save_Path_Edit;
    QPushButton *Save_Path_Button;
    QPushButton *Begin;
    QPushButton *push_zxt;

    // Status rows.
    QHBoxLayout *horizontalLayout_6;
    QLabel *label_error;
    QLabel *label_serial_error;
    QLabel *label;

    QMenuBar *menubar;
    QStatusBar *statusbar;

    // Call once per window, before any other use of the members.
    void setupUi(QMainWindow *window);
    // Resets the inputs as well as the captions, so it is no substitute for a pure language
    // switch.
    void retranslateUi(QMainWindow *window);

private:
    // Returns a fresh list of pointers; changing the list does not change the form.
    QList<QLineEdit *> lineEdits() const;
};

} // namespace Ui
