/*
 * Builds the widget tree of the main window by hand and fills in its texts. Small makers in the
 * unnamed namespace create a control, give it its parent and object name and apply the shared
 * settings; setupUi calls them and places the results in an outer grid of eight rows and six
 * columns. When the whole tree exists, setupUi calls retranslateUi for captions and start values
 * and last of all connects the window's slots by object name. That order matters: retranslateUi
 * follows every pointer without a null check, and the name lookup needs finished children.
 */
#include "mainwindowform.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QSpacerItem>

namespace Ui {

namespace {

// Set on centralwidget and so inherited by everything inside it. A sheet set on a widget nearer to
// the control wins over this one, whatever the selectors are. The selectors go by class, so radio
// buttons match none of these rules and keep the font they are given in code. The pieces join into
// one string, and the line breaks in it are only white space to the style parser.
const char kCentralStyle[] =
    "QCheckBox{border:1px solid white;height:30px;min-width:90px;font-family:\"SimHei\";font-size:16px;"
    "font-weight:400;color:#333333;}\n"
    "QCheckBox::indicator{width:15px;height:15px;}\n"
    "QCheckBox::indicator:unchecked{image:url(:/ntrip/uncheck.png);}\n"
    "QCheckBox::indicator:checked{image:url(:/ntrip/check.png);}\n"
    "QLineEdit{border:1px solid gray;color:#666666;background-color:white;font-family:\"Arial\";font-size:14px;"
    "border-radius:6px;padding-left:5px;}\n"
    "QComboBox{border:1px solid gray;color:#666666;background-color:white;font-family:\"Arial\";font-size:14px;"
    "border-radius:4px;padding-left:5px;}\n"
    "QComboBox::drop-down{width:50px;border:none;border-top-right-radius:8px;border-bottom-right-radius:8px;}\n"
    "QComboBox::down-arrow{image:url(:/down_arrow.png);}\n"
    "QLabel{border:1px solid white;border-radius:4px;}\n"
    "QPushButton{color: white;\nbackground-color: #2e56a2;\nborder-radius: 8px;\nfont-size: 14px;\n"
    "font-family: SimHei;}\n";

// The input frame repeats the rules for its own children, without the borders.
const char kFrameStyle[] =
    "QCheckBox{height:30px;min-width:90px;font-family:\"SimHei\";font-size:16px;font-weight:400;color:#333333;}\n"
    "QCheckBox::indicator{width:15px;height:15px;}\n"
    "QCheckBox::indicator:unchecked{image:url(:/ntrip/uncheck.png);}\n"
    "QCheckBox::indicator:checked{image:url(:/ntrip/check.png);}\n"
    "QLineEdit{color:#666666;background-color:white;font-family:\"Arial\";font-size:14px;border-radius:6px;"
    "padding-left:5px;}\n"
    "QComboBox{color:#666666;background-color:white;font-family:\"Arial\";font-size:14px;border-radius:4px;"
    "padding-left:5px;}\n"
    "QLabel{border:1px solid white;border-radius:4px;}\n";

// Styles the scroll bars of the result table from its surrounding frame. The 5px radius is half of
// the 10px thickness, which rounds the ends of the handle, and the minimum length of 30px keeps it
// easy to grab when the table holds many rows. The zero-sized line controls remove the arrow
// buttons.
const char kResultPanelStyle[] =
    "QScrollBar:vertical{width:10px;background:rgba(0,0,0,10%);margin:0px;border:none;}\n"
    "QScrollBar::handle:vertical{background:#3461b6;min-height:30px;border-radius:5px;}\n"
    "QScrollBar:horizontal{height:10px;background:rgba(0,0,0,10%);margin:0px;border:none;}\n"
    "QScrollBar::handle:horizontal{background:#3461b6;min-width:30px;border-radius:5px;}\n"
    "QScrollBar::add-line,QScrollBar::sub-line{width:0px;height:0px;border:none;}\n"
    "QScrollBar::add-page,QScrollBar::sub-page{background:none;}\n";

// Has no selector, so it applies directly to the button it is set on. The radius of 15px makes a
// circle only because setupUi fixes push_Status at 30 by 30; change the two together.
const char kLampStyle[] = "background-image: url(:/ntrip/utripstatus1.png);\nborder-radius:15px;";

// AutoText lets one maker serve both kinds of label: plain captions stay plain, while the HTML
// that retranslateUi gives to the support line is recognised and drawn as rich text.
QLabel *makeLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::AutoText);
    return label;
}

// The minimum height of 30 matches the combo boxes and buttons, so controls that share a row line
// up.
QLineEdit *makeEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setAlignment(Qt::AlignCenter);
    edit->setMinimumHeight(30);
    return edit;
}

// A frame whose shape is HLine or VLine draws just one rule, so the caller picks the direction
// through the shape.
QFrame *makeLine(QWidget *parent, const char *name, QFrame::Shape shape)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The start state is set while nothing is connected yet, so it triggers no slot of the window.
QCheckBox *makeCheck(QWidget *parent, const char *name, bool checked)
{
    auto *box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    return box;
}

// Leaves exclusivity to the caller. Radio buttons under one parent exclude each other by default,
// and all of them here are children of centralwidget, so independent choices need their own
// QButtonGroup or setAutoExclusive(false).
QRadioButton *makeRadio(QWidget *parent, const char *name)
{
    auto *button = new QRadioButton(parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// A source frame: labels in the left column, their edits in the right one.
QGridLayout *twoColumns(QFrame *frame, const char *layoutName, const QList<QPair<QLabel *, QLineEdit *>> &rows)
{
    // Passing the frame to the constructor installs the grid as its layout, and the frame then
    // owns it. The labels and edits are already children of that frame.
    auto *grid = new QGridLayout(frame);
    grid->setObjectName(QLatin1String(layoutName));
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(4);
    for (int i = 0; i < rows.size(); ++i) {
        // The common minimum keeps the edits of the different source frames starting at the same x
        // position, as long as no caption needs more than 130 pixels.
        rows.at(i).first->setMinimumWidth(130);
        grid->addWidget(rows.at(i).first, i, 0);
        grid->addWidget(rows.at(i).second, i, 1);
    }
    // Only the edit column stretches, so extra width goes to the inputs and the captions keep
    // their size.
    grid->setColumnStretch(1, 1);
    return grid;
}

} // namespace

// Creates every control once and stores it in the public members. Ownership lies with the Qt
// parents: deleting the window deletes the tree, and the members are then dangling. A second call
// would build a second set of controls and overwrite the pointers to the first.
void MainWindow::setupUi(QMainWindow *window)
{
    // A name the caller has already given to the window is kept.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MainWindow"));
    window->resize(892, 835);
    // Without a selector the white background reaches all descendants too. The blue of the push
    // buttons still shows because it comes from the sheet on centralwidget, which is nearer to
    // them.
    window->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);\n"));

    centralwidget = new QWidget(window);
    centralwidget->setObjectName(QStringLiteral("centralwidget"));
    centralwidget->setStyleSheet(QLatin1String(kCentralStyle));
    // The outer grid. Columns 0 to 3 hold the sources and inputs, column 4 the vertical rule and
    // column 5 the result panel; from row 3 down, each item spans all six columns.
    gridLayout_3 = new QGridLayout(centralwidget);
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    gridLayout_3->setContentsMargins(12, 8, 12, 4);
    gridLayout_3->setVerticalSpacing(6);

    // Row 0: the sources.
    buttonGroup = new QButtonGroup(window);
    buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    radioButton_RX = makeRadio(centralwidget, "radioButton_RX");
    radioButton_Ntrip = makeRadio(centralwidget, "radioButton_Ntrip");
    radioButton_TCP = makeRadio(centralwidget, "radioButton_TCP");
    radioButton_NoPut = makeRadio(centralwidget, "radioButton_NoPut");
    // The position in this list is also the grid column, so reordering it moves the buttons on
    // screen.
    const QList<QRadioButton *> sources{radioButton_RX, radioButton_Ntrip, radioButton_TCP, radioButton_NoPut};
    for (int i = 0; i < sources.size(); ++i) {
        // Added without an id, so the group assigns negative ids itself, starting at -2. Code that
        // needs the choice should compare button pointers rather than expect 0 to 3. No button is
        // checked here, so checkedButton() is null until one gets selected.
        buttonGroup->addButton(sources.at(i));
        sources.at(i)->setMinimumHeight(30);
        gridLayout_3->addWidget(sources.at(i), 0, i);
    }

    line_2 = makeLine(centralwidget, "line_2", QFrame::VLine);
    line_2->setMinimumWidth(10);
    line_2->setMaximumWidth(20);
    // Row 0, column 4, three rows high: the rule runs beside the sources, the constellations and
    // the input frame.
    gridLayout_3->addWidget(line_2, 0, 4, 3, 1);

    // Result panel.
    frame_2 = new QFrame(centralwidget);
    frame_2->setObjectName(QStringLiteral("frame_2"));
    frame_2->setMinimumWidth(300);
    frame_2->setMaximumWidth(400);
    frame_2->setStyleSheet(QLatin1String(kResultPanelStyle));
    auto *panel = new QVBoxLayout(frame_2);
    panel->setObjectName(QStringLiteral("verticalLayout_2"));
    panel->setContentsMargins(4, 4, 4, 4);
    auto *panelRow1 = new QHBoxLayout;
    panelRow1->setObjectName(QStringLiteral("horizontalLayout"));
    Ntrip_Cilent_host_label_8 = makeLabel(frame_2, "Ntrip_Cilent_host_label_8");
    Now_Test_Seq = makeEdit(frame_2, "Now_Test_Seq");
    push_Status = new QPushButton(frame_2);
    push_Status->setObjectName(QStringLiteral("push_Status"));
    // Equal minimum and maximum sizes stop the layout from stretching the lamp, which would spoil
    // the circle of kLampStyle.
    push_Status->setMinimumSize(30, 30);
    push_Status->setMaximumSize(30, 30);
    push_Status->setStyleSheet(QLatin1String(kLampStyle));
    panelRow1->addWidget(Ntrip_Cilent_host_label_8);
    panelRow1->addWidget(Now_Test_Seq, 1);
    panelRow1->addWidget(push_Status);
    auto *panelRow2 = new QHBoxLayout;
    panelRow2->setObjectName(QStringLiteral("horizontalLayout_2"));
    Ntrip_Cilent_host_label_9 = makeLabel(frame_2, "Ntrip_Cilent_host_label_9");
    Ntrip_Client_Host_Edit_8 = makeEdit(frame_2, "Ntrip_Client_Host_Edit_8");
    Ntrip_Client_Host_Edit_8->setMaximumWidth(70);
    Ntrip_Cilent_host_label_10 = makeLabel(frame_2, "Ntrip_Cilent_host_label_10");
    Run_Time = makeEdit(frame_2, "Run_Time");
    panelRow2->addWidget(Ntrip_Cilent_host_label_9);
    panelRow2->addWidget(Ntrip_Client_Host_Edit_8);
    panelRow2->addWidget(Ntrip_Cilent_host_label_10);
    panelRow2->addWidget(Run_Time, 1);
    tableWidget = new QTableWidget(frame_2);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    // The column count has to come before the header items, since the table ignores a header item
    // for a column it does not have.
    tableWidget->setColumnCount(2);
    // The items start without text, but they must exist: retranslateUi writes through
    // horizontalHeaderItem(0) and (1), which return null for a section that has no item. The table
    // takes ownership of them.
    tableWidget->setHorizontalHeaderItem(0, new QTableWidgetItem);
    tableWidget->setHorizontalHeaderItem(1, new QTableWidgetItem);
    tableWidget->setAlternatingRowColors(true);
    // This sheet on the table itself adds to the scroll bar rules inherited from frame_2. The
    // alternate colour shows only because alternating rows are switched on above.
    tableWidget->setStyleSheet(QStringLiteral("QTableWidget{border:1px solid #d0d7e5;gridline-color:#e3e8f2;"
                                              "alternate-background-color:#f4f7fc;}\n"
                                              "QHeaderView::section{background-color:#e8eef9;color:#333333;"
                                              "border:none;border-right:1px solid #d0d7e5;padding:4px;}"));
    // The two row layouts were created without a parent; addLayout makes the panel their owner.
    // Their widgets already belong to frame_2.
    panel->addLayout(panelRow1);
    panel->addLayout(panelRow2);
    // The table alone has a stretch factor here, so it takes the height left over by the two rows
    // above it.
    panel->addWidget(tableWidget, 1);
    gridLayout_3->addWidget(frame_2, 0, 5, 3, 1);

    // Row 1: constellations.
    horizontalLayout_21 = new QHBoxLayout;
    horizontalLayout_21->setObjectName(QStringLiteral("horizontalLayout_21"));
    label_4 = makeLabel(centralwidget, "label_4");
    label_4->setMinimumWidth(80);
    checkBox_GPS = makeCheck(centralwidget, "checkBox_GPS", true);
    checkBox_BDS = makeCheck(centralwidget, "checkBox_BDS", true);
    checkBox_GLO = makeCheck(centralwidget, "checkBox_GLO", true);
    checkBox_GAL = makeCheck(centralwidget, "checkBox_GAL", true);
    checkBox_QZSS = makeCheck(centralwidget, "checkBox_QZSS", true);
    horizontalLayout_21->addWidget(label_4);
    for (QCheckBox *box : {checkBox_GPS, checkBox_BDS, checkBox_GLO, checkBox_GAL, checkBox_QZSS})
        horizontalLayout_21->addWidget(box);
    // One row high and four columns wide, so the check boxes sit under the four source buttons and
    // stop before the rule in column 4.
    gridLayout_3->addLayout(horizontalLayout_21, 1, 0, 1, 4);

    // Row 2: the input frame.
    frame = new QFrame(centralwidget);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setStyleSheet(QLatin1String(kFrameStyle));
    auto *inputs = new QVBoxLayout(frame);
    inputs->setObjectName(QStringLiteral("verticalLayout"));
    inputs->setContentsMargins(0, 0, 0, 0);
    inputs->setSpacing(4);
    line_4 = makeLine(frame, "line_4", QFrame::HLine);
    frame_7 = new QFrame(frame);
    frame_7->setObjectName(QStringLiteral("frame_7"));
    // Enough for one source frame but not for two with five rows. Five edits of 30, four gaps of 4
    // and margins of 4 at top and bottom make at least 174 pixels, and twice that is 348. setupUi
    // itself hides none of the frames.
    frame_7->setMaximumHeight(300);
    auto *stack = new QVBoxLayout(frame_7);
    stack->setObjectName(QStringLiteral("verticalLayout_3"));
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    frame_Ntrip = new QFrame(frame_7);
    frame_Ntrip->setObjectName(QStringLiteral("frame_Ntrip"));
    Ntrip_Cilent_host_label = makeLabel(frame_Ntrip, "Ntrip_Cilent_host_label");
    Ntrip_Client_MP_label = makeLabel(frame_Ntrip, "Ntrip_Client_MP_label");
    Ntrip_Client_MP_label_2 = makeLabel(frame_Ntrip, "Ntrip_Client_MP_label_2");
    Ntrip_Client_User_label = makeLabel(frame_Ntrip, "Ntrip_Client_User_label");
    Ntrip_Client_pass_label = makeLabel(frame_Ntrip, "Ntrip_Client_pass_label");
    Ntrip_Client_Host_Edit = makeEdit(frame_Ntrip, "Ntrip_Client_Host_Edit");
    Ntrip_Client_port_Edit = makeEdit(frame_Ntrip, "Ntrip_Client_port_Edit");
    Ntrip_Client_MP_Edit = makeEdit(frame_Ntrip, "Ntrip_Client_MP_Edit");
    Ntrip_Client_User_Edit = makeEdit(frame_Ntrip, "Ntrip_Client_User_Edit");
    Ntrip_Client_Pass_Edit = makeEdit(frame_Ntrip, "Ntrip_Client_Pass_Edit");
    // Hides only the display; text() still returns the characters as typed.
    Ntrip_Client_Pass_Edit->setEchoMode(QLineEdit::Password);
    // The pairs count here, not the names: Ntrip_Client_MP_label is the caption of the port edit,
    // and Ntrip_Client_MP_label_2 is the one for the mount point. The captions in retranslateUi
    // follow the same pairing.
    twoColumns(frame_Ntrip, "gridLayout",
               {{Ntrip_Cilent_host_label, Ntrip_Client_Host_Edit},
                {Ntrip_Client_MP_label, Ntrip_Client_port_Edit},
                {Ntrip_Client_MP_label_2, Ntrip_Client_MP_Edit},
                {Ntrip_Client_User_label, Ntrip_Client_User_Edit},
                {Ntrip_Client_pass_label, Ntrip_Client_Pass_Edit}});

    frame_RX = new QFrame(frame_7);
    frame_RX->setObjectName(QStringLiteral("frame_RX"));
    Ntrip_Cilent_host_label_11 = makeLabel(frame_RX, "Ntrip_Cilent_host_label_11");
    Ntrip_Client_MP_label_3 = makeLabel(frame_RX, "Ntrip_Client_MP_label_3");
    Ntrip_Client_MP_label_4 = makeLabel(frame_RX, "Ntrip_Client_MP_label_4");
    Ntrip_Client_User_label_2 = makeLabel(frame_RX, "Ntrip_Client_User_label_2");
    Ntrip_Client_pass_label_2 = makeLabel(frame_RX, "Ntrip_Client_pass_label_2");
    RX_Url_Edit = makeEdit(frame_RX, "RX_Url_Edit");
    RX_mid_Edit = makeEdit(frame_RX, "RX_mid_Edit");
    RX_did_Edit = makeEdit(frame_RX, "RX_did_Edit");
    RX_cid_Edit = makeEdit(frame_RX, "RX_cid_Edit");
    RX_pw_Edit = makeEdit(frame_RX, "RX_pw_Edit");
    RX_pw_Edit->setEchoMode(QLineEdit::Password);
    // The same arrangement as the Ntrip frame, and again the label names do not tell the field:
    // Ntrip_Client_MP_label_4, for example, stands beside RX_did_Edit and is captioned as the
    // device ID.
    twoColumns(frame_RX, "gridLayout_2",
               {{Ntrip_Cilent_host_label_11, RX_Url_Edit},
                {Ntrip_Client_MP_label_3, RX_mid_Edit},
                {Ntrip_Client_MP_label_4, RX_did_Edit},
                {Ntrip_Client_User_label_2, RX_cid_Edit},
                {Ntrip_Client_pass_label_2, RX_pw_Edit}});

    // Despite its name this frame takes no network address. It holds a path edit and an import
    // button, in line with the caption of radioButton_TCP, which offers to import a local
    // ephemeris.
    frame_TCP = new QFrame(frame_7);
    frame_TCP->setObjectName(QStringLiteral("frame_TCP"));
    auto *fileRow = new QHBoxLayout(frame_TCP);
    fileRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    fileRow->setContentsMargins(4, 4, 4, 4);
    Ntrip_Client_Host_Edit_3 = makeEdit(frame_TCP, "Ntrip_Client_Host_Edit_3");
    push_zxt_2 = new QPushButton(frame_TCP);
    push_zxt_2->setObjectName(QStringLiteral("push_zxt_2"));
    push_zxt_2->setMinimumSize(120, 30);
    fileRow->addWidget(Ntrip_Client_Host_Edit_3, 1);
    fileRow->addWidget(push_zxt_2);
    fileRow->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));

    line_5 = makeLine(frame_7, "line_5", QFrame::HLine);
    stack->addWidget(frame_Ntrip);
    stack->addWidget(frame_RX);
    stack->addWidget(frame_TCP);
    stack->addWidget(line_5);
    stack->addStretch(1); // the shown source frame stays at the top

    frame_4 = new QFrame(frame);
    frame_4->setObjectName(QStringLiteral("frame_4"));
    auto *params = new QGridLayout(frame_4);
    params->setObjectName(QStringLiteral("gridLayout_4"));
    params->setContentsMargins(4, 2, 4, 2);
    params->setVerticalSpacing(4);
    // Both combo boxes are left empty by setupUi and retranslateUi, so their entries must be added
    // before a port or baud rate can be read from them.
    COM_comboBox = new QComboBox(frame_4);
    COM_comboBox->setObjectName(QStringLiteral("COM_comboBox"));
    Baud_comboBox = new QComboBox(frame_4);
    Baud_comboBox->setObjectName(QStringLiteral("Baud_comboBox"));
    for (QComboBox *combo : {COM_comboBox, Baud_comboBox})
        combo->setMinimumHeight(30);
    // No tab order is set anywhere in setupUi, so Tab follows the order of creation. The inputs of
    // this frame are therefore created in the order in which the table below shows them, row by
    // row from left to right.
    Ntrip_Cilent_host_label_7 = makeLabel(frame_4, "Ntrip_Cilent_host_label_7");
    Ntrip_Cilent_host_label_13 = makeLabel(frame_4, "Ntrip_Cilent_host_label_13");
    Ntrip_Cilent_host_label_2 = makeLabel(frame_4, "Ntrip_Cilent_host_label_2");
    TestCount = makeEdit(frame_4, "TestCount");
    Ntrip_Cilent_host_label_3 = makeLabel(frame_4, "Ntrip_Cilent_host_label_3");
    AccuracyThreshold = makeEdit(frame_4, "AccuracyThreshold");
    Ntrip_Cilent_host_label_4 = makeLabel(frame_4, "Ntrip_Cilent_host_label_4");
    TrueLon = makeEdit(frame_4, "TrueLon");
    Ntrip_Cilent_host_label_15 = makeLabel(frame_4, "Ntrip_Cilent_host_label_15");
    shuipingWuCha = makeEdit(frame_4, "shuipingWuCha");
    Ntrip_Cilent_host_label_5 = makeLabel(frame_4, "Ntrip_Cilent_host_label_5");
    TrueLat = makeEdit(frame_4, "TrueLat");
    Ntrip_Cilent_host_label_12 = makeLabel(frame_4, "Ntrip_Cilent_host_label_12");
    TimeWucha = makeEdit(frame_4, "TimeWucha");
    Ntrip_Cilent_host_label_6 = makeLabel(frame_4, "Ntrip_Cilent_host_label_6");
    TrueAlt = makeEdit(frame_4, "TrueAlt");
    Ntrip_Cilent_host_label_16 = makeLabel(frame_4, "Ntrip_Cilent_host_label_16");
    ChuiZhiWuCha = makeEdit(frame_4, "ChuiZhiWuCha");
    Ntrip_Cilent_host_label_14 = makeLabel(frame_4, "Ntrip_Cilent_host_label_14");
    Leap_Edit = makeEdit(frame_4, "Leap_Edit");
    CeShiJianGe_l = makeLabel(frame_4, "CeShiJianGe_l");
    CeShiJianGe = makeEdit(frame_4, "CeShiJianGe");
    // The second type is QWidget because the first row pairs labels with combo boxes and the other
    // rows pair them with edits.
    const QPair<QLabel *, QWidget *> cells[6][2] = {
        {{Ntrip_Cilent_host_label_7, COM_comboBox}, {Ntrip_Cilent_host_label_13, Baud_comboBox}},
        {{Ntrip_Cilent_host_label_2, TestCount}, {Ntrip_Cilent_host_label_3, AccuracyThreshold}},
        {{Ntrip_Cilent_host_label_4, TrueLon}, {Ntrip_Cilent_host_label_15, shuipingWuCha}},
        {{Ntrip_Cilent_host_label_5, TrueLat}, {Ntrip_Cilent_host_label_12, TimeWucha}},
        {{Ntrip_Cilent_host_label_6, TrueAlt}, {Ntrip_Cilent_host_label_16, ChuiZhiWuCha}},
        {{Ntrip_Cilent_host_label_14, Leap_Edit}, {CeShiJianGe_l, CeShiJianGe}},
    };
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 2; ++column) {
            cells[row][column].first->setMinimumWidth(110);
            // Each pair takes two grid columns: pair 0 goes to columns 0 and 1, pair 1 to columns
            // 2 and 3. So cells[2][1] puts its label at row 2, column 2 and shuipingWuCha at row
            // 2, column 3.
            params->addWidget(cells[row][column].first, row, column * 2);
            params->addWidget(cells[row][column].second, row, column * 2 + 1);
        }
    }
    // Columns 1 and 3 hold the inputs and share the extra width equally.
    params->setColumnStretch(1, 1);
    params->setColumnStretch(3, 1);

    inputs->addWidget(line_4);
    inputs->addWidget(frame_7);
    inputs->addWidget(frame_4);
    gridLayout_3->addWidget(frame, 2, 0, 1, 4);

    // Row 3.
    line_3 = makeLine(centralwidget, "line_3", QFrame::HLine);
    gridLayout_3->addWidget(line_3, 3, 0, 1, 6);

    // Row 4: options.
    horizontalLayout_4 = new QHBoxLayout;
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    checkBox_SendTime = makeCheck(centralwidget, "checkBox_SendTime", false);
    checkBox_SendPos = makeCheck(centralwidget, "checkBox_SendPos", false);
    checkBox_IfRTK = makeCheck(centralwidget, "checkBox_IfRTK", false);
    // A group of its own keeps the restart choice apart from the source choice; in a single group,
    // picking a restart type would clear the source.
    buttonGroup_2 = new QButtonGroup(window);
    buttonGroup_2->setObjectName(QStringLiteral("buttonGroup_2"));
    cool_reset = makeRadio(centralwidget, "cool_reset");
    hot_reset = makeRadio(centralwidget, "hot_reset");
    wen_reset = makeRadio(centralwidget, "wen_reset");
    QFont consolas(QStringLiteral("Consolas"));
    for (QRadioButton *button : {cool_reset, hot_reset, wen_reset}) {
        button->setFont(consolas);
        buttonGroup_2->addButton(button);
    }
    hand_time = makeRadio(centralwidget, "hand_time");
    hand_time->setMaximumWidth(80);
    // hand_time belongs to no group, and with auto-exclusion off it works like a check box: a
    // second click clears it again, and it does not affect the other radio buttons.
    hand_time->setAutoExclusive(false);
    dateTimeEdit = new QDateTimeEdit(centralwidget);
    dateTimeEdit->setObjectName(QStringLiteral("dateTimeEdit"));
    dateTimeEdit->setMinimumWidth(170);
    // Shows month, day and hour without leading zeros on a 24-hour clock; the start value below
    // reads 2024/1/1 12:00:30.
    dateTimeEdit->setDisplayFormat(QStringLiteral("yyyy/M/d H:mm:ss"));
    dateTimeEdit->setDateTime(QDateTime(QDate(2024, 1, 1), QTime(12, 0, 30)));
    // The element type is spelled out because the list mixes QCheckBox and QRadioButton pointers,
    // from which no common type would be deduced.
    for (QWidget *widget : std::initializer_list<QWidget *>{checkBox_SendTime, checkBox_SendPos, checkBox_IfRTK,
                                                             cool_reset, hot_reset, wen_reset})
        horizontalLayout_4->addWidget(widget);
    // The expanding spacer pushes the manual time and its editor to the right edge.
    horizontalLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_4->addWidget(hand_time);
    horizontalLayout_4->addWidget(dateTimeEdit);
    gridLayout_3->addLayout(horizontalLayout_4, 4, 0, 1, 6);

    // Row 5: actions.
    horizontalLayout_5 = new QHBoxLayout;
    horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    Save_Path_Edit = makeEdit(centralwidget, "Save_Path_Edit");
    Save_Path_Button = new QPushButton(centralwidget);
    Save_Path_Button->setObjectName(QStringLiteral("Save_Path_Button"));
    Save_Path_Button->setMinimumSize(120, 30);
    Save_Path_Button->setMaximumSize(150, 250);
    Begin = new QPushButton(centralwidget);
    Begin->setObjectName(QStringLiteral("Begin"));
    Begin->setMinimumSize(120, 30);
    push_zxt = new QPushButton(centralwidget);
    push_zxt->setObjectName(QStringLiteral("push_zxt"));
    push_zxt->setMinimumSize(90, 30);
    // The path edit is the only item of this row with a stretch factor, so it is first in line for
    // extra width.
    horizontalLayout_5->addWidget(Save_Path_Edit, 2);
    horizontalLayout_5->addWidget(Save_Path_Button);
    horizontalLayout_5->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_5->addWidget(Begin);
    horizontalLayout_5->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_5->addWidget(push_zxt);
    gridLayout_3->addLayout(horizontalLayout_5, 5, 0, 1, 6);

    // Row 6: status texts.
    horizontalLayout_6 = new QHBoxLayout;
    horizontalLayout_6->setObjectName(QStringLiteral("horizontalLayout_6"));
    label_error = makeLabel(centralwidget, "label_error");
    label_serial_error = makeLabel(centralwidget, "label_serial_error");
    for (QLabel *status : {label_error, label_serial_error}) {
        // Both texts are empty at the start; the minimum height reserves the row, so the form does
        // not jump when a message appears.
        status->setMinimumHeight(24);
        status->setStyleSheet(QStringLiteral("color:#c0392b;"));
        horizontalLayout_6->addWidget(status, 1);
    }
    gridLayout_3->addLayout(horizontalLayout_6, 6, 0, 1, 6);

    // Row 7: support line.
    label = makeLabel(centralwidget, "label");
    label->setWordWrap(false);
    label->setOpenExternalLinks(false);
    // The text can be selected and copied with the mouse, but the link in it does not react to a
    // click, because link access is not among the flags.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    gridLayout_3->addWidget(label, 7, 0, 1, 6);

    // All extra height goes to row 2, which means to the input frame and, through its row span, to
    // the result panel.
    gridLayout_3->setRowStretch(2, 1);
    // Column 4 gets no stretch, so the rule stays narrow while the columns on both sides grow.
    gridLayout_3->setColumnStretch(0, 1);
    gridLayout_3->setColumnStretch(1, 1);
    gridLayout_3->setColumnStretch(2, 1);
    gridLayout_3->setColumnStretch(3, 1);
    gridLayout_3->setColumnStretch(5, 1);

    window->setCentralWidget(centralwidget);
    menubar = new QMenuBar(window);
    menubar->setObjectName(QStringLiteral("menubar"));
    menubar->setGeometry(QRect(0, 0, 892, 25));
    window->setMenuBar(menubar);
    statusbar = new QStatusBar(window);
    statusbar->setObjectName(QStringLiteral("statusbar"));
    window->setStatusBar(statusbar);

    // Runs after the last control is created because it uses nearly all of them, and before the
    // slots are connected so that clearing and presetting the edits does not call them.
    retranslateUi(window);
    // Connects slots of the window named on_<objectName>_<signal> to the children found under that
    // name. Renaming an object here therefore breaks such a connection with no compile error, only
    // a warning at run time.
    QMetaObject::connectSlotsByName(window);
}

// The edits that retranslateUi empties. An edit added to the form has to be listed here to be
// reset as well; Save_Path_Edit is not in the list and is left alone. Call it only after the
// controls exist, since it copies the member pointers as they are.
QList<QLineEdit *> MainWindow::lineEdits() const
{
    return {Now_Test_Seq, Ntrip_Client_Host_Edit_8, Run_Time, Ntrip_Client_Host_Edit, Ntrip_Client_port_Edit,
            Ntrip_Client_MP_Edit, Ntrip_Client_User_Edit, Ntrip_Client_Pass_Edit, RX_Url_Edit, RX_mid_Edit,
            RX_did_Edit, RX_cid_Edit, RX_pw_Edit, Ntrip_Client_Host_Edit_3, TestCount, AccuracyThreshold,
            TrueLon, shuipingWuCha, TrueLat, TimeWucha, TrueAlt, ChuiZhiWuCha, Leap_Edit, CeShiJianGe};
}

// Sets captions, placeholders and start values in one pass. Because it also wipes the edits,
// calling it on a window in use would discard what the user has typed.
void MainWindow::retranslateUi(QMainWindow *window)
{
    // Looks each text up under the fixed context "MainWindow", with the literal itself as the key.
    // Without a matching translation the literal is shown, and editing a literal detaches it from
    // its existing translation.
    const auto tr = [](const char *text) { return QCoreApplication::translate("MainWindow", text); };
    window->setWindowTitle(tr("AGNSS"));

    // Runs only while the window is built: the stored inputs are restored afterwards.
    for (QLineEdit *edit : lineEdits()) {
        // The mask goes first, because setText would otherwise be filtered through it and could
        // leave mask characters behind.
        edit->setInputMask(QString());
        edit->setText(QString());
    }
    // The presets must follow the loop, which would otherwise wipe them: TestCount first becomes
    // empty and then "10". They are values rather than captions, so they are not translated.
    TestCount->setText(QStringLiteral("10"));
    CeShiJianGe->setText(QStringLiteral("1"));
    Leap_Edit->setText(QStringLiteral("18"));

    radioButton_RX->setText(tr("RX服务"));
    radioButton_Ntrip->setText(tr("自建Ntrip服务"));
    radioButton_TCP->setText(tr("导入本地星历"));
    radioButton_NoPut->setText(tr("No Input"));

    Ntrip_Cilent_host_label_8->setText(tr("当前测试次数："));
    push_Status->setText(QString());
    // Must stay after setText, which replaces the shortcut of a button with the one found in its
    // text, and an empty text has none.
    push_Status->setShortcut(QKeySequence(tr("Ctrl+S")));
    Ntrip_Cilent_host_label_9->setText(tr("查看："));
    Ntrip_Cilent_host_label_10->setText(tr("平均时间："));
    tableWidget->horizontalHeaderItem(0)->setText(tr("次数"));
    tableWidget->horizontalHeaderItem(1)->setText(tr("首点定位时间"));

    label_4->setText(tr("星历接收:"));
    checkBox_GPS->setText(tr("GPS"));
    checkBox_BDS->setText(tr("BDS"));
    checkBox_GLO->setText(tr("GLONASS"));
    checkBox_GAL->setText(tr("GALILEO"));
    checkBox_QZSS->setText(tr("QZSS"));

    Ntrip_Cilent_host_label->setText(tr("Caster Host："));
    Ntrip_Client_MP_label->setText(tr("Port："));
    Ntrip_Client_MP_label_2->setText(tr("Mount Point："));
    Ntrip_Client_User_label->setText(tr("User ID："));
    Ntrip_Client_pass_label->setText(tr("Password："));
    Ntrip_Cilent_host_label_11->setText(tr("网址(URL)："));
    Ntrip_Client_MP_label_3->setText(tr("供应商(mid)："));
    Ntrip_Client_MP_label_4->setText(tr("设备ID(did)："));
    Ntrip_Client_User_label_2->setText(tr("用户名(cid)："));
    Ntrip_Client_pass_label_2->setText(tr("密码(pw)："));
    // A placeholder shows only while its edit is empty, so Leap_Edit and CeShiJianGe, preset
    // above, show theirs only once the user clears them.
    for (QLineEdit *edit : {Ntrip_Client_Host_Edit, Ntrip_Client_port_Edit, Ntrip_Client_MP_Edit,
                            Ntrip_Client_User_Edit, Ntrip_Client_Pass_Edit, RX_Url_Edit, RX_mid_Edit, RX_did_Edit,
                            RX_cid_Edit, RX_pw_Edit, AccuracyThreshold, TrueLon, shuipingWuCha, TrueLat, TimeWucha,
                            TrueAlt, ChuiZhiWuCha, Leap_Edit, CeShiJianGe})
        edit->setPlaceholderText(tr("单行输入"));
    Ntrip_Client_Host_Edit_3->setPlaceholderText(tr("导入星历文件"));
    push_zxt_2->setText(tr("导入RX文件"));

    Ntrip_Cilent_host_label_7->setText(tr("选中串口："));
    Ntrip_Cilent_host_label_13->setText(tr("波特率："));
    Ntrip_Cilent_host_label_2->setText(tr("测试次数："));
    Ntrip_Cilent_host_label_3->setText(tr("精度阙值："));
    Ntrip_Cilent_host_label_4->setText(tr("真值经度："));
    Ntrip_Cilent_host_label_15->setText(tr("水平偏移："));
    Ntrip_Cilent_host_label_5->setText(tr("真值纬度："));
    Ntrip_Cilent_host_label_12->setText(tr("时间偏移："));
    Ntrip_Cilent_host_label_6->setText(tr("真值高程："));
    Ntrip_Cilent_host_label_16->setText(tr("垂直偏移："));
    Ntrip_Cilent_host_label_14->setText(tr("闰秒："));
    CeShiJianGe_l->setText(tr("测试间隔："));

    checkBox_SendTime->setText(tr("同时发送时间"));
    checkBox_SendPos->setText(tr("同时发送位置"));
    checkBox_IfRTK->setText(tr("RTK"));
    // The captions tell the three restart types apart: cool_reset is the cold start, hot_reset the
    // hot start and wen_reset the warm start.
    cool_reset->setText(tr("冷启动"));
    hot_reset->setText(tr("热启动"));
    wen_reset->setText(tr("温启动"));
    hand_time->setText(tr("手动时间"));

    Save_Path_Button->setText(tr("保存路径"));
    Begin->setText(tr("开始"));
    push_zxt->setText(tr("折线图"));
    label_error->setText(QString());
    label_serial_error->setText(QString());
    // The markup makes the label switch to rich text. The whole string including its tags is the
    // translation key, so a translation has to carry the tags too.
    label->setText(tr("<html><head/><body><p><span style=\" color:#888888;\">Tessarox AGNSS TTFF 测试工具 · "
                      "技术支持 / Support: </span><a href=\"mailto:support@tessarox.example\"><span style=\" "
                      "color:#2e56a2;\">support@tessarox.example</span></a></p></body></html>"));
}

} // namespace Ui
