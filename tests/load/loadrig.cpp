/*
 * Drives the real main window through its own widgets while simulated receivers feed it over
 * pseudo-terminals. Slot numbers tie everything together: the same index picks a simulator, its
 * stream bytes, its start count, its status-bar row and its record file. The calls build on each
 * other: startReceivers() makes the simulators and the window, connectAll() opens the links,
 * recordAll() and openWindows() set up the load, and only then does startStreams() send data. Most
 * steps click a control and then poll or check for the visible result, so failures come back as
 * false.
 */
#include "loadrig.h"

#include "connectfixture.h"
#include "freqjamview.h"
#include "locateview.h"
#include "menuwidget.h"
#include "outputview.h"
#include "qcustomwindow.h"
#include "recsim/loadstream.h"
#include "recsim/simulator.h"
#include "rtcmmonitorview.h"

#include <QAction>
#include <QFileInfo>
#include <QPushButton>

using connecttest::waitUntil;

namespace {

// Family 1 for the simulated product, so the configuration and message windows have their trees.
const char kProduct[] = "AX8-A01";

} // namespace

LoadRig::LoadRig()
{
    // The process's working directory moves here and stays here, and the configuration is written
    // before startReceivers() makes the main window. With no valid directory nothing is touched,
    // and isValid() tells the caller.
    if (m_dir.isValid()) {
        QDir::setCurrent(m_dir.path());
        connecttest::writeConfig(m_dir.path());
    }
}

LoadRig::~LoadRig()
{
    // The window goes first, so the program shuts down while the simulators behind its links still
    // exist.
    closeWindow();
    for (auto &sim : m_sims)
        sim->stop();
}

QStringList LoadRig::windowNames()
{
    // Not the replay window: replay and live monitoring exclude each other (opening it disconnects
    // every receiver).
    return {QStringLiteral("output"),     QStringLiteral("message"),  QStringLiteral("config"),
            QStringLiteral("satdist"),    QStringLiteral("sattrack"), QStringLiteral("map"),
            QStringLiteral("locate"),     QStringLiteral("attitude"), QStringLiteral("trajectory"),
            QStringLiteral("freqjam"),    QStringLiteral("rtcm"),     QStringLiteral("settings")};
}

bool LoadRig::startReceivers(int count, int rate, qint64 streamBytes, bool loop)
{
    m_rate = rate;
    m_loop = loop;
    QStringList ports;
    // The count is clamped: 6 gives four receivers, and a negative count gives none.
    for (int slot = 0; slot < qBound(0, count, 4); ++slot) {
        auto sim = std::make_unique<recsim::Simulator>(rate, QLatin1String(kProduct));
        const QString pty = sim->startPty();
        const QByteArray bytes = recsim::loadStream(slot, streamBytes, QStringLiteral(TESSAROX_SHARED_DATA_DIR));
        // A failure leaves the receivers already added in place but makes no window, so
        // connectAll() then returns false.
        if (pty.isEmpty() || bytes.isEmpty())
            return false;
        ports << pty;
        m_streams.append(bytes);
        m_sims.push_back(std::move(sim));
    }
    // Zero baselines let bytesSent() work before startStreams() has run.
    m_sentAtStart = QVector<qint64>(int(m_sims.size()), 0);
    // The port list is in the environment before the window is constructed, so it is there for
    // whatever the constructor reads.
    qputenv("TESSAROX_EXTRA_PORTS", ports.join(QLatin1Char(':')).toUtf8());
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    return true;
}

bool LoadRig::connectSlot(int slot)
{
    StatusBarWidget *bar = m_window->statusBarWidget();
    const QString port = m_sims.at(size_t(slot))->ptyPath();
    QComboBox *ports = bar->m_portOrIpComboList[slot];
    // The list is polled for up to 10 seconds because the port may not be in it yet. The index is
    // looked up again afterwards, not kept from the poll.
    if (!waitUntil([&] { return ports->findText(port) >= 0; }, 10000))
        return false;
    ports->setCurrentIndex(ports->findText(port));
    bar->m_baudOrPortComboList[slot]->setCurrentText(QString::number(m_rate));
    // True means only that the button was clicked; connectAll() waits for the link itself.
    bar->m_connectBtnList[slot]->click();
    return true;
}

bool LoadRig::connectAll(int timeoutMs)
{
    if (!m_window)
        return false;
    // Slots connect one after another, and timeoutMs applies to each slot rather than to the whole
    // call. With the default, four slots may take up to 4 x (10 + 30) = 160 seconds before the
    // call ends.
    for (int slot = 0; slot < receiverCount(); ++slot) {
        if (!connectSlot(slot)
            || !waitUntil([&] { return connecttest::slotShowsOpen(*m_window, slot); }, timeoutMs))
            return false;
    }
    return true;
}

QString LoadRig::recordFile(int slot) const
{
    return m_dir.filePath(QStringLiteral("record%1.log").arg(slot));
}

bool LoadRig::recordAll()
{
    StatusBarWidget *bar = m_window->statusBarWidget();
    OutputView *output = m_window->outputView();
    for (int slot = 0; slot < receiverCount(); ++slot) {
        bar->m_radioBtnList[slot]->click();
        // The save button is pressed only once the output window shows this slot, since otherwise
        // another slot's data could go into this file.
        if (output->currentIndex() != slot)
            return false;
        const QString file = recordFile(slot);
        // The prompt's answer is replaced by the slot's path. The path is captured by value
        // because the function stays set after this pass of the loop ends.
        output->setFileNamePrompt([file](QWidget *, const QString &, const QString &, const QString &) { return file; });
        output->button("SaveButton")->click();
        if (!output->isSaving(slot))
            return false;
    }
    bar->m_radioBtnList[0]->click();
    return true;
}

QWidget *LoadRig::windowNamed(const QString &name) const
{
    if (name == QLatin1String("freqjam"))
        return m_window->freqjamView();
    if (name == QLatin1String("locate"))
        return m_window->findChild<LocateView *>();
    if (name == QLatin1String("rtcm"))
        return m_window->findChild<RTCMmonitorView *>();
    // The button bar's windows by window id.
    static const QList<QPair<QString, int>> ids = {
        {QStringLiteral("output"), 1},   {QStringLiteral("satdist"), 2},    {QStringLiteral("sattrack"), 3},
        {QStringLiteral("map"), 4},      {QStringLiteral("settings"), 5},   {QStringLiteral("config"), 6},
        {QStringLiteral("message"), 7},  {QStringLiteral("trajectory"), 8}, {QStringLiteral("attitude"), 9}};
    // An unknown name falls through to null, which openWindows() reports as a failure.
    for (const auto &entry : ids) {
        if (entry.first == name)
            return m_window->subWindow(entry.second);
    }
    return nullptr;
}

void LoadRig::toggleWindow(const QString &name)
{
    MenuWidget *bar = m_window->menuWidget();
    const QList<QPair<QString, QPushButton *>> buttons = {
        {QStringLiteral("output"), bar->OutputButton},     {QStringLiteral("message"), bar->MessageButton},
        {QStringLiteral("config"), bar->RecConfigButton},  {QStringLiteral("satdist"), bar->SatDistriButton},
        {QStringLiteral("sattrack"), bar->SatCN0Button},   {QStringLiteral("map"), bar->TrackButton},
        {QStringLiteral("locate"), bar->LocateButton},     {QStringLiteral("attitude"), bar->PostureButton},
        {QStringLiteral("trajectory"), bar->RecTraButton}, {QStringLiteral("settings"), bar->ConfigButton}};
    // One click both opens and closes, so the caller must check visibility first. Names that match
    // nothing here or below do nothing.
    for (const auto &entry : buttons) {
        if (entry.first == name) {
            entry.second->click();
            return;
        }
    }
    // The tools menu's windows only open from it; they close by their title bar.
    QWidget *window = windowNamed(name);
    if (window && window->isVisible())
        window->hide();
    else if (name == QLatin1String("freqjam"))
        bar->m_freqJamAction->trigger();
    else if (name == QLatin1String("rtcm"))
        bar->m_rtcmAction->trigger();
}

bool LoadRig::openWindows(const QStringList &names, QString *error)
{
    const QStringList wanted = names.contains(QLatin1String("all")) ? windowNames() : names;
    // Exactly the named windows: the first connection may have opened others (the map and its
    // overlay).
    for (const QString &name : windowNames()) {
        // Closing comes before opening, and a window that does not exist yet counts as closed.
        QWidget *window = windowNamed(name);
        if (!wanted.contains(name) && window && window->isVisible()) {
            toggleWindow(name);
            if (!waitUntil([window] { return !window->isVisible(); }, 3000)) {
                if (error)
                    *error = name;
                return false;
            }
        }
    }
    for (const QString &name : wanted) {
        QWidget *shown = windowNamed(name);
        // Skipping visible windows matters because toggling one would close it. It also makes a
        // name given twice harmless.
        if (shown && shown->isVisible())
            continue;
        toggleWindow(name);
        // Looked up again because the window may come into being only when it is toggled.
        QWidget *window = windowNamed(name);
        if (!window || !waitUntil([window] { return window->isVisible(); }, 3000)) {
            if (error)
                *error = name;
            return false;
        }
    }
    return true;
}

void LoadRig::startStreams()
{
    recsim::StreamOptions options;
    // For example, 921600 baud gives 92160 bytes a second.
    options.bytesPerSecond = m_rate / 10; // start bit, 8 data bits, stop bit
    options.loop = m_loop;
    for (int slot = 0; slot < receiverCount(); ++slot) {
        // The baseline is read before the stream starts, so none of the new bytes are subtracted
        // by bytesSent().
        m_sentAtStart[slot] = m_sims.at(size_t(slot))->bytesSent();
        m_sims.at(size_t(slot))->stream(m_streams.at(slot), options);
    }
}

void LoadRig::stopStreams()
{
    for (auto &sim : m_sims)
        sim->stopStream();
}

qint64 LoadRig::bytesSent(int slot) const
{
    return m_sims.at(size_t(slot))->bytesSent() - m_sentAtStart.value(slot);
}

qint64 LoadRig::recordedBytes(int slot) const
{
    // A fresh QFileInfo reads the size anew on each poll; a file that does not exist counts as 0
    // bytes.
    return QFileInfo(recordFile(slot)).size();
}

bool LoadRig::waitForRecords(int timeoutMs)
{
    return waitUntil(
        [this] {
            for (int slot = 0; slot < receiverCount(); ++slot) {
                // Only lengths are compared, so callers must check the contents themselves. The
                // sent count is read again on each poll, so the target keeps moving while streams
                // run.
                if (recordedBytes(slot) < bytesSent(slot))
                    return false;
            }
            return true;
        },
        timeoutMs);
}

qint64 LoadRig::closeWindow()
{
    // A second call returns 0, which lets the destructor call this after a test has already closed
    // the window.
    if (!m_window)
        return 0;
    QElapsedTimer clock;
    clock.start();
    // The window's destructor runs to its end inside reset(), so the time in milliseconds covers
    // the whole shutdown. Simulators, streams and record files remain for checks afterwards.
    m_window.reset();
    return clock.elapsed();
}
