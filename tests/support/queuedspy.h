#pragma once
// A signal spy for signals emitted in another thread. It lives in the test thread and takes each
// emission through a queued connection, so the emitting thread never touches the recorded list, and
// the spy may go while that thread still emits (its pending emissions go with it). Reading the spy
// first takes in the emissions already queued for it: whatever was emitted before a read (say,
// before the worker was seen to finish) is there, as with QSignalSpy on a signal of the test thread.
//
//   QueuedSpy states(worker, &Worker::stateChanged);   // in place of QSignalSpy
//   QTRY_COMPARE(states.count(), 1);
//   QCOMPARE(states.at(0).at(0).toInt(), 3);
//
// The signal's argument types must be usable in queued connections (registered meta-types).

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QTest>
#include <QVariant>

class QueuedSpy : public QObject
{
public:
    using Emissions = QList<QList<QVariant>>;

    template <typename Signal>
    QueuedSpy(const typename QtPrivate::FunctionPointer<Signal>::Object *sender, Signal signal)
    {
        m_valid = bool(connect(
            sender, signal, this,
            [this](const auto &...arguments) { m_emissions.append(QList<QVariant>{QVariant::fromValue(arguments)...}); },
            Qt::QueuedConnection));
    }

    bool isValid() const { return m_valid; }

    int count() const { return emissions().size(); }
    int size() const { return count(); }
    bool isEmpty() const { return emissions().isEmpty(); }
    const QList<QVariant> &at(int i) const { return emissions().at(i); }
    const QList<QVariant> &first() const { return emissions().first(); }
    const QList<QVariant> &last() const { return emissions().last(); }
    QList<QVariant> takeFirst()
    {
        deliverQueued();
        return m_emissions.takeFirst();
    }
    void clear()
    {
        deliverQueued();
        m_emissions.clear();
    }
    Emissions::const_iterator begin() const { return emissions().cbegin(); }
    Emissions::const_iterator end() const { return m_emissions.cend(); }
    // Every emission so far, for helpers that read a QSignalSpy as a list.
    operator const Emissions &() const { return emissions(); }
    const Emissions &emissions() const
    {
        deliverQueued();
        return m_emissions;
    }

    // The byte-array arguments of every emission so far, joined (a stream read in chunks).
    QByteArray joinedBytes(int argument = 0) const
    {
        QByteArray all;
        for (const QList<QVariant> &emission : emissions())
            all += emission.at(argument).toByteArray();
        return all;
    }

    // True once a new emission has arrived, at most timeoutMs from now.
    bool wait(int timeoutMs = 5000)
    {
        const int before = count();
        return QTest::qWaitFor([&] { return count() > before; }, timeoutMs);
    }

private:
    void deliverQueued() const
    {
        QCoreApplication::sendPostedEvents(const_cast<QueuedSpy *>(this), QEvent::MetaCall);
    }

    Emissions m_emissions;
    bool m_valid = false;
};
